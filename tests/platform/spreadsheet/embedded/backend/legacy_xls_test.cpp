// .xls workbooks go through a headless LibreOffice; without one they get a clear message.

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/legacy_xls_check.h"
#include "platform/spreadsheet/embedded/office_converter.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

using spreadsheet::CellValue;

// Writes and opens .xls workbooks through the embedded backend and compares what comes back with
// what went in, by cell values, file bytes and folder entries. Tests that need LibreOffice skip
// when none is found on the path, while the test for a missing office replaces the lookup and so
// runs on any machine. Results are read back by a second application object, so they come from
// disk and not from the workbook that was saved. The check here looks at the eight signature bytes
// of a compound file, which catches another format saved under an .xls name.
bool isCompoundFile(const QString& path) {
    return contentOf(path).startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// A .xls cut short: LibreOffice recovers what it can without saying so; the program says so and never
// saves over the damaged file.
TEST(LegacyXls, PartlyRecoveredFileIsToldAndNotSavedOver) {
    if (embedded::findOfficeOnPath().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir folder;
    const QString whole = folder.filePath(QStringLiteral("完整.xls"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* workbook = app.addWorkbook();
        // A new workbook already has its first sheet, so just the other 27 are added, each after
        // the one before, which keeps them in the order 月1 to 月28.
        for (int i = 1; i <= 28; ++i) {
            spreadsheet::Worksheet* sheet =
                i == 1 ? workbook->sheet(1) : workbook->addSheet(QString(), workbook->sheet(i - 1));
            sheet->setName(QStringLiteral("月%1").arg(i));
            spreadsheet::CellBlock rows(200, 8);
            // 28 sheets of 200 by 8 cells make 44800 texts, each different, such as 第3表5行2列. They
            // cannot be stored as one repeated string, so the file has real length to cut.
            for (int r = 1; r <= 200; ++r)
                for (int c = 1; c <= 8; ++c)
                    rows.at(r, c) = CellValue::text(QStringLiteral("第%1表%2行%3列").arg(i).arg(r).arg(c));
            sheet->range(QStringLiteral("A1:H200")).setValues(rows);
        }
        workbook->saveAs(whole);
    }
    // The whole file is inspected first. If it were already called damaged, the finding on the cut
    // one would prove nothing.
    const embedded::LegacyXlsContent content = embedded::inspectLegacyXls(whole);
    EXPECT_EQ(content.sheets, 28);
    EXPECT_FALSE(content.damaged);

    const QString cut = folder.filePath(QStringLiteral("截断.xls"));
    const QByteArray bytes = contentOf(whole);
    // Keeps the first third: of 3000000 bytes, 1000000 stay. The signature at the start survives,
    // so the file is still taken for an .xls.
    writeBytes(cut, bytes.left(bytes.size() / 3));
    const QByteArray before = contentOf(cut);
    EXPECT_FALSE(
        embedded::legacyXlsRecoveryMessage(QStringLiteral("截断.xls"), embedded::inspectLegacyXls(cut), 1)
            .isEmpty());
    embedded::EmbeddedApplication app;
    app.setDisplayAlerts(false);
    spreadsheet::Workbook* workbook = nullptr;
    // Either outcome is accepted, as it depends on what LibreOffice can recover: a refusal that
    // names the file, or an open workbook that carries a damage message.
    try {
        workbook = app.open(cut);
    } catch (const spreadsheet::SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("截断.xls"))) << error.message().toStdString();
        return;  // refused outright: nothing to save over
    }
    // The damage message belongs to the embedded class and not to the general workbook interface,
    // hence the cast.
    auto* opened = static_cast<embedded::EmbeddedWorkbook*>(workbook);
    EXPECT_TRUE(opened->damageMessage().contains(QStringLiteral("截断.xls")))
        << opened->damageMessage().toStdString();
    // Makes the workbook changed; saveChangedWorkbooks would otherwise have nothing to refuse.
    workbook->sheet(1)->range("A1").setValue(1.0);
    const QStringList messages = app.saveChangedWorkbooks();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("不会把结果保存到这个文件上")))
        << messages[0].toStdString();
    // The same refusal reaches a direct save as an exception, where the call above collected it as
    // a message.
    EXPECT_THROW(workbook->save(), spreadsheet::SpreadsheetError);
    EXPECT_EQ(contentOf(cut), before);
    EXPECT_FALSE(QFileInfo::exists(cut + QStringLiteral(".bak")));
    // Saved as another file, it is written.
    workbook->saveAs(folder.filePath(QStringLiteral("恢复的部分.xlsx")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("恢复的部分.xlsx"))));

    // The batch driver, which shows no alerts, says so too when it saves such a file under another name.
    const QString batchProgram = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");
    // Returns instead of skipping: the checks above have run, and a skip would report the whole
    // test as not done.
    if (!QFileInfo::exists(batchProgram))
        return;
    QProcess batch;
    batch.start(batchProgram,
                {cut, "--op", "roundtrip", "--out", folder.filePath(QStringLiteral("批量.xlsx"))});
    ASSERT_TRUE(batch.waitForFinished(300000));
    // The exit code is not checked, just that the warning names the file and says it is damaged.
    const QString said = QString::fromUtf8(batch.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("截断.xls")) && said.contains(QStringLiteral("已损坏")))
        << said.toStdString();
}

