// The voucher viewer on a bound account set: the voucher of the locator with its totals and warnings, its
// attachment picture opened through the desktop seam, and the jump to its row in the voucher sheet.

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "browsers/voucher_browser/voucher_list_texts.h"
#include "browsers/voucher_browser/voucher_view.h"
#include "browsers/voucher_browser/windows/voucher_viewer_form9110.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "voucher_window_fixture.h"
#include "vouchers/voucher_attachments.h"
#include "workbook/cell_readers.h"

namespace browsers {
namespace {

using testing::SheetLine;

const QDate kMay7(2023, 5, 7);

// QTableWidget returns null for a cell that was never given an item; such a cell reads as empty
// here.
QString cellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item != nullptr ? item->text() : QString();
}

class VoucherViewerWindowTest : public testing::VoucherWindowTest {
  protected:
    // The window is built on first use, after the test has bound its account set, and later calls
    // return the same one. A second showVoucher in a test therefore works on a window that still
    // holds the previous voucher. The two links only count and record, so no picture program
    // starts.
    Form9110& viewer() {
        if (!viewer_) {
            viewer_ = std::make_unique<Form9110>(
                session_, VoucherViewerLinks{.minimiseBrowserWindows = [this] { ++minimised_; },
                                             .openPicture =
                                                 [this](const QString& path) {
                                                     opened_.append(path);
                                                     return true;
                                                 }});
        }
        return *viewer_;
    }

