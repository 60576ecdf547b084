// A workbook that went through every operation of the interface still opens in LibreOffice: the office
// converts it to PDF without complaint.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "backends.h"
#include "platform/spreadsheet/sheet_conditional_formats.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "table_workbook.h"

namespace contract {
namespace {

using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::RangeAddress;

void applyEveryOperation(spreadsheet::Workbook& book) {
    spreadsheet::Worksheet& ledger = *book.addSheet(QStringLiteral("明细账"), book.sheet(book.sheetCount()));
    ledger.range("A1").setValue(QStringLiteral("明细账"));
    ledger.range("A5:H5").setValue(QStringLiteral("摘要"));
    for (int row = 6; row <= 80; ++row) {
        ledger.cell(row, 1).setValue(QStringLiteral("2024-%1").arg(row % 12 + 1));
        ledger.cell(row, 4).setValue(row % 7 == 0 ? QStringLiteral("本月合计") : QStringLiteral("购入材料"));
        ledger.cell(row, 6).setValue(row * 10.25);
        ledger.cell(row, 8).setFormula(QStringLiteral("=F%1*2").arg(row));
    }
    FormatChange header;
    header.bold = true;
    header.fillColor = Color::fromTheme(8, 0.799981688894314);
    header.horizontal = spreadsheet::HorizontalAlignment::Center;
    header.borders[static_cast<int>(spreadsheet::BorderEdge::Bottom)] =
        spreadsheet::Border{spreadsheet::BorderWeight::Thin, {}};
    ledger.formatting().applyFormat({5, 1, 5, 8}, header);
    ledger.range("F6:H80").setNumberFormat(QStringLiteral("#,##0.00"));
    ledger.formatting().merge({1, 1, 1, 8});
    ledger.formatting().merge({2, 1, 2, 4});
    ledger.formatting().unmerge({2, 1, 2, 1});
    ledger.formatting().applyNamedStyle({6, 6, 80, 6}, QStringLiteral("Comma"));
    FormatChange pattern;
    pattern.fillPattern = QStringLiteral("gray125");
    pattern.patternColor = Color::fromTheme(9, -0.5);
    pattern.fontColor = Color::fromTheme(5, -0.25);
    ledger.formatting().applyFormat({3, 1, 3, 8}, pattern);
    ledger.formatting().pasteSpecial(ledger.range("A5:H5"), {4, 1}, spreadsheet::PasteKind::Formats);
    ledger.formatting().pasteSpecial(ledger.range("H6:H10"), {6, 10}, spreadsheet::PasteKind::Values);
    ledger.structure().setRowHeight(6, 80, 18);
    ledger.structure().setColumnWidth(3, 3, 30);
    ledger.structure().groupRows(7, 12);
    ledger.structure().groupColumns(2, 3);
    ledger.structure().setRowsHidden(20, 21, true);
    ledger.structure().insertRows(30, 2);
    ledger.structure().deleteColumns(9, 1);

    spreadsheet::SheetPageSetup& page = ledger.pageSetup();
    spreadsheet::PageLayout layout;
    layout.orientation = spreadsheet::PageOrientation::Landscape;
    layout.fitToPages = spreadsheet::FitToPages{1, 0};
    layout.centerHorizontally = true;
    layout.header.center = QStringLiteral("明细账");
    layout.footer.right = QStringLiteral("第 &P 页，共 &N 页");
    page.setLayout(layout);
    page.setPrintArea({1, 1, 82, 8});
    page.setTitleRows({5, 5});
    page.addRowBreak(40);

    ledger.objects().addHyperlink({4, 11, 4, 11}, {}, QStringLiteral("明细账!A6"));
    ledger.objects().addHyperlink({3, 11, 3, 11}, QStringLiteral("https://example.com/"), {});
    FormatChange shade;
    shade.fillColor = Color::fromTheme(8, 0.799981688894314);
    ledger.conditionalFormats().addExpressionRule({6, 1, 82, 8}, QStringLiteral("=$D6=\"本月合计\""), shade);
    book.addName(QStringLiteral("金额"), QStringLiteral("=明细账!$F$6:$F$82"));
    ledger.protection().protect(QStringLiteral("pw"));
}

TEST_P(SpreadsheetContract, WorkbookWithEveryOperationConvertsToPdf) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("全部操作.xlsx");
    QString why;
    spreadsheet::Workbook* workbook = book;
    if (writeTableWorkbook(path, why)) {  // with a table, when openpyxl can write one
        book->close(false);
        workbook = app->open(path);
        workbook->sheetNamed("凭证表").objects().resizeListObject(QStringLiteral("凭证"), {2, 1, 10, 4});
    }
    applyEveryOperation(*workbook);
    workbook->saveAs(path);
    workbook->close(false);

    // A profile of its own, so that the conversion never meets an office that is already running.
    const QString profile = QUrl::fromLocalFile(folder.filePath("profile")).toString();
    QProcess convert;
    convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--convert-to"),
                           QStringLiteral("pdf"), QStringLiteral("--outdir"), folder.path(), path});
    ASSERT_TRUE(convert.waitForFinished(180000));
    const QString output =
        QString::fromUtf8(convert.readAllStandardOutput() + convert.readAllStandardError());
    EXPECT_EQ(convert.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << output.toStdString();
    QFile pdf(folder.filePath("全部操作.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << output.toStdString();
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 2000);
}

}  // namespace
}  // namespace contract