TEST(LegacyXls, RoundTripThroughLibreOffice) {
    if (embedded::findOfficeOnPath().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("旧账套.xls"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* workbook = app.addWorkbook();
        spreadsheet::Worksheet* sheet = workbook->sheet(1);
        sheet->setName(QStringLiteral("凭证表"));
        // Day 45292 is 1 January 2024. It is written as a date so that the reading below can tell
        // whether the type survived along with the number.
        sheet->range("A1").setValue(CellValue::date(45292));
        sheet->range("B1").setValue(QStringLiteral("银行存款"));
        sheet->range("C1").setValue(1234.56);
        sheet->range("D1").setFormula("=C1*2");
        workbook->saveAs(path);
        EXPECT_EQ(workbook->name(), "旧账套.xls");
    }
    // Fatal, because reading back a file of another format would say nothing about .xls.
    ASSERT_TRUE(isCompoundFile(path));

    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = app.open(path);
    spreadsheet::Worksheet& sheet = workbook->sheetNamed(QStringLiteral("凭证表"));
    const spreadsheet::CellBlock row = sheet.range("A1:D1").values();
    EXPECT_EQ(row.at(1, 1), CellValue::date(45292));
    EXPECT_EQ(row.at(1, 2), CellValue::text("银行存款"));
    EXPECT_EQ(row.at(1, 3), CellValue::number(1234.56));
    // 1234.56 times 2. Doubling is exact in binary floating point, so the result can be compared
    // without a tolerance.
    EXPECT_EQ(row.at(1, 4), CellValue::number(2469.12));
    // The formula has to survive as well; the value alone would also match if the conversion had
    // stored a plain number.
    EXPECT_EQ(sheet.range("D1").formula(), "=C1*2");

    // Saved back, it stays an .xls, with the previous version kept; no office files are left beside it.
    sheet.range("C1").setValue(1.0);
    EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
    EXPECT_TRUE(isCompoundFile(path));
    // The backup is the previous version. Files of the conversion left beside the workbook would
    // show up as further entries.
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"旧账套.xls", "旧账套.xls.bak"}));
    embedded::EmbeddedApplication reader;
    EXPECT_EQ(reader.open(path)->sheet(1)->range("C1").value(), CellValue::number(1));
}

TEST(LegacyXls, RefusedWithAMessageWhenLibreOfficeIsMissing) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("示例账套.xls"));
    // The content, not the name, makes it an .xls: a compound file without encryption streams.
    QByteArray bytes(1024, '\0');
    // The length is given so that exactly eight bytes replace eight and the file stays 1024 bytes
    // long. It passes for a compound file by its signature, while the rest is zeros.
    bytes.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    writeBytes(path, bytes);

    embedded::EmbeddedApplication app;
    // An empty path means no office was found, so the test behaves the same on a machine that has
    // LibreOffice.
    app.officeConverter().setLocator([] { return QString(); });
    try {
        app.open(path);
        ADD_FAILURE() << "opened without LibreOffice";
    } catch (const spreadsheet::SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("示例账套.xls")));
        EXPECT_TRUE(error.message().contains(QStringLiteral("没有安装 LibreOffice")))
            << error.message().toStdString();
    }
    // Saving as .xls needs the office just as opening does, even for a workbook made from nothing.
    spreadsheet::Workbook* workbook = app.addWorkbook();
    EXPECT_THROW(workbook->saveAs(folder.filePath(QStringLiteral("导出.xls"))),
                 spreadsheet::SpreadsheetError);
    // The failed export leaves neither the target nor a temporary file.
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"示例账套.xls"}));
}

// An .xls account set keeps its macro project through opening and saving: the office converts through a
// macro package both ways.
TEST(LegacyXls, MacroProjectSurvivesOpeningAndSaving) {
    const QString sample = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xls");
    if (embedded::findOfficeOnPath().isEmpty() || !QFileInfo::exists(sample))
        GTEST_SKIP() << "LibreOffice or the generated sample is missing";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("示例账套.xls"));
    ASSERT_TRUE(QFile::copy(sample, path));
    // Declared outside the block so that the list outlives the first application and can be
    // compared with the reopened project.
    std::vector<spreadsheet::MacroComponent> components;
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* workbook = app.open(path);
        ASSERT_TRUE(workbook->hasMacroProject());
        components = workbook->macroProject().components();
        ASSERT_FALSE(components.empty());
        // Changes one cell, so the save carries new content and the last check can tell the saved
        // file from the sample.
        workbook->sheetNamed(QStringLiteral("账套基础信息表"))
            .range("C3")
            .setValue(QStringLiteral("改过的单位"));
        workbook->save();
    }
    ASSERT_TRUE(isCompoundFile(path));
    embedded::EmbeddedApplication reader;
    spreadsheet::Workbook* reopened = reader.open(path);
    EXPECT_TRUE(reopened->hasMacroProject());
    // The office's conversion may add its own option lines to a module; the modules and their code stay.
    const std::vector<spreadsheet::MacroComponent> after = reopened->macroProject().components();
    ASSERT_EQ(after.size(), components.size());
    // Compares by position, so the modules have to keep their order too. The equal sizes asserted
    // above keep the index within both lists.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, components[i].name);
        EXPECT_EQ(after[i].kind, components[i].kind);
        // At least as many lines, not equally many, because of the option lines the conversion may
        // add. A module that lost code would fall below.
        EXPECT_GE(after[i].lineCount, components[i].lineCount);
    }
    EXPECT_EQ(reopened->sheetNamed(QStringLiteral("账套基础信息表")).range("C3").value().asText(),
              QStringLiteral("改过的单位"));
}

}  // namespace
}  // namespace backend_test
