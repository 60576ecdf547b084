// Input that cannot be read gives one message naming the file and what is wrong, never a crash, and the
// file stays as it was.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <limits>

#include "compound_file.h"
#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/file_kind.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {
namespace {

using testing::minimalPackage;
using testing::Parts;

std::string zipBytes(const Parts& parts) {
    QTemporaryDir dir;
    testing::writeZip(dir.filePath("p.zip"), parts);
    return testing::readFileBytes(dir.filePath("p.zip"));
}

Parts oneSheet(const std::string& sheetData) {
    return minimalPackage({{"凭证表", sheetData}}, {"甲", "乙"});
}

Parts without(Parts parts, const std::string& name) {
    std::erase_if(parts, [&](const auto& part) { return part.first == name; });
    return parts;
}

Parts with(Parts parts, const std::string& name, const std::string& bytes) {
    testing::setPart(parts, name, bytes);
    return parts;
}

// A valid package whose one stored part is damaged in the middle of its compressed data.
std::string damagedEntry() {
    std::string big;
    for (int i = 0; i < 4000; ++i)
        big += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) + "\"><v>" +
               std::to_string(i * 7919 % 10007) + "</v></c></row>";
    std::string bytes = zipBytes(oneSheet(big));
    const auto at = bytes.find("xl/worksheets/sheet1.xml");
    for (std::size_t i = at + 200; i < at + 400; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    return bytes;
}

struct BadInput {
    const char* label;
    std::string bytes;
    std::vector<std::string> expectedInMessage;
};

std::vector<BadInput> badInputs() {
    return {
        {"not a zip", "这不是一个工作簿，只是文字。", {"不是 Excel 工作簿"}},
        {"empty file", "", {"不是 Excel 工作簿"}},
        {"truncated zip", zipBytes(oneSheet("")).substr(0, 300), {"已损坏"}},
        {"damaged entry", damagedEntry(), {"已损坏", "xl/worksheets/sheet1.xml"}},
        {"no content types", zipBytes(without(oneSheet(""), "[Content_Types].xml")), {"[Content_Types].xml"}},
        {"malformed content types",
         zipBytes(with(oneSheet(""), "[Content_Types].xml", "<Types><Default")),
         {"[Content_Types].xml", "XML 格式错误"}},
        {"no workbook",
         zipBytes(without(oneSheet(""), "xl/workbook.xml")),
         {"缺少工作簿", "xl/workbook.xml"}},
        {"malformed workbook",
         zipBytes(with(oneSheet(""), "xl/workbook.xml", "<workbook><sheets><sheet name=")),
         {"xl/workbook.xml", "XML 格式错误"}},
        {"workbook without sheets",
         zipBytes(with(oneSheet(""), "xl/workbook.xml",
                       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>")),
         {"没有任何工作表"}},
        {"missing sheet",
         zipBytes(without(oneSheet(""), "xl/worksheets/sheet1.xml")),
         {"凭证表", "xl/worksheets/sheet1.xml", "不存在"}},
        {"malformed sheet",
         zipBytes(
             with(oneSheet(""), "xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c r=\"A1\" <v>")),
         {"xl/worksheets/sheet1.xml", "XML 格式错误"}},
        {"unclosed sheet data",
         zipBytes(with(oneSheet(""), "xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>")),
         {"xl/worksheets/sheet1.xml", "sheetData"}},
        {"row past the last",
         zipBytes(oneSheet("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>")),
         {"凭证表", "1048577", "1048576"}},
        {"cell past the last row",
         zipBytes(oneSheet("<row r=\"9\"><c r=\"B99999999999\"><v>1</v></c></row>")),
         {"凭证表", "B99999999999", "1048576"}},
        {"row zero",
         zipBytes(oneSheet("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>")),
         {"凭证表", "A0", "无效"}},
        {"column past the last",
         zipBytes(oneSheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")),
         {"凭证表", "XFE1", "16384"}},
        {"shared string out of range",
         zipBytes(oneSheet("<row r=\"3\"><c r=\"B3\" t=\"s\"><v>2</v></c></row>")),
         {"凭证表", "B3", "共享字符串", "2"}},
        {"negative shared string",
         zipBytes(oneSheet("<row r=\"3\"><c r=\"B3\" t=\"s\"><v>-1</v></c></row>")),
         {"凭证表", "B3", "共享字符串"}},
        {"number that is none",
         zipBytes(oneSheet("<row r=\"1\"><c r=\"C1\"><v>12,5</v></c></row>")),
         {"凭证表", "C1", "12,5"}},
        {"encrypted", testing::compoundFile({u"EncryptionInfo", u"EncryptedPackage"}), {"已加密"}},
        {"legacy xls", testing::compoundFile({u"Workbook"}), {".xls"}},
    };
}

TEST(BadInput, EachGivesAMessageNamingTheFileAndLeavesItUnchanged) {
    QTemporaryDir dir;
    for (const BadInput& input : badInputs()) {
        SCOPED_TRACE(input.label);
        const QString path = dir.filePath(QStringLiteral("坏的账套.xlsx"));
        testing::writeFileBytes(path, input.bytes);
        QString error;
        EXPECT_EQ(loadWorkbook(path, &error), nullptr);
        const std::string message = error.toStdString();
        EXPECT_NE(message.find("坏的账套.xlsx"), std::string::npos) << message;
        for (const std::string& part : input.expectedInMessage)
            EXPECT_NE(message.find(part), std::string::npos) << "missing “" << part << "” in " << message;
        EXPECT_EQ(testing::readFileBytes(path), input.bytes);

        // The same bytes from memory give the same answer.
        QString fromBytes;
        EXPECT_EQ(loadWorkbookFromBytes(input.bytes, QStringLiteral("坏的账套.xlsx"), &fromBytes), nullptr);
        EXPECT_EQ(fromBytes, error);
    }
}

// The stored checksum of one part, in the local header and the central directory, no longer matches.
std::string wrongChecksum(std::string bytes, const std::string& partName) {
    for (const std::string& signature : {std::string("PK\x03\x04", 4), std::string("PK\x01\x02", 4)}) {
        const std::size_t nameAt = signature[2] == 3 ? 30 : 46;
        const std::size_t crcAt = signature[2] == 3 ? 14 : 16;
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 4))
            if (bytes.compare(at + nameAt, partName.size(), partName) == 0)
                bytes[at + crcAt] = static_cast<char>(bytes[at + crcAt] ^ 0x01);
    }
    return bytes;
}

// The stored compressed size of one part is halved, so its deflate stream ends early.
std::string cutShort(std::string bytes, const std::string& partName) {
    for (const std::string& signature : {std::string("PK\x03\x04", 4), std::string("PK\x01\x02", 4)}) {
        const std::size_t nameAt = signature[2] == 3 ? 30 : 46;
        const std::size_t sizeAt = signature[2] == 3 ? 18 : 20;
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 4)) {
            if (bytes.compare(at + nameAt, partName.size(), partName) != 0)
                continue;
            std::uint32_t size = 0;
            for (int i = 3; i >= 0; --i)
                size =
                    size << 8 | static_cast<unsigned char>(bytes[at + sizeAt + static_cast<std::size_t>(i)]);
            size /= 2;
            for (std::size_t i = 0; i < 4; ++i)
                bytes[at + sizeAt + i] = static_cast<char>(size >> (8 * i));
        }
    }
    return bytes;
}

