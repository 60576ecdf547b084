// The voucher list on a bound account set: loading with its tree and bands, the tree click, find, both
// filters and show all, opening a voucher, the stored column widths, a failed load and a sheet that
// changed since the list read it.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include "browsers/voucher_browser/voucher_list_texts.h"
#include "browsers/voucher_browser/windows/voucher_list_form9090.h"
#include "browsers/voucher_browser/windows/voucher_list_model.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/units.h"
#include "support/entry_controls.h"
#include "voucher_window_fixture.h"

namespace browsers {
namespace {

using spreadsheet::CellValue;
using testing::SheetLine;

const QDate kMarch5(2024, 3, 5);
const QDate kMarch9(2024, 3, 9);
const QDate kApril2(2024, 4, 2);

// Three vouchers at grid rows 0-2, 3-4 and 5-6, on sheet rows 3 to 9. The third line has a credit
// of 0 where others have none, to tell a zero amount from an empty one. 银行存款 stands in two lines
// of the first voucher, which matters to the find tests.
std::vector<SheetLine> smallSheet() {
    return {
        {kMarch5, u"记-1", u"提现", 1001, u"库存现金", 1234.5, {}},
        {kMarch5, u"记-1", u"提现", 1002, u"银行存款", {}, 1234.5},
        {kMarch5, u"记-1", u"提现", 1002, u"银行存款", {}, 0},
        {kMarch9, u"记-2", u"购办公用品", 6602, u"管理费用", 50, {}},
        {kMarch9, u"记-2", u"购办公用品", 1001, u"库存现金", {}, 50},
        {kApril2, u"记-1", u"收货款", 1002, u"银行存款", 800, {}},
        {kApril2, u"记-1", u"收货款", 1122, u"应收账款", {}, 800},
    };
}

// Tests bind an account set first, then drive the real window through its controls. The links to
// the rest of the program are replaced by counters and lists, so a test can check how often the
// panel was hidden or shown, what progress was reported and which vouchers were opened.
class VoucherListWindowTest : public testing::VoucherWindowTest {
  protected:
    // The window is built on the first call and kept for the rest of the test, so later calls
    // reach the same tree, grid and filter state.
    Form9090& list() {
        if (!list_) {
            list_ = std::make_unique<Form9090>(
                session_,
                VoucherListLinks{
                    .showMainPanel = [this] { ++panelShown_; },
                    .hideMainPanel = [this] { ++panelHidden_; },
                    .showVoucher = [this](const QDate& date,
                                          const QString& number) { opened_.emplace_back(date, number); },
                    .showProgress = [this](const QString& caption,
                                           const QString& text) { progress_.append(caption + text); },
                    .closeProgress = [this] { ++progressClosed_; }});
        }
        return *list_;
    }
    VoucherListModel& model() { return list().listModel(); }
    // Rows count from 0. Column 0 is the running number, and columns 1 to 7 are the sheet's
    // columns A to G.
    QString shown(int row, int column) {
        return model().data(model().index(row, column), Qt::DisplayRole).toString();
    }
    // A cell without a background of its own gives an invalid colour; the tests check for that to
    // say a row is plain.
    QColor colour(int row, int column) {
        return model().data(model().index(row, column), Qt::BackgroundRole).value<QColor>();
    }
    // Gives -1 when the grid has no current cell.
    int currentRow() { return list().MSFlexGrid1->currentIndex().row(); }
    // The search has to be recursive because months and vouchers lie below the year. Only the
    // first match is returned, and 记-1 occurs in both months of smallSheet, so the tests look up
    // texts that occur once.
    QTreeWidgetItem* node(const QString& text) {
        const QList<QTreeWidgetItem*> found =
            list().TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // Setting the current item from code does not emit itemClicked, so the handler is called
    // directly. A missing node fails the test but returns only from this helper; the test body
    // goes on.
    void clickNode(QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        list().TreeView1->setCurrentItem(item);
        list().TreeView1_Click();
    }

    std::unique_ptr<Form9090> list_;
    int panelShown_ = 0;
    int panelHidden_ = 0;
    int progressClosed_ = 0;
    QStringList progress_;
    std::vector<std::pair<QDate, QString>> opened_;
};

TEST_F(VoucherListWindowTest, LoadsTheSheetIntoTheTreeAndTheBandedGrid) {
    bindLines(smallSheet());
    ASSERT_TRUE(list().showList());
    EXPECT_TRUE(list().isVisible());
    EXPECT_EQ(list().windowTitle(), QStringLiteral("凭证列表"));
    // The panel is hidden once the list has loaded; a failed load leaves it alone, as a later test
    // checks.
    EXPECT_EQ(panelHidden_, 1);
    EXPECT_EQ(progress_, QStringList{QStringLiteral("  状态提示：  正在调入数据...")});
    EXPECT_EQ(progressClosed_, 1);

    ASSERT_EQ(list().TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* year = list().TreeView1->topLevelItem(0);
    EXPECT_EQ(year->text(0), QStringLiteral("2024年度"));
    EXPECT_FALSE(year->isExpanded());
    ASSERT_EQ(year->childCount(), 2);
    EXPECT_EQ(year->child(0)->text(0), QStringLiteral("03月份"));
    EXPECT_EQ(year->child(0)->child(1)->text(0), QStringLiteral("记-2"));

    // Seven lines and two closing rows. The closing rows carry on the running number as 8 and 9
    // but have no other content.
    ASSERT_EQ(model().rowCount(), 9);
    EXPECT_EQ(shown(0, 0), QStringLiteral("1"));
    EXPECT_EQ(shown(0, 1), QStringLiteral("2024-03-05"));
    EXPECT_EQ(shown(0, 4), QStringLiteral("1001"));
    EXPECT_EQ(shown(0, 6), QStringLiteral("1,234.50"));
    // This line has no credit and shows nothing, while the credit of 0 two rows down shows 0.00.
    EXPECT_EQ(shown(0, 7), QString());
    EXPECT_EQ(shown(2, 7), QStringLiteral("0.00"));
    EXPECT_EQ(shown(7, 0), QStringLiteral("8"));
    EXPECT_EQ(shown(8, 0), QStringLiteral("9"));
    EXPECT_EQ(shown(8, 3), QString());
    // The first voucher is plain, the second (rows 3 and 4) banded and the third plain again. The
    // band leaves out column 0, the running number.
    EXPECT_FALSE(colour(0, 1).isValid());
    EXPECT_EQ(colour(3, 1), voucherBandColour());
    EXPECT_EQ(colour(4, 7), voucherBandColour());
    EXPECT_FALSE(colour(3, 0).isValid());
    EXPECT_FALSE(colour(5, 1).isValid());
    EXPECT_EQ(model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("摘    要"));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// The closing rows do not depend on there being lines, so they are numbered 1 and 2 here. Find on
// a list without lines ends in the usual message.
TEST_F(VoucherListWindowTest, AnEmptyVoucherSheetGivesAnEmptyTreeAndTheTwoClosingRows) {
    bindLines({});
    ASSERT_TRUE(list().showList());
    EXPECT_EQ(list().TreeView1->topLevelItemCount(), 0);
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(shown(0, 0), QStringLiteral("1"));
    EXPECT_EQ(shown(1, 0), QStringLiteral("2"));
    list().Command7->click();
    EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("未找到内容")});
}

TEST_F(VoucherListWindowTest, TheTreeLocatesTheFirstVoucherOfTheNodeAndCollapsesAndExpands) {
    bindLines(smallSheet());
    ASSERT_TRUE(list().showList());
    clickNode(node(QStringLiteral("04月份")));
    EXPECT_EQ(colour(5, 1), locatedLineColour());
    EXPECT_EQ(colour(6, 1), locatedLineColour());
    EXPECT_EQ(currentRow(), 6);

    clickNode(node(QStringLiteral("记-2")));
    EXPECT_EQ(colour(3, 3), locatedLineColour());
    EXPECT_EQ(colour(4, 3), locatedLineColour());
    EXPECT_EQ(colour(5, 3), locatedLineColour());  // earlier highlights stay
    EXPECT_EQ(currentRow(), 4);

    // The button toggles: the first click expands the tree down to the months, the second
    // collapses it again.
    list().Command4->click();
    EXPECT_TRUE(list().ex);
    EXPECT_TRUE(node(QStringLiteral("03月份"))->isExpanded());
    list().Command4->click();
    EXPECT_FALSE(list().ex);
    EXPECT_FALSE(node(QStringLiteral("2024年度"))->isExpanded());
}

TEST_F(VoucherListWindowTest, FindStepsThroughTheVouchersAndSaysWhenNothingIsFound) {
    bindLines(smallSheet());
    ASSERT_TRUE(list().showList());
    list().Text6->setText(QStringLiteral("银行存款"));
    // Find goes on from the current row, so clearing it makes the first search start at the top.
    list().MSFlexGrid1->setCurrentIndex({});
    list().Command7->click();
    // The hit is row 1. Rows 1 and 2 are coloured, row 0 above the hit is not, and the current row
    // moves to the voucher's last line.
    EXPECT_EQ(currentRow(), 2);  // the found line and the voucher's lines below it
    EXPECT_EQ(colour(1, 1), locatedLineColour());
    EXPECT_FALSE(colour(0, 1).isValid());
    // Row 2 also contains 银行存款, but being current it is passed over, so a voucher is not found
    // twice in a row. The next hit is row 5, which leaves row 6 current; the click after that
    // wraps round to row 1 and ends on row 2 again.
    list().Command7->click();
    EXPECT_EQ(currentRow(), 6);
    list().Command7->click();
    EXPECT_EQ(currentRow(), 2);

    list().Text6->setText(QStringLiteral("无此内容"));
    list().Command7->click();
    EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("未找到内容")});
}

// Enter in the search box finds as the button does, stepping on with every press.
TEST_F(VoucherListWindowTest, EnterInTheSearchBoxFinds) {
    bindLines(smallSheet());
    ASSERT_TRUE(list().showList());
    list().Text6->setText(QStringLiteral("银行存款"));
    list().MSFlexGrid1->setCurrentIndex({});
    // sendEvent delivers the key straight to the box before it returns, so the box needs no
    // keyboard focus and the result can be checked at once.
    const auto press = [this](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(list().Text6, &event);
    };
    press(Qt::Key_Return);
    EXPECT_EQ(currentRow(), 2);
    EXPECT_EQ(colour(1, 1), locatedLineColour());
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are pressed
    // here.
    press(Qt::Key_Enter);
    EXPECT_EQ(currentRow(), 6);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// A double-click on a node hands the sheet back with the workbook's input helpers out of the way.
TEST_F(VoucherListWindowTest, ADoubleClickOnANodeHidesTheVoucherSheetsInputHelpers) {
    spreadsheet::Workbook& workbook = bindLines(smallSheet());
    spreadsheet::Worksheet& sheet = vouchers(workbook);
    lanhe::testing::addEntryControls(workbook, sheet);
    // Checking first that the control is visible gives the later check its meaning: it was the
    // double-click that hid it.
    ASSERT_TRUE(sheet.objects().isControlVisible(QStringLiteral("TextBox1")));
    ASSERT_TRUE(list().showList());
    // The node is clicked before the double-click handler runs, as happens when a user
    // double-clicks.
    clickNode(node(QStringLiteral("记-2")));
    list().TreeView1_DblClick();
    EXPECT_FALSE(sheet.objects().isControlVisible(QStringLiteral("TextBox1")));
    EXPECT_FALSE(sheet.objects().isControlVisible(QStringLiteral("ListBox1")));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(VoucherListWindowTest, TheFiltersListMatchingLinesOrWholeVouchersWithoutChangingTheTexts) {
    bindLines(smallSheet());
    ASSERT_TRUE(list().showList());
    list().Text6->setText(QStringLiteral("1234.5"));
    list().Command6->click();
    EXPECT_FALSE(model().isFullList());
    EXPECT_EQ(model().rowCount(), 9);
    EXPECT_EQ(shown(0, 0), QStringLiteral("1"));
    EXPECT_EQ(shown(1, 0), QStringLiteral("2"));
    EXPECT_EQ(shown(1, 7), QStringLiteral("1,234.50"));
    EXPECT_EQ(shown(1, 6), QString());  // an empty amount stays empty
    EXPECT_EQ(shown(1, 1), QStringLiteral("2024-03-05"));
    EXPECT_EQ(shown(2, 0), QString());
    EXPECT_EQ(shown(8, 0), QString());

    list().Text6->setText(QStringLiteral("管理费用"));
    list().Command8->click();
    EXPECT_EQ(shown(0, 3), QStringLiteral("购办公用品"));
    EXPECT_EQ(shown(1, 4), QStringLiteral("1001"));
    EXPECT_EQ(shown(2, 0), QString());
    // In the full list this voucher is banded; as the first one listed it is plain, because bands
    // are counted afresh for the filtered lines.
    EXPECT_FALSE(colour(0, 1).isValid());

    list().Text6->setText(QStringLiteral("提现"));
    list().Command6->click();
    list().Text6->setText(QStringLiteral("收货款"));
    list().Command8->click();
    EXPECT_EQ(shown(0, 3), QStringLiteral("收货款"));
    // 记- is part of each voucher number, so all seven lines stay listed in their order. The second
    // voucher, rows 3 to 4, then has the filter's own band colour in place of the full list's.
    list().Text6->setText(QStringLiteral("记-"));
    list().Command8->click();
    EXPECT_FALSE(colour(0, 1).isValid());
    EXPECT_EQ(colour(3, 1), filterBandColour());
    EXPECT_FALSE(colour(5, 1).isValid());

    // A tree click and find restore the full list first.
    clickNode(node(QStringLiteral("03月份")));
    EXPECT_TRUE(model().isFullList());
    EXPECT_EQ(shown(6, 3), QStringLiteral("收货款"));
    // Filters once more by the 记- still in the box, so that show all has a filtered list to
    // restore. The return of the normal band colour on row 3 tells the two states apart.
    list().Command6->click();
    list().Command10->click();
    EXPECT_TRUE(model().isFullList());
    EXPECT_EQ(colour(3, 1), voucherBandColour());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// Row 4 is the second line of 记-2, so a double-click on a line below the first still opens its
// voucher. Row 8 is a closing row: it has a running number but no voucher, hence a single entry in
// opened_. The date goes along because a number such as 记-1 recurs in another month.
TEST_F(VoucherListWindowTest, ADoubleClickOpensTheLinesVoucherAndNothingOnABlankRow) {
    bindLines(smallSheet());
    ASSERT_TRUE(list().showList());
    list().MSFlexGrid1->setCurrentIndex(model().index(4, 2));
    list().MSFlexGrid1_DblClick();
    list().MSFlexGrid1->setCurrentIndex(model().index(8, 2));
    list().MSFlexGrid1_DblClick();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].first, kMarch9);
    EXPECT_EQ(opened_[0].second, QStringLiteral("记-2"));
}

TEST_F(VoucherListWindowTest, AListReadBeforeTheSheetChangedIsReadAgain) {
    spreadsheet::Workbook& workbook = bindLines(smallSheet());
    ASSERT_TRUE(list().showList());
    spreadsheet::Worksheet& sheet = vouchers(workbook);
    // Row 10 is the first free one below the seven lines, so this adds a fourth voucher. Row 4 is
    // the second line of the list, whose summary is changed in place.
    sheet.cell(10, 1).setValue(lanhe::testing::dateCell(2024, 5, 6));
    sheet.cell(10, 2).setValue(QStringLiteral("记-1"));
    sheet.cell(10, 3).setValue(QStringLiteral("五月新增"));
    sheet.cell(4, 3).setValue(QStringLiteral("改过的摘要"));

    // The click notices that the sheet has changed and reads it again before locating: eight lines
    // and two closing rows make 10, and the tree gains the month of May.
    clickNode(node(QStringLiteral("2024年度")));
    EXPECT_EQ(model().rowCount(), 10);
    EXPECT_EQ(shown(1, 3), QStringLiteral("改过的摘要"));
    EXPECT_NE(node(QStringLiteral("05月份")), nullptr);
    list().Text6->setText(QStringLiteral("五月"));
    list().Command7->click();
    // The new voucher is a single line at index 7, so the hit and the voucher's last line are the
    // same row.
    EXPECT_EQ(currentRow(), 7);

    // A click of the user's that finds the sheet changed rebuilds the tree under the clicked item.
    sheet.cell(11, 1).setValue(lanhe::testing::dateCell(2024, 6, 1));
    sheet.cell(11, 2).setValue(QStringLiteral("记-1"));
    QTreeWidgetItem* year = node(QStringLiteral("2024年度"));
    list().TreeView1->setCurrentItem(year);
    // The signal is emitted, instead of calling the handler, to go through the window's own
    // connection, and processEvents lets queued work run. The rebuild replaces the tree's items,
    // so year must not be used after this; the checks look nodes up afresh.
    emit list().TreeView1->itemClicked(year, 0);
    QCoreApplication::processEvents();
    EXPECT_NE(node(QStringLiteral("06月份")), nullptr);
    EXPECT_EQ(model().rowCount(), 11);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(VoucherListWindowTest, AFailedLoadClosesTheWindowWithOneMessage) {
    // 记-1 returns on sheet row 6 after 记-2 within the same month, so its node key is already taken
    // and the tree is refused.
    bindLines({{kMarch5, u"记-1"}, {kMarch5, u"记-1"}, {kMarch9, u"记-2"}, {kMarch9, u"记-1"}});
    EXPECT_FALSE(list().showList());
    EXPECT_FALSE(list().isVisible());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith(QStringLiteral("错误提示： 在凭证表第 6 行")));
    // The panel was not hidden, so it does not have to be shown again either. The progress window
    // is closed all the same; otherwise it would stay up after the failure.
    EXPECT_EQ(panelHidden_, 0);
    EXPECT_EQ(panelShown_, 0);
    EXPECT_EQ(progressClosed_, 1);
}

TEST_F(VoucherListWindowTest, AGapInTheVoucherSheetClosesTheWindowNamingItsRows) {
    std::vector<SheetLine> lines = smallSheet();
    // Index 5 is sheet row 8; the two April lines move to rows 9 and 10. The inserted line has a
    // number and a summary, yet its empty date alone makes the gap.
    lines.insert(lines.begin() + 5, SheetLine{QDate(), u"记-1", u"收货款"});
    bindLines(lines);
    EXPECT_FALSE(list().showList());
    EXPECT_FALSE(list().isVisible());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith(
        QStringLiteral("提示：【凭证表】第 8 行的日期（A 列）是空的，而第 9 行起还有凭证。")))
        << messages_.texts().front().toStdString();
}

TEST_F(VoucherListWindowTest, TakesStoredWidthsInRangeAndStoresAllSevenOnClose) {
    // C82 to C88 hold the widths of grid columns 1 to 7 in twips. Of the values set here, 1500.6
    // is rounded to 1501 and 1800 is taken as it is. 960, 200, 10000 and the text are refused, and
    // the column gets its own standard width: 200 gives 5000, not some lower limit.
    spreadsheet::Workbook& workbook =
        bindLines(smallSheet(), {{QStringLiteral("C82"), CellValue::number(1500.6)},
                                 {QStringLiteral("C83"), CellValue::number(960)},
                                 {QStringLiteral("C84"), CellValue::number(200)},
                                 {QStringLiteral("C85"), CellValue::number(1800)},
                                 {QStringLiteral("C86"), CellValue::number(10000)},
                                 {QStringLiteral("C87"), CellValue::text(QStringLiteral("宽"))}});
    ASSERT_TRUE(list().showList());
    // The grid keeps widths in whole pixels, so a value can shift slightly on its way from twips
    // and back. The expected numbers take the same round trip.
    const auto widthTwips = [this](int column) {
        return ui::toTwips(list().MSFlexGrid1->columnWidth(column));
    };
    EXPECT_EQ(widthTwips(1), ui::toTwips(ui::twips(1501)));
    EXPECT_EQ(widthTwips(2), ui::toTwips(ui::twips(1000)));
    EXPECT_EQ(widthTwips(3), ui::toTwips(ui::twips(5000)));
    EXPECT_EQ(widthTwips(4), ui::toTwips(ui::twips(1800)));
    EXPECT_EQ(widthTwips(5), ui::toTwips(ui::twips(4000)));
    EXPECT_EQ(widthTwips(6), ui::toTwips(ui::twips(2000)));

    list().Command9->click();
    EXPECT_FALSE(list().isVisible());
    EXPECT_EQ(panelShown_, 1);
    spreadsheet::Worksheet& info = workbook.sheetNamed(QStringLiteral("账套基础信息表"));
    // Closing writes the widths on screen, so refused entries are overwritten as well: C84 held
    // 200 and now holds the 5000 or so shown. C88, not set by the test, is filled too.
    for (int column = 1; column <= 7; ++column)
        EXPECT_EQ(info.cell(81 + column, 3).value().toNumber(), widthTwips(column)) << column;
}

TEST_F(VoucherListWindowTest, DrivesTheSampleAccountSet) {
    spreadsheet::Workbook& workbook = bindSample();
    // The sheet is read before the window opens, so that the expected values come from the cells
    // and not from the list.
    const spreadsheet::CellBlock block = vouchers(workbook).usedRange().values();
    ASSERT_TRUE(list().showList());
    int lines = 0;
    // Line n, counted from 0, lies on sheet row n + 3. The bound is tested first because the last
    // line may fill the block's last row.
    while (lines + 3 <= block.rows() && !block.at(lines + 3, 1).isEmpty())
        ++lines;
    ASSERT_GT(lines, 20);
    EXPECT_EQ(model().rowCount(), lines + 2);
    EXPECT_GE(list().TreeView1->topLevelItemCount(), 1);

    // A month in the middle of the last year locates its first voucher, shown as the ninth row of the grid.
    QTreeWidgetItem* lastYear = list().TreeView1->topLevelItem(list().TreeView1->topLevelItemCount() - 1);
    clickNode(lastYear->child(lastYear->childCount() / 2));
    // The current row is the last line of the located voucher, so the loop walks up through the
    // coloured rows to find its first line.
    const int located = list().MSFlexGrid1->currentIndex().row();
    EXPECT_EQ(colour(located, 1), locatedLineColour());
    int first = located;
    while (first > 0 && colour(first - 1, 1) == locatedLineColour())
        --first;
    // The voucher has to lie far enough down that the grid must scroll to bring it into place;
    // near the top, the next check would say little.
    ASSERT_GT(first, 23);
    // The point just inside the corner hits the topmost visible row. With eight rows above it, the
    // located voucher's first line is the ninth.
    EXPECT_EQ(list().MSFlexGrid1->indexAt(QPoint(2, 2)).row(), first - 8);

    // Find and filter by the summary of the sample's first line.
    const QString summary = block.at(3, 3).asText();
    list().Text6->setText(summary);
    list().Command6->click();
    int matching = 0;
    for (int row = 3; row < lines + 3; ++row)
        matching += block.at(row, 3).asText().contains(summary) ? 1 : 0;
    // The line filter numbers its rows from 1, so the last match carries the count of matches and
    // the row after it has no number.
    EXPECT_EQ(shown(matching - 1, 0), QString::number(matching));
    EXPECT_EQ(shown(matching, 0), QString());
    list().Command8->click();
    EXPECT_FALSE(shown(0, 0).isEmpty());
    list().Command7->click();
    EXPECT_TRUE(model().isFullList());
    // Find leaves the current cell on the voucher's last line, which need not contain the summary
    // itself; it is then at least coloured as part of the located voucher.
    EXPECT_TRUE(shown(list().MSFlexGrid1->currentIndex().row(), 3).contains(summary) ||
                colour(list().MSFlexGrid1->currentIndex().row(), 1) == locatedLineColour());
    list().MSFlexGrid1->setCurrentIndex(model().index(0, 3));
    list().MSFlexGrid1_DblClick();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].second, block.at(3, 2).asText());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

}  // namespace
}  // namespace browsers
