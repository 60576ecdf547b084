// Printing the embedded spreadsheet's sheets: pages painted into a PDF as the page plan cuts them, each
// page with something on it and the title rows above the later ones, the header and footer fields, no
// printer on this machine giving the no-printer message, and the print preview opening over the same pages.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_page_setup.h"
#include "platform/spreadsheet/embedded/viewer/application_window.h"
#include "platform/spreadsheet/embedded/viewer/sheet_page_painter.h"
#include "platform/spreadsheet/embedded/viewer/sheet_print_jobs.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "support/failure_message.h"
#include "viewer_fixture.h"

namespace {

using embedded::EmbeddedWorksheet;
using embedded::PagePlan;
using embedded::viewer::ApplicationWindow;
using spreadsheet::SpreadsheetError;

// 70 rows of 15 points and five columns of numbers: two pages down on A4 portrait.
struct PrintFixture : viewer_test::ViewerFixture {
    EmbeddedWorksheet& sheet = static_cast<EmbeddedWorksheet&>(first());
    PrintFixture() {
        spreadsheet::CellBlock block(70, 5);
        for (int row = 1; row <= 70; ++row)
            for (int column = 1; column <= 5; ++column)
                block.at(row, column) = spreadsheet::CellValue::number(row * 10 + column);
        sheet.range(spreadsheet::RangeAddress{1, 1, 70, 5}).setValues(block);
    }
    PagePlan plan() const { return static_cast<embedded::EmbeddedPageSetup&>(sheet.pageSetup()).pagePlan(); }
};

using test_support::failureOf;

int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    return static_cast<int>(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Page `index` of the plan painted on a white A4 image at 96 dots an inch.
QImage pageImage(EmbeddedWorksheet& sheet, const PagePlan& plan, int index) {
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    embedded::viewer::paintPage(painter, sheet, plan, index);
    return image;
}

int inkedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return count;
}

TEST(SheetPrinting, PdfHoldsThePagesOfThePlan) {
    struct Case {
        const char* what;
        std::function<void(spreadsheet::SheetPageSetup&)> setUp;
        int pages;
    };
    const std::vector<Case> cases = {
        {"rows over two pages", [](auto&) {}, 2},
        {"a print area of ten rows",
         [](auto& setup) {
             setup.setPrintArea({1, 1, 10, 5});
         },
         1},
        {"manual breaks",
         [](auto& setup) {
             setup.addRowBreak(20);
             setup.addRowBreak(40);
         },
         3},
        {"landscape holds 32 rows a page",
         [](auto& setup) {
             spreadsheet::PageLayout layout = setup.layout();
             layout.orientation = spreadsheet::PageOrientation::Landscape;
             setup.setLayout(layout);
         },
         3},
        {"fit to one page",
         [](auto& setup) {
             spreadsheet::PageLayout layout = setup.layout();
             layout.fitToPages = spreadsheet::FitToPages{1, 1};
             setup.setLayout(layout);
         },
         1},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& each : cases) {
        PrintFixture fixture;
        each.setUp(fixture.sheet.pageSetup());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = folder.filePath(QString::fromUtf8(each.what) + QStringLiteral(".pdf"));
        printer.setOutputFileName(path);
        EXPECT_EQ(embedded::viewer::printSheet(fixture.sheet, printer), each.pages) << each.what;
        EXPECT_EQ(pdfPageCount(path), each.pages) << each.what;
    }
}

TEST(SheetPrinting, EveryPageHasItsCellsAndLaterPagesTheTitleRows) {
    PrintFixture fixture;
    const PagePlan plain = fixture.plan();
    ASSERT_EQ(plain.pages.size(), 2U);
    // The cells lie inside the margins: 0.7 inch from the left, 0.75 inch from the top.
    const QRect firstRowBand(67, 72, 300, 20);
    for (int index = 0; index < 2; ++index)
        EXPECT_GT(inkedPixels(pageImage(fixture.sheet, plain, index), firstRowBand), 0)
            << "page " << index + 1;
    // Nothing is painted in the margins.
    const QImage firstPage = pageImage(fixture.sheet, plain, 0);
    EXPECT_EQ(inkedPixels(firstPage, QRect(0, 0, 794, 60)), 0);
    EXPECT_EQ(inkedPixels(firstPage, QRect(0, 0, 60, 1123)), 0);

    fixture.sheet.pageSetup().setTitleRows({1, 1});
    const PagePlan titled = fixture.plan();
    ASSERT_TRUE(titled.pages[1].withTitleRows);
    // With the title row above it, the second page begins with the first row's cells, as the first does.
    const QRect titleBand(67, 72, 300, 20);
    EXPECT_EQ(pageImage(fixture.sheet, titled, 1).copy(titleBand), firstPage.copy(titleBand));
    EXPECT_NE(pageImage(fixture.sheet, plain, 1).copy(titleBand), firstPage.copy(titleBand));
}

TEST(SheetPrinting, HeaderAndFooterFieldsAreFilledIn) {
    struct Case {
        const char* codes;
        const char* text;
    };
    const Case cases[] = {
        {"第 &P 页，共 &N 页", "第 2 页，共 5 页"},
        {"&A", "凭证表"},
        {"&F", "账套.xlsx"},
        {"R&&D", "R&D"},
        {"&\"宋体,加粗\"&12&B记账凭证", "记账凭证"},
        {"&KFF0000红字", "红字"},
        {"末尾&", "末尾&"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(embedded::viewer::headerFooterText(QString::fromUtf8(each.codes), 2, 5,
                                                     QStringLiteral("凭证表"), QStringLiteral("账套.xlsx")),
                  QString::fromUtf8(each.text))
            << each.codes;
}

TEST(SheetPrinting, NoPrinterGivesTheMessage) {
    PrintFixture fixture;
    // No window registered: the engine alone cannot print.
    EXPECT_TRUE(
        failureOf([&] { fixture.sheet.printOut(1); }).startsWith(QStringLiteral("提示：未找到可用的打印机")));
    // With the window's printing in place, this machine has no printer (no print system is installed).
    ApplicationWindow window(fixture.application);
    const QString message = failureOf([&] { fixture.sheet.printOut(1); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("提示：未找到可用的打印机"))) << message.toStdString();
    EXPECT_TRUE(message.contains(fixture.sheet.name()));
    EXPECT_TRUE(failureOf([&] { fixture.sheet.printOut(0); }).contains(QStringLiteral("份数")));
}

TEST(SheetPrinting, NothingToPrintIsSaid) {
    viewer_test::ViewerFixture fixture;
    ApplicationWindow window(fixture.application);
    EXPECT_TRUE(
        failureOf([&] { fixture.first().printPreview(); }).contains(QStringLiteral("没有可打印的内容")));
    EXPECT_EQ(window.printJobs().preview(), nullptr);
}

TEST(SheetPrinting, PreviewOpensOverThePages) {
    PrintFixture fixture;
    ApplicationWindow window(fixture.application);
    fixture.sheet.printPreview();
    QPrintPreviewDialog* preview = window.printJobs().preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->windowTitle().contains(fixture.sheet.name()));
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(pages->pageCount(), 2);

    // A second preview takes the place of the first.
    fixture.sheet.pageSetup().setPrintArea({1, 1, 10, 5});
    fixture.sheet.printPreview();
    QApplication::processEvents();
    ASSERT_NE(window.printJobs().preview(), nullptr);
    EXPECT_EQ(window.printJobs().preview()->findChild<QPrintPreviewWidget*>()->pageCount(), 1);
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        open += qobject_cast<QPrintPreviewDialog*>(widget) ? 1 : 0;
    EXPECT_EQ(open, 1);
}

}  // namespace