// Parts too large to inflate in one go are inflated in pieces: damage found there is told as well.
TEST(BadInput, DamagedPartsInflatedInPiecesAreNamed) {
    InflateLimits inPieces;
    inPieces.ratioFloorBytes = 0;  // every part the streamed way
    std::string rows;
    for (int i = 1; i <= 3000; ++i)
        rows += "<row r=\"" + std::to_string(i) + "\"><c r=\"A" + std::to_string(i) + "\"><v>" +
                std::to_string(i * 7) + "</v></c></row>";
    const std::string good = zipBytes(oneSheet(rows));
    const std::string sheet = "xl/worksheets/sheet1.xml";
    struct Case {
        const char* label;
        std::string bytes;
        QString detail;
    };
    const std::vector<Case> cases = {
        {"damaged data", damagedEntry(), QStringLiteral("无法解压")},
        {"wrong checksum", wrongChecksum(good, sheet), QStringLiteral("校验和不符")},
        {"stream cut short", cutShort(good, sheet), QStringLiteral("数据不完整")},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.label);
        QString error;
        EXPECT_EQ(loadWorkbookFromBytes(damaged.bytes, QStringLiteral("坏的账套.xlsx"), &error, inPieces),
                  nullptr);
        EXPECT_TRUE(error.contains(QStringLiteral("已损坏")) &&
                    error.contains(QString::fromStdString(sheet)) && error.contains(damaged.detail))
            << error.toStdString();
    }
    QString error;
    const auto workbook = loadWorkbookFromBytes(good, QStringLiteral("好的账套.xlsx"), &error, inPieces);
    ASSERT_NE(workbook, nullptr) << error.toStdString();
    EXPECT_EQ(workbook->sheets().front()->cell(3000, 1)->number, 21000);
}

