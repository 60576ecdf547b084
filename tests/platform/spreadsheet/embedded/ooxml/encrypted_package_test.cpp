// A package encrypted with the office's default password opens like a plain one; another password, a
// damaged or truncated file is refused with a message, never a crash.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "encryption_fixture.h"
#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/file_kind.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml {
namespace {

using testing::describeCell;

using Encryptor = std::function<std::string(const std::string&, std::u16string_view)>;

struct Encryption {
    const char* label;
    Encryptor encrypt;
};

const Encryption kEncryptions[] = {
    {"agile", testing::agileEncrypted},
    {"standard", testing::standardEncrypted},
};

// Big enough for the package to span several 4096-byte segments.
constexpr int kRows = 1000;

testing::Parts package() {
    std::string rows;
    for (int row = 1; row <= kRows; ++row)
        rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>" +
                std::to_string(row % 2) + "</v></c><c r=\"B" + std::to_string(row) + "\"><v>" +
                std::to_string(row * 7919 % 100003 / 8.0) + "</v></c></row>";
    return testing::minimalPackage({{"凭证表", rows}}, {"收入", "支出"});
}

std::string zipBytes(const testing::Parts& parts) {
    QTemporaryDir dir;
    testing::writeZip(dir.filePath("p.zip"), parts);
    return testing::readFileBytes(dir.filePath("p.zip"));
}

std::vector<std::string> cells(const model::Workbook& workbook) {
    std::vector<std::string> out;
    const model::Sheet& sheet = *workbook.sheets().front();
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= 2; ++column)
            out.push_back(describeCell(workbook, sheet, row, column));
    return out;
}

TEST(EncryptedPackage, DefaultPasswordOpensWithTheSameCellsAndSavesAsAPlainPackage) {
    const std::string plain = zipBytes(package());
    ASSERT_GT(plain.size(), 4096u);
    const auto expected = cells(*testing::loadParts(package()));
    ASSERT_EQ(expected[0], "s:支出");
    QTemporaryDir dir;
    for (const Encryption& encryption : kEncryptions) {
        SCOPED_TRACE(encryption.label);
        const std::string encrypted = encryption.encrypt(plain, testing::kDefaultPassword);
        const QString path = dir.filePath(QStringLiteral("加密账套.xlsx"));
        testing::writeFileBytes(path, encrypted);
        ASSERT_EQ(sniffFileKind(path), FileKind::EncryptedPackage);

        QString error;
        const auto workbook = loadWorkbook(path, &error);
        ASSERT_NE(workbook, nullptr) << error.toStdString();
        EXPECT_EQ(cells(*workbook), expected);
        const auto fromBytes = loadWorkbookFromBytes(encrypted, QStringLiteral("加密账套.xlsx"), &error);
        ASSERT_NE(fromBytes, nullptr) << error.toStdString();
        EXPECT_EQ(cells(*fromBytes), expected);

        const QString saved = dir.filePath(QStringLiteral("另存.xlsx"));
        ASSERT_TRUE(saveWorkbook(*workbook, saved, FileFormat::Xlsx, &error)) << error.toStdString();
        EXPECT_EQ(sniffFileKind(saved), FileKind::Package);
        const auto reread = loadWorkbook(saved, &error);
        ASSERT_NE(reread, nullptr) << error.toStdString();
        EXPECT_EQ(cells(*reread), expected);
    }
}

TEST(EncryptedPackage, AnotherPasswordDamageOrTruncationIsRefusedWithAMessage) {
    const std::string plain = zipBytes(package());
    QTemporaryDir dir;
    for (const Encryption& encryption : kEncryptions) {
        const std::string withDefault = encryption.encrypt(plain, testing::kDefaultPassword);
        std::string infoDamaged = withDefault;
        // The EncryptionInfo stream starts right after the header, table and directory sectors.
        infoDamaged[512 * 3] = '\x09';
        // The package stream ends 4 bytes into its second block, and its plain size claims all of it.
        std::string partBlock = withDefault;
        const std::size_t entry = 512 * 2 + 128 * 2;  // the EncryptedPackage entry in the directory sector
        std::uint32_t start = 0;
        std::memcpy(&start, &partBlock[entry + 0x74], 4);
        const std::uint32_t streamSize = 8 + 4096 + 20;
        const std::uint64_t claimed = streamSize - 8;
        std::memcpy(&partBlock[entry + 0x78], &streamSize, 4);
        std::memcpy(&partBlock[512 * (std::size_t{start} + 1)], &claimed, 8);
        struct Case {
            const char* label;
            std::string bytes;
            std::vector<std::string> expected;
        };
        const Case cases[] = {
            {"user's own password", encryption.encrypt(plain, u"我的密码"), {"已加密", "不支持", "删去密码"}},
            {"cut in the package stream",
             withDefault.substr(0, withDefault.size() - 1500),
             {"已加密", "不完整"}},
            {"cut to the directory", withDefault.substr(0, 512 * 3), {"已加密"}},
            {"unknown encryption version", infoDamaged, {"已加密", "加密方式"}},
            {"stream not whole blocks", partBlock, {"已加密", "不完整"}},
        };
        for (const Case& input : cases) {
            SCOPED_TRACE(std::string(encryption.label) + ": " + input.label);
            const QString path = dir.filePath(QStringLiteral("有密码的账套.xlsx"));
            testing::writeFileBytes(path, input.bytes);
            QString error;
            EXPECT_EQ(loadWorkbook(path, &error), nullptr);
            const std::string message = error.toStdString();
            EXPECT_NE(message.find("有密码的账套.xlsx"), std::string::npos) << message;
            for (const std::string& part : input.expected)
                EXPECT_NE(message.find(part), std::string::npos) << "missing “" << part << "” in " << message;
            QString fromBytes;
            EXPECT_EQ(loadWorkbookFromBytes(input.bytes, QStringLiteral("有密码的账套.xlsx"), &fromBytes),
                      nullptr);
            EXPECT_EQ(fromBytes, error);
        }
    }
}

}  // namespace
}  // namespace embedded::ooxml
