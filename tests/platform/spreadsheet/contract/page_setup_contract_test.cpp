// Page setup behaves as in the spreadsheet: the print area and title rows follow the rows, the layout reads
// back as written and survives saving, and page breaks fall where a hand count puts them.

#include <QTemporaryDir>

#include "backends.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::FitToPages;
using spreadsheet::PageLayout;
using spreadsheet::PageOrientation;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;
using spreadsheet::TitleRows;

PageLayout printedLedgerLayout() {
    PageLayout layout;
    layout.orientation = PageOrientation::Landscape;
    layout.paperSize = spreadsheet::paper::A3;
    layout.fitToPages = FitToPages{1, 0};
    layout.margins = {36, 28.8, 72, 57.6, 28.8, 21.6};
    layout.centerHorizontally = true;
    layout.header = {{}, QStringLiteral("明细账"), {}};
    layout.footer = {QStringLiteral("&D"), QStringLiteral("第 &P 页，共 &N 页"),
                     QStringLiteral("制表 && 审核")};
    return layout;
}

void expectLayout(const PageLayout& actual, const PageLayout& expected) {
    EXPECT_EQ(actual.orientation, expected.orientation);
    EXPECT_EQ(actual.paperSize, expected.paperSize);
    EXPECT_EQ(actual.fitToPages, expected.fitToPages);
    if (!expected.fitToPages) {
        EXPECT_EQ(actual.zoom, expected.zoom);
    }
    const auto& a = actual.margins;
    const auto& e = expected.margins;
    // The office keeps margins in hundredths of a millimetre.
    for (const auto& [got, wanted] : {std::pair{a.left, e.left},
                                      {a.right, e.right},
                                      {a.top, e.top},
                                      {a.bottom, e.bottom},
                                      {a.header, e.header},
                                      {a.footer, e.footer}})
        EXPECT_NEAR(got, wanted, 0.05);
    EXPECT_EQ(actual.centerHorizontally, expected.centerHorizontally);
    EXPECT_EQ(actual.centerVertically, expected.centerVertically);
    EXPECT_EQ(actual.header, expected.header);
    EXPECT_EQ(actual.footer, expected.footer);
}

// Rows of 18 points on A4 portrait with the normal margins: a page holds 733.89 points, that is 40 rows.
void fillLedgerRows(spreadsheet::Worksheet& sheet, int rows) {
    PageLayout layout;
    sheet.pageSetup().setLayout(layout);
    sheet.structure().setRowHeight(1, rows, 18);
    sheet.range(RangeAddress{1, 1, rows, 1}).setValue(QStringLiteral("凭证"));
    sheet.pageSetup().setPrintArea({1, 1, rows, 8});
}

TEST_P(SpreadsheetContract, PrintAreaAndTitleRowsFollowTheRows) {
    spreadsheet::SheetPageSetup& page = sheet->pageSetup();
    EXPECT_EQ(page.printArea(), std::nullopt);
    EXPECT_EQ(page.titleRows(), std::nullopt);
    page.setPrintArea({1, 1, 21, 8});
    page.setTitleRows({4, 5});
    EXPECT_EQ(page.printArea(), (RangeAddress{1, 1, 21, 8}));
    EXPECT_EQ(page.titleRows(), (TitleRows{4, 5}));

    sheet->structure().insertRows(3, 2);
    EXPECT_EQ(page.printArea(), (RangeAddress{1, 1, 23, 8}));
    EXPECT_EQ(page.titleRows(), (TitleRows{6, 7}));
    sheet->structure().deleteRows(10, 3);
    EXPECT_EQ(page.printArea(), (RangeAddress{1, 1, 20, 8}));

    page.setPrintArea({1, 1, 40, 14});  // setting again replaces it
    EXPECT_EQ(page.printArea(), (RangeAddress{1, 1, 40, 14}));
    page.clearPrintArea();
    page.clearTitleRows();
    EXPECT_EQ(page.printArea(), std::nullopt);
    EXPECT_EQ(page.titleRows(), std::nullopt);
    EXPECT_THROW(page.setTitleRows({5, 4}), SpreadsheetError);
}

TEST_P(SpreadsheetContract, PrintAreaBelongsToItsOwnSheet) {
    useSheets({"明细账", "总账"});
    book->sheetNamed("明细账").pageSetup().setPrintArea({1, 1, 21, 8});
    EXPECT_EQ(book->sheetNamed("总账").pageSetup().printArea(), std::nullopt);
    book->sheetNamed("总账").pageSetup().setPrintArea({1, 1, 30, 10});
    EXPECT_EQ(book->sheetNamed("明细账").pageSetup().printArea(), (RangeAddress{1, 1, 21, 8}));
}

TEST_P(SpreadsheetContract, PageLayoutReadsBackAsWritten) {
    useSheets({"明细账", "总账"});
    spreadsheet::SheetPageSetup& page = book->sheetNamed("明细账").pageSetup();
    const PageLayout fresh = page.layout();
    EXPECT_EQ(fresh.orientation, PageOrientation::Portrait);
    EXPECT_EQ(fresh.fitToPages, std::nullopt);
    EXPECT_EQ(fresh.zoom, 100);  // (the office's new sheets print their name and page number; ours do not)

    page.setLayout(printedLedgerLayout());
    expectLayout(page.layout(), printedLedgerLayout());
    // Another sheet keeps its own layout.
    EXPECT_EQ(book->sheetNamed("总账").pageSetup().layout().orientation, PageOrientation::Portrait);

    PageLayout zoomed = page.layout();
    zoomed.fitToPages.reset();
    zoomed.zoom = 80;
    zoomed.orientation = PageOrientation::Portrait;
    zoomed.header = {};
    page.setLayout(zoomed);
    EXPECT_EQ(page.layout().fitToPages, std::nullopt);
    EXPECT_EQ(page.layout().zoom, 80);
    EXPECT_EQ(page.layout().orientation, PageOrientation::Portrait);
    EXPECT_TRUE(page.layout().header.isEmpty());
}