TEST(BadInput, MissingFileIsNamed) {
    QString error;
    EXPECT_EQ(loadWorkbook(QStringLiteral("/nonexistent/没有.xlsx"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("没有.xlsx"))) << error.toStdString();
}

// A part that inflates far beyond its compressed size is refused while inflating, before it fills memory.
TEST(BadInput, ZipBombsAreRefusedWhileInflating) {
    std::string zeros(40u << 20, ' ');
    const std::string bomb = zipBytes(with(oneSheet(""), "xl/media/filler.bin", zeros));
    zeros.clear();
    zeros.shrink_to_fit();
    QString error;
    EXPECT_EQ(loadWorkbookFromBytes(bomb, QStringLiteral("炸弹.xlsx"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("炸弹.xlsx")) && error.contains(QStringLiteral("压缩比异常")))
        << error.toStdString();

    const std::string normal = zipBytes(oneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    InflateLimits partLimit;
    partLimit.partBytes = 100;
    EXPECT_EQ(loadWorkbookFromBytes(normal, QStringLiteral("a.xlsx"), &error, partLimit), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("解压后超过"))) << error.toStdString();
    InflateLimits totalLimit;
    totalLimit.packageBytes = 1000;
    EXPECT_EQ(loadWorkbookFromBytes(normal, QStringLiteral("a.xlsx"), &error, totalLimit), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("总计超过"))) << error.toStdString();
}

// Incompressible padding after the bomb makes the whole part's ratio look harmless; counted against the
// compressed bytes read so far, the bomb is stopped at its start.
TEST(BadInput, ZipBombPaddedToAHarmlessRatioIsStillRefused) {
    std::string part(40u << 20, ' ');
    std::uint32_t state = 12345;
    std::string padding(1u << 20, '\0');
    for (char& c : padding) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    part += padding;
    const std::string bomb = zipBytes(with(oneSheet(""), "xl/media/filler.bin", part));
    part.clear();
    part.shrink_to_fit();
    ASSERT_LT((std::uint64_t{41} << 20) / bomb.size(), 250u);  // the whole part's ratio passes
    QString error;
    EXPECT_EQ(loadWorkbookFromBytes(bomb, QStringLiteral("炸弹.xlsx"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("压缩比异常"))) << error.toStdString();
}

TEST(BadInput, OneHugeTextRunAndTooMuchHeldInMemoryAreRefused) {
    const std::string run = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + std::string(40u << 20, 'x') +
                            "</t></is></c></row>";
    InflateLimits noRatio;
    noRatio.ratio = std::numeric_limits<std::uint64_t>::max();
    QString error;
    EXPECT_EQ(loadWorkbookFromBytes(zipBytes(oneSheet(run)), QStringLiteral("长文本.xlsx"), &error, noRatio),
              nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("长文本.xlsx")) &&
                error.contains(QStringLiteral("一段文本超过")))
        << error.toStdString();

    InflateLimits held;
    held.heldBytes = 1000;
    const std::string parts = zipBytes(with(oneSheet(""), "xl/media/image1.bin", std::string(2000, 'a')));
    EXPECT_EQ(loadWorkbookFromBytes(parts, QStringLiteral("a.xlsx"), &error, held), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("总计超过"))) << error.toStdString();
    EXPECT_NE(loadWorkbookFromBytes(parts, QStringLiteral("a.xlsx"), &error), nullptr) << error.toStdString();
}

