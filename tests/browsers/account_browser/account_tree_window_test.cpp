// The account browser and its picker twin as the user drives them: the tree in both modes and its search,
// the ledger view's grid, the column widths kept in the workbook the window came from, and the picker's
// write into the voucher sheet.
#include "account_browser_fixture.h"
#include "browsers/account_browser/account_pick.h"
#include "browsers/account_browser/windows/grid_ledger_model.h"
#include "ledgers/windows/ledger_years_form9060.h"
#include "platform/ui/units.h"
#include "platform/ui/window_layer.h"
#include "support/account_set_builder.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace browsers::testing {
namespace {

using spreadsheet::CellValue;

// Expected treeTexts() results, one line per node: the code, two blanks and the name, with two
// more blanks in front for a nested account. The order is that of the tree. 1001 and 2202 appear
// here and not in UsedAccounts, so the two lists tell the two modes apart.
const QStringList AllAccounts = {"1001  库存现金",     "1002  银行存款", "  100201  工商银行",
                                 "  100202  建设银行", "1122  应收账款", "  112201  甲公司",
                                 "2202  应付账款"};
// The books tab's rule: booked by a voucher line or opened in the chart, and every account above.
const QStringList UsedAccounts = {"1002  银行存款", "  100201  工商银行", "  100202  建设银行",
                                  "1122  应收账款", "  112201  甲公司"};

// C38 set to 1 before bind() makes the window open on the used accounts. Each Command6 click then
// rebuilds the tree in the other mode and stores the choice both in C38 and in the session's
// usedAccountsOnly. The button names the list being shown, not the one the next click would bring.
TEST_F(AccountBrowserTest, TheTreeShowsAllOrUsedAccountsAndTheChoiceIsKept) {
    info().range(QStringLiteral("C38")).setValue(1);
    bind();
    Form9100& window = open<Form9100>();
    EXPECT_EQ(window.windowTitle(), lanhe::AccountBrowserCaption);
    EXPECT_EQ(treeTexts(window), UsedAccounts);
    EXPECT_EQ(window.Command6->text(), QStringLiteral("用过的科目"));
    EXPECT_TRUE(window.ex);
    EXPECT_TRUE(ui::isTopmost(&window));

    window.Command6_Click();
    EXPECT_EQ(treeTexts(window), AllAccounts);
    EXPECT_EQ(window.Command6->text(), QStringLiteral("全部科目"));
    // The choice of all accounts is stored as an emptied cell and not as 0; only the used-accounts
    // mode leaves a number, 1, in C38.
    EXPECT_TRUE(info().range(QStringLiteral("C38")).value().asText().isEmpty());
    EXPECT_FALSE(session.ledgerOptions.usedAccountsOnly);

    window.Command6_Click();
    EXPECT_EQ(treeTexts(window), UsedAccounts);
    EXPECT_EQ(info().range(QStringLiteral("C38")).value(), CellValue::number(1));

    // Command4 folds and unfolds the whole tree, and ex follows it: true while unfolded, as the
    // window opens. The check uses 1002 because a leaf has nothing to unfold.
    window.Command4_Click();
    EXPECT_FALSE(window.ex);
    EXPECT_FALSE(window.nodeOfCode(QStringLiteral("1002"))->isExpanded());
    window.Command4_Click();
    EXPECT_TRUE(window.nodeOfCode(QStringLiteral("1002"))->isExpanded());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Typing in the tree goes to the first account whose code or text begins with what was typed.
TEST_F(AccountBrowserTest, TypingInTheTreeFindsTheAccount) {
    bind();
    Form9098& window = open<Form9098>();
    window.TreeView1->setFocus();
    // The keys are sent as Key_unknown with only their text set, so the search has to work from
    // the text. It must also join the keys: "1" alone fits 1001 first, and only from "11" on is
    // 1122 the first match. 112201 begins with "1122" too but stands below its parent.
    for (const QChar key : QStringLiteral("1122")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(window.TreeView1, &press);
    }
    ASSERT_NE(window.TreeView1->currentItem(), nullptr);
    EXPECT_EQ(window.TreeView1->currentItem()->text(0), "1122  应收账款");
}

TEST_F(AccountBrowserTest, EveryHierarchyFaultOfTheChartIsOneMessage) {
    spreadsheet::Worksheet& chart = books.sheet(QStringLiteral("科目设置表"));
    // Neither code has an account above it in the chart, so rows 10 and 11 are both faults. They
    // must be written before the window loads, because the tree is built and the message shown on
    // loading. The accounts without a fault all still show.
    chart.cell(10, 1).setValue(55010101);
    chart.cell(10, 3).setValue("孤立一");
    chart.cell(11, 1).setValue(66020101);
    chart.cell(11, 3).setValue("孤立二");
    bind();
    Form9100& window = open<Form9100>();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("第 10 行")));
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("第 11 行")));
    EXPECT_EQ(treeTexts(window), AllAccounts);
}

