// Another reader sees the same cells in a saved file as in the file it came from: texts (line ends,
// characters XML forbids, rich and padded texts), numbers, dates and formulas, for small packages written
// by hand and for every workbook the program ships.

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "../ooxml/package_fixture.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"

namespace backend_test {
namespace {

namespace fixture = embedded::ooxml::testing;

// Every non-empty cell of the file as openpyxl reads it: "sheet!A1" → [kind, value].
QJsonObject openpyxlCells(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(LANHE_SOURCE_DIR
                                 "/tests/platform/spreadsheet/embedded/backend/openpyxl_workbooks.py"),
                  QStringLiteral("cells"), path});
    EXPECT_TRUE(python.waitForFinished(300000));
    EXPECT_EQ(python.exitCode(), 0) << path.toStdString() << ": "
                                    << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

bool openpyxlIsThere() {
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// Opens the file with the embedded spreadsheet and saves it under another name.
QString resaved(const QString& path, const QDir& folder) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* book = application.open(path);
    EXPECT_NE(book, nullptr) << path.toStdString();
    if (!book)
        return {};
    const QString out = folder.filePath(QStringLiteral("另存-") + QFileInfo(path).fileName());
    book->saveAs(out);
    book->close(false);
    return out;
}

// The cells that differ, one line each, at most a few.
std::string differences(const QJsonObject& before, const QJsonObject& after) {
    std::string lines;
    int shown = 0;
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        if (before.value(key) == after.value(key))
            continue;
        if (++shown > 8)
            break;
        const auto text = [](const QJsonValue& value) {
            return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
                .toStdString();
        };
        lines += key.toStdString() + ": " + text(before.value(key)) + " → " + text(after.value(key)) + "\n";
    }
    return lines;
}

class OpenpyxlReread : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!openpyxlIsThere())
            GTEST_SKIP() << "python3-openpyxl is not installed";
        ASSERT_TRUE(folder.isValid());
    }
    void expectSameCells(const QString& input) {
        const QString output = resaved(input, QDir(folder.path()));
        ASSERT_FALSE(output.isEmpty());
        const QJsonObject before = openpyxlCells(input);
        const QJsonObject after = openpyxlCells(output);
        EXPECT_FALSE(before.isEmpty()) << input.toStdString();
        EXPECT_TRUE(before == after) << QFileInfo(input).fileName().toStdString() << "\n"
                                     << differences(before, after);
    }
    QTemporaryDir folder;
};

TEST_F(OpenpyxlReread, SmallPackagesKeepTheirTexts) {
    const std::string macroSheet =
        "<xm:macrosheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:xm=\"http://schemas.microsoft.com/office/excel/2006/main\"><sheetData><row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData></xm:macrosheet>";
    struct Case {
        const char* name;
        std::string sheetData;
        std::vector<std::string> sharedStrings;
        bool withMacroSheet = false;
    };
    const std::vector<Case> cases = {
        {"line-ends",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
         "<c r=\"B1\" t=\"inlineStr\"><is><t>行一\r行二</t></is></c>"
         "<c r=\"C1\" t=\"inlineStr\"><is><t><![CDATA[甲\r\n乙]]></t></is></c>"
         "<c r=\"D1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
         "<c r=\"E1\" t=\"inlineStr\"><is><t>字符引用&#13;保留</t></is></c></row>",
         {"行一\r\n行二"}},
        // An escaped surrogate pair is left out: openpyxl keeps the escape as text where the engine reads one
        // character (the save test checks that reading).
        {"forbidden-characters",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
         "<c r=\"B1\" t=\"inlineStr\"><is><t>乙_xFFFF_</t></is></c>"
         "<c r=\"D1\" t=\"inlineStr\"><is><t>制表\t符</t></is></c></row>",
         {"甲_xFFFE_"}},
        {"macro-sheet-texts",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>",
         {"宏文本", "表格文本"},
         true},
        {"rich-padded-and-empty",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
         "<c r=\"C1\" t=\"s\"><v/></c><c r=\"D1\"><v>1234.5</v></c>"
         "<c r=\"E1\"><f>D1*2</f><v>2469</v></c></row>"
         "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>2</v></c></row>",
         {"<r><t>会计</t></r><r><rPr><b/></rPr><t>科目</t></r>", "<t xml:space=\"preserve\">  前后空格  </t>",
          "<t>&lt;科目&amp;凭证&gt;</t>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parts = fixture::minimalPackage({{"表", c.sheetData}});
        std::string strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        for (const std::string& text : c.sharedStrings)
            strings += text.rfind('<', 0) == 0 ? "<si>" + text + "</si>" : "<si><t>" + text + "</t></si>";
        fixture::setPart(parts, "xl/sharedStrings.xml", strings + "</sst>");
        if (c.withMacroSheet)
            fixture::setPart(parts, "xl/macrosheets/sheet1.xml", macroSheet);
        const QString input = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".xlsx"));
        fixture::writeZip(input, parts);
        expectSameCells(input);
    }
}

// The sample account set and every template workbook the program installs.
TEST_F(OpenpyxlReread, ShippedWorkbooksKeepEveryCell) {
    const QDir templates(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates"));
    const QStringList files =
        templates.entryList({QStringLiteral("*.xlsm"), QStringLiteral("*.xlsx")}, QDir::Files);
    if (files.isEmpty())
        GTEST_SKIP() << "the templates are not generated";
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        expectSameCells(templates.filePath(name));
    }
}

}  // namespace
}  // namespace backend_test