// White space mixed so that the part's ratio looks like markup's: it is refused by its runs of white
// space, after a few megabytes read, wherever it stands.
TEST(BadInput, AWhitespaceBombIsRefusedAtItsStart) {
    std::string blank(48u << 20, ' ');
    std::uint32_t state = 7;
    for (std::size_t i = 0; i < blank.size(); i += 97) {
        state = state * 1103515245u + 12345u;
        blank[i] = "\t\n\r "[state >> 30];
    }
    InflateLimits noRatio;
    noRatio.ratio = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* part;
        std::string bytes;
    } bombs[] = {
        {"xl/worksheets/sheet1.xml", testing::worksheetXml("<row r=\"1\"/>" + blank)},
        {"xl/sharedStrings.xml", "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                                     blank + "<si><t>甲</t></si></sst>"},
        {"xl/workbook.xml", "<workbook " + blank + "/>"},
    };
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.part);
        const std::string package = zipBytes(with(oneSheet(""), bomb.part, bomb.bytes));
        QString error;
        EXPECT_EQ(loadWorkbookFromBytes(package, QStringLiteral("空白.xlsx"), &error, noRatio), nullptr);
        EXPECT_TRUE(error.contains(QStringLiteral("空白.xlsx")) && error.contains(QStringLiteral("连续空白")))
            << error.toStdString();
        // The refusal comes within a piece of the limit, not at the end of the part.
        const std::unique_ptr<ZipReader> zip = ZipReader::openBytes(package, noRatio);
        PartStream stream = zip->openPart(bomb.part);
        std::vector<char> piece(64u << 10);
        std::size_t read = 0;
        const auto readAll = [&] {
            while (const std::size_t got = stream.read(piece.data(), piece.size()))
                read += got;
        };
        EXPECT_THROW(readAll(), PackageError);
        EXPECT_LT(read, noRatio.whitespaceRunBytes + 2 * piece.size());
    }
    // Pictures may hold such runs; and markup with white space for layout reads as before.
    const std::string image(8u << 20, ' ');
    QString error;
    EXPECT_NE(loadWorkbookFromBytes(zipBytes(with(oneSheet(""), "xl/media/image1.bin", image)),
                                    QStringLiteral("图.xlsx"), &error, noRatio),
              nullptr)
        << error.toStdString();
}

TEST(BadInput, BinaryWorkbookIsNamedAsUnsupportedWithHowToConvertIt) {
    Parts parts = without(oneSheet(""), "xl/workbook.xml");
    testing::setPart(parts, "_rels/.rels",
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/officeDocument\" Target=\"xl/workbook.bin\"/></Relationships>");
    testing::setPart(parts, "xl/workbook.bin", std::string("\x83\x01\x00", 3));
    QString error;
    EXPECT_EQ(loadWorkbookFromBytes(zipBytes(parts), QStringLiteral("二进制.xlsb"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("二进制.xlsb")) && error.contains(QStringLiteral("不支持")) &&
                error.contains(QStringLiteral(".xlsx")) && !error.contains(QStringLiteral("损坏")))
        << error.toStdString();
}

TEST(FileKind, ToldByContentNotName) {
    QTemporaryDir dir;
    const struct {
        std::string bytes;
        FileKind kind;
    } cases[] = {
        {zipBytes(oneSheet("")), FileKind::Package},
        {testing::compoundFile({u"EncryptionInfo", u"EncryptedPackage"}), FileKind::EncryptedPackage},
        {testing::compoundFile({u"Workbook", u"\x05SummaryInformation"}), FileKind::LegacyXls},
        {"PK", FileKind::Unknown},
        {"<html></html>", FileKind::Unknown},
    };
    for (const auto& [bytes, kind] : cases) {
        const QString path = dir.filePath(QStringLiteral("file.xls"));
        testing::writeFileBytes(path, bytes);
        EXPECT_EQ(sniffFileKind(path), kind);
        EXPECT_EQ(sniffFileKindOfBytes(bytes), kind);
    }
    EXPECT_EQ(sniffFileKind(dir.filePath(QStringLiteral("missing"))), FileKind::Unknown);
}

}  // namespace
}  // namespace embedded::ooxml