TEST_F(AccountBrowserTest, LoadingWithoutAWorkbookFails) {
    // The window is built directly, without bind() or open(), so Form_Load finds no attached
    // workbook. It must throw before the window counts as loaded.
    Form9100 window(session, {});
    EXPECT_THROW(window.Form_Load(), std::runtime_error);
    EXPECT_FALSE(window.isLoaded());
}

// A click fills the grid only in the ledger view; it leaves the panel's ledger format alone.
TEST_F(AccountBrowserTest, AClickInTheLedgerViewFillsTheGrid) {
    bind();
    // A format other than the detail and general ledgers this window shows, so that the last check
    // of it would notice a click that stored its own format in the session.
    session.ledgerOptions.format = workbook::LedgerFormat::MultiColumn;
    Form9100& window = open<Form9100>();
    // The model is fetched once and read after every later click, so the window has to refill this
    // same model and not replace it.
    const QAbstractItemModel& grid = *window.MSFlexGrid1->model();

    // Still in the picker view: the click moves the selection, but the grid keeps its single row
    // and the caption has no account behind it.
    clickAccount(window, "1002");
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(window.Label4->text(), "科目名称：");

    // The first Command2 click opens the ledger view. The window is maximized and gives up its
    // topmost place, and the mode starts as the detail ledger.
    window.Command2_Click();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(ui::isTopmost(&window));
    EXPECT_EQ(window.Command2->text(), "明细账");
    clickAccount(window, "1002");
    // Eight ledger rows and the fillers. The general view further down has five rows for the same
    // account, so three of the eight are voucher lines and the other five are the opening and
    // total rows.
    ASSERT_EQ(grid.rowCount(), 8 + GridFillerRows);
    EXPECT_EQ(grid.index(1, 3).data().toString(), "记-1");
    EXPECT_EQ(grid.index(1, 8).data().toString(), "3,000.50");
    EXPECT_EQ(grid.index(3, 4).data().toString(), QString(20, u' ') + "本月合计");
    // Total rows carry a background colour; an ordinary line returns no brush at all, which leaves
    // the view's own background in place.
    EXPECT_EQ(grid.index(3, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(176, 224, 230));
    EXPECT_FALSE(grid.index(1, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid.headerData(4, Qt::Horizontal).toString(), "摘    要");
    EXPECT_EQ(window.Label3->text(), "银行存款  明细账");
    EXPECT_EQ(window.Label4->text(), "科目名称：    1002  银行存款");
    EXPECT_TRUE(window.Label2->isVisibleTo(&window));
    EXPECT_EQ(session.ledgerOptions.format, workbook::LedgerFormat::MultiColumn);

    // The mode changes the next click's ledger, not the grid.
    window.Command2_Click();
    // Once the ledger view is open, Command2 switches between detail and general instead of
    // opening it. The eight rows stay until an account is clicked again, so for a moment the
    // button and the grid speak of different modes.
    EXPECT_EQ(window.Command2->text(), "总账");
    EXPECT_EQ(grid.rowCount(), 8 + GridFillerRows);
    clickAccount(window, "1002");
    EXPECT_EQ(grid.rowCount(), 5 + GridFillerRows);
    EXPECT_EQ(window.Label3->text(), "银行存款  总分类账");
    window.Command2_Click();
    EXPECT_EQ(window.Command2->text(), "明细账");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// In the ledger view the keys move through the tree as clicks do, and a double-click on a leaf shows its
// ledger instead of trying to write it into the voucher sheet.
TEST_F(AccountBrowserTest, KeysAndDoubleClicksInTheLedgerViewShowLedgers) {
    bind();
    Form9100& window = open<Form9100>();
    window.Command2_Click();
    clickAccount(window, "1001");
    const auto press = [&window](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window.TreeView1, &event);
    };
    // Down from 1001 reaches 1002, and Down again its first sub-account, which works only while
    // 1002 is unfolded. Each move shows a ledger just as a click would, and the caption of a
    // sub-account joins the names from the top: 银行存款-工商银行.
    press(Qt::Key_Down);
    EXPECT_EQ(window.TreeView1->currentItem(), window.nodeOfCode(QStringLiteral("1002")));
    EXPECT_EQ(window.Label4->text(), "科目名称：    1002  银行存款");
    EXPECT_EQ(window.MSFlexGrid1->model()->rowCount(), 8 + GridFillerRows);
    press(Qt::Key_Down);
    EXPECT_EQ(window.Label4->text(), "科目名称：    100201  银行存款-工商银行");

    // The double-click alone shows the leaf's ledger, with no message and no write.
    vouchers().range(QStringLiteral("D8")).select();
    {
        // With the tree's signals blocked, making 100202 current cannot show its ledger by itself.
        // Whatever the caption and grid show afterwards comes from TreeView1_DblClick.
        const QSignalBlocker quiet(window.TreeView1);
        window.TreeView1->setCurrentItem(window.nodeOfCode(QStringLiteral("100202")));
    }
    window.TreeView1_DblClick();
    EXPECT_EQ(window.Label4->text(), "科目名称：    100202  银行存款-建设银行");
    // 100202 has no opening balance row, so the first grid row is already its voucher line.
    EXPECT_EQ(window.MSFlexGrid1->model()->index(0, 3).data().toString(), "记-2");
    // D8 was selected and empty, just the cell the picker view would have filled, so an empty D8
    // proves that the double-click took the ledger path.
    EXPECT_TRUE(vouchers().range(QStringLiteral("D8")).value().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());

    // Outside the ledger view the keys only move.
    window.showNormal();
    // Up moves to 100201, but the window is no longer maximized, so the caption stays with 100202.
    press(Qt::Key_Up);
    EXPECT_EQ(window.Label4->text(), "科目名称：    100202  银行存款-建设银行");
}

TEST_F(AccountBrowserTest, ADoubleClickOnALedgerLineOpensItsVoucher) {
    bind();
    std::vector<std::pair<QDate, QString>> opened;
    // Only the voucher callback is filled in; it records each call so that the number of calls can
    // be checked as well as the date and number passed on.
    Form9100& window = open<Form9100>({.showMainPanel = {},
                                       .showYearRangeWindow = {},
                                       .openVoucher = [&opened](const QDate& date, const QString& number) {
                                           opened.push_back({date, number});
                                       }});
    window.Command2_Click();
    clickAccount(window, "100202");
    // The handler takes no arguments and works from the grid's current cell, so that is set first.
    // Row 0 is the voucher line of 100202 and opens 记-2. Row 1 is not a voucher line and must open
    // nothing, hence one recorded call after two double-clicks.
    window.MSFlexGrid1->setCurrentIndex(window.MSFlexGrid1->model()->index(0, 2));
    window.MSFlexGrid1_DblClick();
    window.MSFlexGrid1->setCurrentIndex(window.MSFlexGrid1->model()->index(1, 2));
    window.MSFlexGrid1_DblClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().first, QDate(2024, 1, 20));
    EXPECT_EQ(opened.front().second, "记-2");
}

TEST_F(AccountBrowserTest, AnEmptyEndYearFollowsTheLastVoucherYear) {
    // C33 holds the start year and the end year is left empty. The end is then taken from the last
    // voucher year, which gives the range 2025 to 2025 and a caption with a single year.
    info().range(QStringLiteral("C33")).setValue(2025);
    bind();
    Form9100& window = open<Form9100>();
    EXPECT_EQ(session.ledgerOptions.years, (workbook::LedgerYearRange{2025, 2025}));
    EXPECT_EQ(window.Label49->text(), "年度： 2025");
    window.Command2_Click();
    clickAccount(window, "1002");
    // The range leaves out the earlier years, so their closing balance of -499.50 comes in as the
    // opening row at the top of the grid.
    EXPECT_EQ(window.MSFlexGrid1->model()->index(0, 4).data().toString(), QString(20, u' ') + "期初余额");
    EXPECT_EQ(window.MSFlexGrid1->model()->index(0, 8).data().toString(), "-499.50");
}

// Stored widths strictly between 200 and 10000 are taken; closing writes every width back into the
// workbook the window was loaded from, even when another workbook has been bound since.
TEST_F(AccountBrowserTest, ColumnWidthsComeFromAndGoBackToTheLoadedWorkbook) {
    // C74 to C81 hold the widths of columns 1 to 8 in twips. The values try both limits and their
    // neighbours: 200 and 10000 are refused, 201 and 9999 taken. Text and an empty cell are
    // refused as well.
    const std::pair<const char*, CellValue> stored[] = {
        {"C74", CellValue::number(150)},   {"C75", CellValue::number(200)},
        {"C76", CellValue::number(10000)}, {"C77", CellValue::number(201)},
        {"C78", CellValue::number(9999)},  {"C79", CellValue::text("宽")},
        {"C80", CellValue::number(3000)},  {"C81", CellValue()}};
    for (const auto& [cell, value] : stored)
        info().range(QString::fromLatin1(cell)).setValue(value);
    bind();
    Form9100& window = open<Form9100>();
    // A refused value leaves the column at its designed width: 150 in C74 gives column 1 its 1000,
    // and the text in C79 gives column 6 its 2000. Column 0 has no cell and stays at 400.
    const int expected[] = {400, 1000, 600, 1000, 201, 9999, 2000, 3000, 2000};
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(window.MSFlexGrid1->columnWidth(column), ui::twips(expected[column])) << column;

    window.MSFlexGrid1->setColumnWidth(3, ui::twips(1500));
    // Attaching a second account set moves the session's binding away while the window is open.
    // Closing must therefore use the workbook remembered from loading and not the session's
    // current one.
    spreadsheet::Workbook* other = &lanhe::testing::addAccountSet(books.application, {});
    const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
    ASSERT_TRUE(attached) << attached.message.toStdString();
    ASSERT_EQ(session.binding.accountWorkbook, other);

    window.Command9_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(mainPanelShown, 1);
    // All eight columns are written, not just the one changed by hand. Column 3 gets its new 1500,
    // and cells with a refused value now get the width really used, so C74 changes from 150 to
    // 1000. The same cells of the other workbook must stay empty.
    const int written[] = {1000, 600, 1500, 201, 9999, 2000, 3000, 2000};
    for (int column = 1; column <= 8; ++column) {
        EXPECT_EQ(info().cell(73 + column, 3).value(), CellValue::number(written[column - 1])) << column;
        EXPECT_TRUE(
            other->sheetNamed(QStringLiteral("账套基础信息表")).cell(73 + column, 3).value().isEmpty());
    }
}

// Adds the double-click on an account to the fixture. The tests select the target cell in the
// sheet first, since the write goes to the application's selection.
class PickerTest : public AccountBrowserTest {
  protected:
    // The double-click handler acts on the tree's current item, so the node is made current before
    // the call. The code must be one the tree shows.
    void pick(Form9098& window, const char* code) {
        window.TreeView1->setCurrentItem(window.nodeOfCode(QString::fromUtf8(code)));
        window.TreeView1_DblClick();
    }
};

// A successful pick writes the code as a number into D and the full name into E, then moves the
// selection to F of the same row. Because of that move a second pick cannot land in the same cell.
TEST_F(PickerTest, ALeafGoesIntoTheSelectedEmptyAccountCell) {
    bind();
    Form9098& window = open<Form9098>();
    vouchers().range(QStringLiteral("D8")).select();
    pick(window, "100202");
    EXPECT_EQ(vouchers().range(QStringLiteral("D8")).value(), CellValue::number(100202));
    EXPECT_EQ(vouchers().range(QStringLiteral("E8")).value().asText(), "银行存款-建设银行");
    const auto selection = books.application.selection();
    ASSERT_TRUE(selection.has_value());
    EXPECT_EQ(selection->addressText(false), "F8");
    EXPECT_TRUE(messages.texts().isEmpty());

    // The selection is in F now: a second double-click writes nothing and says why.
    pick(window, "1001");
    EXPECT_EQ(vouchers().range(QStringLiteral("D8")).value(), CellValue::number(100202));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("D 列")));
}