TEST_P(SpreadsheetContract, PageLayoutRefusesWhatThePageSetupDialogRefuses) {
    const auto with = [](auto change) {
        PageLayout layout;
        change(layout);
        return layout;
    };
    const std::vector<std::pair<const char*, PageLayout>> refused = {
        {"zoom below 10", with([](PageLayout& l) { l.zoom = 9; })},
        {"zoom above 400", with([](PageLayout& l) { l.zoom = 401; })},
        {"negative fit", with([](PageLayout& l) {
             l.fitToPages = FitToPages{-1, 1};
         })},
        {"negative margin", with([](PageLayout& l) { l.margins.left = -1; })},
        {"unknown paper", with([](PageLayout& l) { l.paperSize = 999; })},
        {"margins wider than the paper", with([](PageLayout& l) { l.margins.left = l.margins.right = 300; })},
    };
    const PageLayout before = sheet->pageSetup().layout();
    for (const auto& [what, layout] : refused) {
        EXPECT_THROW(sheet->pageSetup().setLayout(layout), SpreadsheetError) << what;
        EXPECT_EQ(sheet->pageSetup().layout().zoom, before.zoom) << what;
    }
}

TEST_P(SpreadsheetContract, ManualRowBreaksAreListedInOrder) {
    spreadsheet::SheetPageSetup& page = sheet->pageSetup();
    sheet->range("A1:A60").setValue(1);
    page.addRowBreak(40);
    page.addRowBreak(16);
    page.addRowBreak(16);
    EXPECT_EQ(page.manualRowBreaks(), (std::vector<int>{16, 40}));
    page.removeRowBreak(40);
    page.removeRowBreak(41);  // not there: nothing happens
    EXPECT_EQ(page.manualRowBreaks(), (std::vector<int>{16}));
    EXPECT_THROW(page.addRowBreak(1), SpreadsheetError);
    page.addRowBreak(31);
    page.clearRowBreaks();
    EXPECT_TRUE(page.manualRowBreaks().empty());
}

TEST_P(SpreadsheetContract, HorizontalPageBreaksMatchAHandCount) {
    fillLedgerRows(*sheet, 100);
    spreadsheet::SheetPageSetup& page = sheet->pageSetup();
    EXPECT_EQ(page.horizontalPageBreaks(), (std::vector<int>{41, 81}));

    page.addRowBreak(30);  // a manual break starts the count again
    EXPECT_EQ(page.horizontalPageBreaks(), (std::vector<int>{30, 70}));
    page.clearRowBreaks();

    sheet->structure().setRowsHidden(10, 19, true);  // hidden rows take no room
    EXPECT_EQ(page.horizontalPageBreaks(), (std::vector<int>{51, 91}));
    sheet->structure().setRowsHidden(10, 19, false);

    PageLayout landscape = page.layout();  // 487.28 points a page: 27 rows
    landscape.orientation = PageOrientation::Landscape;
    page.setLayout(landscape);
    EXPECT_EQ(page.horizontalPageBreaks(), (std::vector<int>{28, 55, 82}));

    PageLayout onePage = page.layout();
    onePage.fitToPages = FitToPages{1, 1};
    page.setLayout(onePage);
    EXPECT_TRUE(page.horizontalPageBreaks().empty());
}

TEST_P(SpreadsheetContract, PageBreaksStayWithinThePrintArea) {
    fillLedgerRows(*sheet, 100);
    spreadsheet::SheetPageSetup& page = sheet->pageSetup();
    page.setPrintArea({1, 1, 21, 8});
    EXPECT_TRUE(page.horizontalPageBreaks().empty());
    page.setPrintArea({1, 1, 60, 8});
    EXPECT_EQ(page.horizontalPageBreaks(), (std::vector<int>{41}));
}

TEST_P(SpreadsheetContract, PageSetupSurvivesSaveAndLoad) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("明细账.xlsx");
    useSheets({"明细账", "总账"});
    spreadsheet::Worksheet& ledger = book->sheetNamed("明细账");
    ledger.range("A1:A50").setValue(QStringLiteral("摘要"));
    ledger.pageSetup().setLayout(printedLedgerLayout());
    ledger.pageSetup().setPrintArea({1, 1, 50, 8});
    ledger.pageSetup().setTitleRows({1, 5});
    ledger.pageSetup().addRowBreak(26);
    book->saveAs(path);
    book->close(false);

    spreadsheet::SheetPageSetup& page = app->open(path)->sheetNamed("明细账").pageSetup();
    expectLayout(page.layout(), printedLedgerLayout());
    EXPECT_EQ(page.printArea(), (RangeAddress{1, 1, 50, 8}));
    EXPECT_EQ(page.titleRows(), (TitleRows{1, 5}));
    EXPECT_EQ(page.manualRowBreaks(), (std::vector<int>{26}));
}

}  // namespace
}  // namespace contract