    // Members of this class are destroyed before those of the base fixture, so the window is gone
    // before the session and application it works on.
    std::unique_ptr<Form9110> viewer_;
    int minimised_ = 0;
    QStringList opened_;
};

TEST_F(VoucherViewerWindowTest, ShowsEveryVoucherOfTheSampleWithTotalsEqualToItsLines) {
    spreadsheet::Workbook& workbook = bindSample();
    const spreadsheet::CellBlock block = vouchers(workbook).usedRange().values();
    // The first voucher of the sample and one from the middle of its year.
    for (const int row : {3, block.rows() / 2}) {
        const QDate date = spreadsheet::dateFromSerial(block.at(row, 1).toNumber());
        const QString number = block.at(row, 2).asText();
        numeric::Decimal debit;
        numeric::Decimal credit;
        int lines = 0;
        for (int r = 3; r <= block.rows(); ++r) {
            // Rows without a numeric date are no voucher lines and would give a meaningless date.
            if (!block.at(r, 1).isNumber())
                continue;
            const QDate d = spreadsheet::dateFromSerial(block.at(r, 1).toNumber());
            // This repeats the viewer's own rule: same year, month and number, with the day left
            // out.
            if (d.year() != date.year() || d.month() != date.month() || block.at(r, 2).asText() != number)
                continue;
            // The sums are exact decimals, so adding many amounts brings in no binary error. An
            // amount cell that yields no value counts as zero, as one side of a line usually does.
            debit += workbook::exactAmountFromCell(block.at(r, 6)).value_or(numeric::Decimal());
            credit += workbook::exactAmountFromCell(block.at(r, 7)).value_or(numeric::Decimal());
            ++lines;
        }
        // Guards against a comparison that passes because hardly anything was added up.
        ASSERT_GT(lines, 1);

        viewer().showVoucher(date, number);
        EXPECT_TRUE(viewer().isVisible());
        EXPECT_EQ(viewer().windowTitle(), QStringLiteral("凭证查询页"));
        EXPECT_EQ(viewer().Label4->text(), QStringLiteral("凭证号： ") + number);
        EXPECT_EQ(viewer().Label3->text(), QStringLiteral("核算单位： ") + session_.binding.currentUnitName);
        // The viewer shows the day of the voucher's first line, so this holds as long as the
        // chosen row has that same day.
        EXPECT_EQ(viewer().Label2->text(), voucherViewDateLine(date.year(), date.month(), date.day()));
        EXPECT_EQ(viewer().Label5->text(), QString());
        // Grid rows count from 0 here. A voucher of 3 lines has its totals at index 8, the ninth
        // row, and one of 12 lines at index 12, right below the last line.
        const int totalsRow = std::max(lines, 8);
        EXPECT_EQ(cellText(*viewer().MSFlexGrid1, totalsRow, 4), standardAmountText(debit));
        EXPECT_EQ(cellText(*viewer().MSFlexGrid1, totalsRow, 5), standardAmountText(credit));
        // The sample's vouchers must balance, which is also why the warning label was expected to
        // be empty.
        EXPECT_EQ(debit, credit);
        EXPECT_EQ(cellText(*viewer().MSFlexGrid1, 0, 0), QStringLiteral("1"));
        // Showing a voucher also stores its period in the session's locator, in the form 2023-05.
        EXPECT_EQ(session_.voucherLocator.queryVoucherPeriod, date.toString(QStringLiteral("yyyy-MM")));
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(VoucherViewerWindowTest, WarnsOfAnUnbalancedVoucherAndSaysWhenTheVoucherIsNotThere) {
    bindLines({{kMay7, u"记-1", u"购入", 6602, u"管理费用", 100.01, {}},
               {kMay7, u"记-1", u"购入", 1001, u"库存现金", {}, 100}});
    viewer().showVoucher(kMay7, QStringLiteral("记-1"));
    // 100.01 against 100 differs by a cent after rounding, which is enough for the warning.
    EXPECT_EQ(viewer().Label5->text(), QStringLiteral("借贷不平，请检查！"));
    EXPECT_EQ(viewer().MSFlexGrid1->rowCount(), 9);
    EXPECT_EQ(cellText(*viewer().MSFlexGrid1, 8, 4), QStringLiteral("100.01"));
    EXPECT_EQ(viewer().MSFlexGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("摘    要"));

    // Opening it again for another voucher starts afresh.
    viewer().showVoucher(kMay7, QStringLiteral("记-2"));
    EXPECT_EQ(viewer().Label5->text(), voucherNotFoundText());
    // Year and month come from the requested date, but the day comes from the lines found; with
    // none it is 0, although the 7th was asked for.
    EXPECT_EQ(viewer().Label2->text(), QStringLiteral("2023  年  5  月  0 日"));
    EXPECT_EQ(cellText(*viewer().MSFlexGrid1, 8, 4), QStringLiteral("0.00"));
    // The first voucher had its summary in this cell, so an empty text shows that the old rows
    // were cleared.
    EXPECT_EQ(cellText(*viewer().MSFlexGrid1, 0, 1), QString());
}

TEST_F(VoucherViewerWindowTest, OpensTheFirstPictureOfTheAttachmentFolderThroughTheDesktop) {
    spreadsheet::Workbook& workbook = bindLines({{kMay7, u"记-12", u"报销", 6602, u"管理费用", 80, {}},
                                                 {kMay7, u"记-12", u"报销", 1001, u"库存现金", {}, 80},
                                                 {kMay7, u"记-13", u"无附件", 6602, u"管理费用", 5, {}},
                                                 {kMay7, u"记-13", u"无附件", 1001, u"库存现金", {}, 5}});
    const QString base = vouchers::attachmentBaseFolder(workbook.path());
    // The folder of a voucher is named by its period, a blank and its number.
    const QString folder = base + QStringLiteral("/2023-05 记-12");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The picture expected below is a.PNG although b.jpg is created first: the choice goes by
    // name, not by creation, and the upper-case extension counts as a picture.
    for (const char* name : {"b.jpg", "a.PNG", "说明.txt"}) {
        QFile file(folder + QLatin1Char('/') + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This folder exists but is empty, which must lead to the same message as a voucher without
    // attachments.
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/2023-05 记-13")));

    viewer().showVoucher(kMay7, QStringLiteral("记-12"));
    viewer().Command2->click();
    EXPECT_EQ(opened_, QStringList{folder + QStringLiteral("/a.PNG")});
    EXPECT_TRUE(messages_.texts().isEmpty());

    viewer().showVoucher(kMay7, QStringLiteral("记-13"));
    viewer().Command2->click();
    // Still the one picture of the first voucher; the second click added none.
    EXPECT_EQ(opened_.size(), 1);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(
        messages_.texts().front().startsWith(QStringLiteral("提示： 此凭证未上传过附件照片或扫描件。")));
}

TEST_F(VoucherViewerWindowTest, ANumberThatWouldLeaveTheAttachmentBaseOpensNothing) {
    spreadsheet::Workbook& workbook = bindLines(
        {{kMay7, u"记-1/../../x", u"", 1001, u"", 1, {}}, {kMay7, u"记-1/../../x", u"", 1001, u"", {}, 1}});
    // The folder the crafted number points at, outside the base.
    const QString outside = QDir(workbook.path()).filePath(QStringLiteral("x"));
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile picture(outside + QStringLiteral("/p.png"));
    // A real picture lies at the target, so opened_ cannot stay empty merely for want of a file
    // there.
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    viewer().showVoucher(kMay7, QStringLiteral("记-1/../../x"));
    viewer().Command2->click();
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(messages_.texts().size(), 1);
}

TEST_F(VoucherViewerWindowTest, TheJumpSelectsTheVoucherRowAndMinimisesTheBrowsers) {
    spreadsheet::Workbook& workbook = bindLines({{kMay7, u"记-1", u"甲", 1001, u"", 1, {}},
                                                 {QDate(2023, 5, 9), u"记-2", u"乙", 1001, u"", 2, {}},
                                                 {QDate(2023, 5, 9), u"记-2", u"乙", 1002, u"", {}, 2}});
    int frontCalls = 0;
    application_.setBringToFrontHandler([&frontCalls] { ++frontCalls; });
    viewer().showVoucher(QDate(2023, 5, 9), QStringLiteral("记-2"));
    viewer().Command3->click();
    EXPECT_FALSE(viewer().isVisible());
    EXPECT_EQ(minimised_, 1);
    EXPECT_EQ(frontCalls, 1);
    ASSERT_TRUE(application_.selection().has_value());
    // The two lines of this voucher are in rows 4 and 5. The jump selects the first of them, in
    // column C.
    EXPECT_EQ(spreadsheet::a1(application_.selection()->address()), QStringLiteral("C4"));
    EXPECT_TRUE(vouchers(workbook).isActive());
    EXPECT_TRUE(messages_.texts().isEmpty());

    // The viewer itself finds this voucher, because it goes by month and number. The jump also
    // compares the day, and no line is dated the 10th.
    viewer().showVoucher(QDate(2023, 5, 10), QStringLiteral("记-2"));
    viewer().Command3->click();
    // The lines end in row 5, so a failed jump selects row 6, the first one below them, and gives
    // the message.
    EXPECT_EQ(spreadsheet::a1(application_.selection()->address()), QStringLiteral("C6"));
    EXPECT_EQ(messages_.texts(), QStringList{voucherNotFoundText()});
}

}  // namespace
}  // namespace browsers