// The two refusals differ. D4 already holds 100202, and the message names the row and the code
// found there. 1002 has sub-accounts, so nothing is written and no message is added, although D9
// is empty: the count stays at one.
TEST_F(PickerTest, NothingIsWrittenOverAValueOrForAParent) {
    bind();
    Form9098& window = open<Form9098>();
    vouchers().range(QStringLiteral("D4")).select();
    pick(window, "1001");
    EXPECT_EQ(vouchers().range(QStringLiteral("D4")).value(), CellValue::number(100202));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("第 4 行 D 列已有科目代码“100202”")));

    vouchers().range(QStringLiteral("D9")).select();
    pick(window, "1002");
    EXPECT_TRUE(vouchers().range(QStringLiteral("D9")).value().isEmpty());
    EXPECT_EQ(messages.texts().size(), 1);
}

// The write itself, for the selections a double-click may meet.
TEST_F(PickerTest, TheWriteRefusesEverySelectionButAnEmptyAccountCellOfTheVoucherSheet) {
    bind();
    const struct {
        const char* sheet;
        const char* cell;
        const char* says;
    } cases[] = {
        {"凭证表", "D2", "D 列"},
        {"凭证表", "C8", "D 列"},
        {"科目设置表", "D8", "D 列"},
    };
    // Each case breaks one condition: the row in D2, the column in C8, the sheet in the last. D2
    // is refused although it shows no text, so being empty in column D is not enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        books.sheet(QString::fromUtf8(c.sheet)).range(QString::fromLatin1(c.cell)).select();
        // Attached again after each change of selection, so that session.binding is current when
        // the write checks it.
        ASSERT_TRUE(lanhe::AttachWorkbook(session));
        const auto refusal = pickAccountIntoVoucherSheet(session.binding, books.workbook, {"1001", true});
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.says)));
    }
    EXPECT_TRUE(vouchers().range(QStringLiteral("D2")).value().asText().isEmpty());
    EXPECT_TRUE(vouchers().range(QStringLiteral("C8")).value().isEmpty());

    vouchers().range(QStringLiteral("D8")).select();
    ASSERT_TRUE(lanhe::AttachWorkbook(session));
    // D8 is a valid target here, so the only cause of refusal is the workbook: the account list is
    // said to come from a workbook other than the bound one. The next call passes the right
    // workbook, but its flag is false, as for an account with sub-accounts, and is refused for
    // that.
    embedded::EmbeddedApplication elsewhere;
    spreadsheet::Workbook* other = elsewhere.addWorkbook();
    const auto refusal = pickAccountIntoVoucherSheet(session.binding, other, {"1001", true});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QStringLiteral("不是本科目列表读取的账套文件")));
    EXPECT_TRUE(pickAccountIntoVoucherSheet(session.binding, books.workbook, {"1002", false}).has_value());
    EXPECT_TRUE(vouchers().range(QStringLiteral("D8")).value().isEmpty());
}

TEST_F(PickerTest, TheTwinsHeightToggleAndItsWayBackFromTheLedgerView) {
    bind();
    Form9098& window = open<Form9098>();
    EXPECT_EQ(window.Command1->text(), "高 /低");
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_EQ(window.height(), ui::twips(9000));
    // Command1 switches the window between 9000 and 5000 twips in height. The tree shrinks with it
    // and keeps 945 twips free: 5000 less 945 is 4055.
    window.Command1_Click();
    EXPECT_EQ(window.height(), ui::twips(5000));
    EXPECT_EQ(window.TreeView1->height(), ui::twips(4055));
    window.Command1_Click();
    EXPECT_EQ(window.height(), ui::twips(9000));

    // In this window a second Command2 click leaves the ledger view, where Form9100 would change
    // the ledger mode. It also stays topmost while maximized, which Form9100 does not.
    window.Command2_Click();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(ui::isTopmost(&window));
    window.Command2_Click();
    EXPECT_EQ(window.Command2->text(), "明细账");
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.width(), ui::twips(6600));
}

TEST_F(AccountBrowserTest, ShiftingTheLedgerAreaInThePickerViewAndBackRestoresTheWindow) {
    bind();
    Form9100& window = open<Form9100>();
    // Taken before the shift, so that the way back is compared with the real geometry. The shift
    // takes 1200 twips off both the tree and the window, and a second click must return exactly
    // these values.
    const QRect picker = window.geometry();
    const int treeWidth = window.TreeView1->width();
    window.Command5_Click();
    EXPECT_EQ(window.Command5->text(), QStringLiteral("右移 ▶"));
    EXPECT_EQ(window.TreeView1->width(), treeWidth - ui::twips(1200));
    EXPECT_EQ(window.width(), picker.width() - ui::twips(1200));
    window.Command5_Click();
    EXPECT_EQ(window.Command5->text(), QStringLiteral("◀ 左移"));
    EXPECT_EQ(window.geometry(), picker);
    EXPECT_EQ(window.TreeView1->width(), treeWidth);

    // Closed shifted in the ledger view, the window opens again as designed, in the picker view.
    window.Command5_Click();
    // The first click opens the ledger view and the second changes it to the general ledger, so
    // the window closes with its shift, its mode and its maximized state all away from the design.
    // openPickerView() has to reset each of them, as the same window object is used again.
    window.Command2_Click();
    window.Command2_Click();
    EXPECT_EQ(window.Command2->text(), "总账");
    window.Command9_Click();
    window.openPickerView();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.Command5->text(), QStringLiteral("◀ 左移"));
    EXPECT_EQ(window.Command2->text(), "明细账");
    EXPECT_EQ(window.TreeView1->geometry(), ui::twipsRect(200, 200, 5015, 8055));
    EXPECT_EQ(window.MSFlexGrid1->x(), ui::twips(6360));
    EXPECT_TRUE(ui::isTopmost(&window));
}

}  // namespace
}  // namespace browsers::testing
