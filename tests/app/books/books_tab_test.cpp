// The books tab: what Label7_Click reads from the info sheet and shows, the account list it fills, and the
// tab's commands (used/all, ledger type, stretch, search).

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include "books_fixture.h"
#include "ledgers/ledger_options.h"
#include "ledgers/windows/books_tab_captions.h"

namespace lanhe {
namespace {

using books_testing::AllAccounts;
using books_testing::AllItems;
using books_testing::entry;
using books_testing::UsedAccountEntries;
using spreadsheet::CellValue;

// Adds nothing to BooksTest beyond a suite name of its own. Most tests follow one path: openBooks
// writes cells into the info sheet, Label7_Click reads them, and the checks compare the panel's
// labels, session.ledgerOptions and the list entries. A change of one of these three without the
// others should fail here.
class BooksTabTest : public books_testing::BooksTest {};

// Each end of the range is settled separately: a filled cell wins, and an empty one takes the
// first or last voucher year, here 2021 and 2023. So 2020 in C33 with an empty C34 gives
// 2020-2023. Equal ends shrink to a single year in the caption.
TEST_F(BooksTabTest, TheYearCaptionFollowsC33AndC34OrTheVoucherYears) {
    struct Case {
        const char* name;
        // {} in the table below is a default CellValue and stands for an empty cell.
        CellValue c33, c34;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"one year", CellValue::number(2021), CellValue::number(2021), "年度： 2021"},
        {"a range", CellValue::number(2020), CellValue::number(2022), "年度： 2020-2022"},
        {"empty cells follow the vouchers", {}, {}, "年度： 2021-2023"},
        // An empty end follows the last voucher year rather than giving year 0.
        {"an empty end", CellValue::number(2020), {}, "年度： 2020-2023"},
        {"a text year", CellValue::text("2022"), {}, "年度： 2022-2023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openBooks({{"C33", c.c33}, {"C34", c.c34}});
        panel().Label7_Click();
        EXPECT_EQ(panel().Label49->text(), c.caption);
        // Rebuilding the caption from the stored range proves that the session agrees with the
        // label; a correct label alone could hide a wrong range.
        EXPECT_EQ(ledgers::ledgerYearCaption(session.ledgerOptions.years), c.caption);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    }
}

// C35 takes 1 to 4, as number or text. An empty cell and an out-of-range 7 both fall back to the
// three-column format. Only the three-column and quantity formats bring a ledger sheet to the
// front; with 3 and 4 the active sheet is the voucher sheet.
TEST_F(BooksTabTest, TheFormatCaptionFollowsC35AndBringsItsLedgerSheetToTheFront) {
    struct Case {
        const char* name;
        CellValue c35;
        workbook::LedgerFormat format;
        QString caption;
        QString activeSheet;
    };
    using workbook::LedgerFormat;
    const std::vector<Case> cases = {
        {"three-column", CellValue::number(1), LedgerFormat::ThreeColumn, "格式： 三栏式", "明细账"},
        {"quantity as text", CellValue::text("2"), LedgerFormat::QuantityAmount, "格式： 数量金额式",
         "数量金额明细账"},
        {"foreign currency", CellValue::number(3), LedgerFormat::ForeignCurrency, "格式： 外币金额式",
         "凭证表"},
        {"multi-column", CellValue::number(4), LedgerFormat::MultiColumn, "格式： 多栏式", "凭证表"},
        {"empty", {}, LedgerFormat::ThreeColumn, "格式： 三栏式", "明细账"},
        {"out of range", CellValue::number(7), LedgerFormat::ThreeColumn, "格式： 三栏式", "明细账"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spreadsheet::Workbook& workbook = openBooks({{"C35", c.c35}});
        // Starts from a side that the click does not choose, so that a reset to the debit side can
        // be seen.
        session.ledgerOptions.side = workbook::MultiColumnSide::CreditDetailOnly;
        panel().Label7_Click();
        EXPECT_EQ(panel().Label50->text(), c.caption);
        EXPECT_EQ(session.ledgerOptions.format, c.format);
        EXPECT_EQ(workbook.activeSheet()->name(), c.activeSheet);
        EXPECT_EQ(workbook.activeSheet()->visibility(), spreadsheet::SheetVisibility::Visible);
        // Compares two truth values: the side must be DebitDetailOnly for the multi-column format
        // and must not be for the others. With C35 at 4 both are true, with C35 at 1 both are
        // false.
        EXPECT_EQ(session.ledgerOptions.side == workbook::MultiColumnSide::DebitDetailOnly,
                  c.format == LedgerFormat::MultiColumn);
    }
}

// Only the value 1, as number or text, limits the list to used accounts. Empty, 0 and 2 all mean
// every account, so the cell is not a plain zero/non-zero flag.
TEST_F(BooksTabTest, C38ChoosesUsedOrAllAccountsAndItsCaption) {
    struct Case {
        const char* name;
        CellValue c38;
        bool usedOnly;
    };
    const std::vector<Case> cases = {{"number 1", CellValue::number(1), true},
                                     {"text 1", CellValue::text("1"), true},
                                     {"empty", {}, false},
                                     {"zero", CellValue::number(0), false},
                                     {"other number", CellValue::number(2), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openBooks({{"C38", c.c38}});
        panel().Label7_Click();
        EXPECT_EQ(session.ledgerOptions.usedAccountsOnly, c.usedOnly);
        EXPECT_EQ(listEntries(), c.usedOnly ? UsedAccountEntries : AllAccounts);
        EXPECT_EQ(panel().Label64->text(), c.usedOnly ? UsedAccountsOnlyCaption : AllAccountsCaption);
    }
}

// Rows 3 and 4 get a text and a zero as account codes. Exactly one message is expected, naming row
// 3, and the fill must go on past both rows.
TEST_F(BooksTabTest, ABadVoucherCodeIsNamedAndTheListIsStillFilledWithTheLinesBelowIt) {
    spreadsheet::Workbook& workbook = openBooks({{"C38", CellValue::number(1)}}, 6);
    spreadsheet::Worksheet& vouchers = *workbook.findSheet("凭证表");
    vouchers.cell(3, 4).setValue(CellValue::text("现金"));
    vouchers.cell(4, 4).setValue(CellValue::number(0));
    // Booked after the last binding: the tab measures the sheet again.
    vouchers.cell(7, 1).setValue(panel_testing::dateCell(2023, 7, 1));
    // This code has to reach the list, which shows that the scan passed the bad rows and went
    // beyond row 6, the last row given to openBooks.
    vouchers.cell(7, 4).setValue(CellValue::number(1001));
    panel().Label7_Click();
    // A fatal check, because front() on an empty list is undefined.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts().front(),
              "   错误提示：发现凭证表 第 3 行，第四列，科目代码位置，录入数据有错，"
              "可能非数值或有其他错误，请检查后重新录入。");
    EXPECT_EQ(listEntries(), QStringList({entry("1001", "库存现金"), "1403    ≡    原材料"}));
    EXPECT_EQ(session.binding.voucherLastRow, 7);
}

// Tests both sides of the limit: with a last voucher row of 299 the hint is shown, with 300 it is
// hidden.
TEST_F(BooksTabTest, TheFirstUseHintShowsBelowThreeHundredVoucherRows) {
    openBooks({}, 299);
    panel().Label7_Click();
    // isHidden reads the widget's own flag, so the check does not depend on the panel being on
    // screen, as isVisible would.
    EXPECT_FALSE(panel().Label79->isHidden());
    EXPECT_FALSE(panel().Line13->isHidden());
    EXPECT_EQ(panel().Label79->pos(), ui::twips(7100, 1060));

    panel().Label2_Click();
    openBooks({}, 300);
    panel().Label7_Click();
    EXPECT_TRUE(panel().Label79->isHidden());
    EXPECT_TRUE(panel().Line10->isHidden());
}

TEST_F(BooksTabTest, EnteringTheTabBringsAccountsBackAfterItemsAndIsRepeatable) {
    openBooks();
    panel().Label7_Click();
    // The combined mode is put together by hand from three separate things: the label text, the
    // session mode and the filled list. Entering the tab has to reset all three.
    panel().Label59->setText(CombinedAuxLedgerCaption);
    session.ledgerOptions.auxMode = workbook::AuxLedgerMode::CombinedAuxLedger;
    panel().listAuxItems();
    // Without this check, finding accounts later would not prove that the items had been replaced.
    ASSERT_EQ(listEntries(), AllItems);

    // The first pass leaves the item mode; the second starts from the state already reset and must
    // end the same. Inside the loop the counter hides the entry() helper.
    for (int entry = 0; entry < 2; ++entry) {
        panel().Label7_Click();
        EXPECT_EQ(listEntries(), AllAccounts);
        EXPECT_EQ(panel().Label59->text(), NoAuxLedgerCaption);
        EXPECT_EQ(session.ledgerOptions.auxMode, workbook::AuxLedgerMode::NoAuxLedger);
        EXPECT_EQ(panel().Label49->text(), "年度： 2021-2023");
    }
}

// C38 starts empty, which means all accounts. The first click writes the number 1; the second
// empties the cell instead of writing 0.
TEST_F(BooksTabTest, TheUsedAccountsToggleStoresC38AndRebuildsTheList) {
    spreadsheet::Workbook& workbook = openBooks();
    panel().Label7_Click();
    panel().Label64_Click();
    EXPECT_EQ(infoCell(workbook, "C38"), CellValue::number(1));
    EXPECT_EQ(listEntries(), UsedAccountEntries);
    EXPECT_EQ(panel().Label64->text(), UsedAccountsOnlyCaption);

    panel().Label64_Click();
    EXPECT_TRUE(infoCell(workbook, "C38").asText().isEmpty());
    EXPECT_EQ(listEntries(), AllAccounts);
    EXPECT_EQ(panel().Label64->text(), AllAccountsCaption);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// Starts from the quantity format, the used-accounts filter and an item list, so the switch to the
// general ledger has something to undo in each of them.
TEST_F(BooksTabTest, TheLedgerTypeToggleGoesToTheThreeColumnGeneralLedgerAndBack) {
    spreadsheet::Workbook& workbook =
        openBooks({{"C35", CellValue::number(2)}, {"C38", CellValue::number(1)}});
    panel().Label7_Click();
    panel().Label59->setText(CombinedAuxLedgerCaption);
    session.ledgerOptions.auxMode = workbook::AuxLedgerMode::CombinedAuxLedger;
    panel().listAuxItems();

    panel().Label52_Click();
    EXPECT_EQ(panel().Label52->text(), GeneralLedgerCaption);
    EXPECT_EQ(session.ledgerOptions.type, workbook::LedgerType::General);
    EXPECT_EQ(panel().Label50->text(), "格式： 三栏式");
    EXPECT_EQ(infoCell(workbook, "C35"), CellValue::number(1));
    EXPECT_EQ(workbook.activeSheet()->name(), "明细账");
    EXPECT_EQ(session.ledgerOptions.auxMode, workbook::AuxLedgerMode::NoAuxLedger);
    EXPECT_EQ(panel().Label59->text(), NoAuxLedgerCaption);
    // Items give way to every account, used or not.
    EXPECT_EQ(listEntries(), AllAccounts);
    // The label still says used accounts only while the list holds all of them: the switch
    // replaces the item list but does not change the used/all choice.
    EXPECT_EQ(panel().Label64->text(), UsedAccountsOnlyCaption);

    panel().Label52_Click();
    EXPECT_EQ(panel().Label52->text(), DetailLedgerCaption);
    EXPECT_EQ(session.ledgerOptions.type, workbook::LedgerType::Detail);
    // Going back restores the type only. The quantity format from the start (C35 at 2) does not
    // return.
    EXPECT_EQ(session.ledgerOptions.format, workbook::LedgerFormat::ThreeColumn);
}

// Counterpart of the test above: a list that holds accounts is not refilled, so the used-accounts
// filter set by Label64_Click survives while the auxiliary caption is still reset.
TEST_F(BooksTabTest, TheGeneralLedgerLeavesAPerAccountListAlone) {
    openBooks();
    panel().Label7_Click();
    panel().Label59->setText(PerAccountAuxLedgerCaption);
    panel().Label64_Click();
    panel().Label52_Click();
    EXPECT_EQ(listEntries(), UsedAccountEntries);
    EXPECT_EQ(panel().Label59->text(), NoAuxLedgerCaption);
}

TEST_F(BooksTabTest, StretchThenShrinkPutsThePanelAndTheListBack) {
    openBooks();
    panel().Label7_Click();
    panel().move(ui::twips(600, 1500));
    const int screenTwips = ui::toTwips(panel().screen()->geometry().height());
    // Growth of the panel from its normal 4850 twips to the screen height less 2000. On a screen
    // of 12000 twips the panel becomes 10000 high and grows by 5150, so List1 gets 2760 + 5150 =
    // 7910 and Label64 moves to 3820 + 5150 - 80 = 8890.
    const int stretch = screenTwips - 4850 - 2000;

    panel().Label39_Click();
    EXPECT_EQ(panel().height(), ui::twips(screenTwips - 2000));
    EXPECT_EQ(panel().y(), ui::twips(300));
    EXPECT_EQ(panel().List1->height(), ui::twips(2760 + stretch));
    EXPECT_EQ(panel().Label64->y(), ui::twips(3820 + stretch - 80));
    // The top from before the stretch, in twips; the second click returns the panel to this same
    // figure.
    EXPECT_EQ(panel().t29, 1500);

    panel().Label39_Click();
    EXPECT_EQ(panel().height(), ui::twips(4850));
    EXPECT_EQ(panel().y(), ui::twips(1500));
    EXPECT_EQ(panel().List1->height(), ui::twips(2760));
    // After shrinking, the three links share one fixed top of 3880. The casts give the braced list
    // a single element type.
    for (QWidget* link : {static_cast<QWidget*>(panel().Label39), static_cast<QWidget*>(panel().Label64),
                          static_cast<QWidget*>(panel().Label69)}) {
        EXPECT_EQ(link->y(), ui::twips(3880));
    }
}

TEST_F(BooksTabTest, TheSearchNarrowsTheListAndEnterOpensTheFirstMatch) {
    openBooks({{"C38", CellValue::number(1)}});
    QStringList opened;
    // Stands in for the real ledger builder and only records the current entry, so Enter must
    // select the match before it runs the action. It captures a local by reference and must not
    // run after this test.
    actions.provide(PanelAction::LedgerBuilder,
                    [this, &opened] { opened.push_back(panel().List1->currentItem()->text()); });
    panel().Label7_Click();

    panel().Text8->setText("1");
    panel().Text8_Change();
    EXPECT_EQ(listEntries(), AllAccounts) << "the search ignores the used-accounts filter";
    panel().Text8->setText("公司");
    panel().Text8_Change();
    EXPECT_EQ(listEntries(), QStringList({entry("112201", "甲公司"), entry("112202", "乙公司")}));
    panel().Text8_KeyDown(Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({entry("112201", "甲公司")}));

    panel().Text8->setText("无此科目");
    panel().Text8_Change();
    panel().Text8_KeyDown(Qt::Key_Return);
    // With no match Enter must open nothing, so the count stays at the one earlier call.
    EXPECT_EQ(opened.size(), 1);

    // In the combined mode the search looks through the items.
    session.ledgerOptions.auxMode = workbook::AuxLedgerMode::CombinedAuxLedger;
    // The text may match anywhere in an entry, not only at its start: 101 and 2001 end in 01, and
    // 0102 begins with it.
    panel().Text8->setText("01");
    panel().Text8_Change();
    EXPECT_EQ(listEntries(),
              QStringList({entry("101", "维修部"), entry("2001", "张三"), entry("0102", "销售部")}));
    panel().Text8->clear();
    panel().Text8_Change();
    EXPECT_EQ(listEntries(), AllItems);
}

TEST_F(BooksTabTest, AClickOnTheSearchFrameMovesTheFocusIntoTheBox) {
    openBooks();
    // A widget has the keyboard focus only inside the active window, so the panel is shown and
    // activated before the event is sent.
    panel().show();
    panel().Label7_Click();
    QApplication::setActiveWindow(&panel());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), panel().Text7->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the focus can be checked on the next line. Only a release is
    // sent, without a press before it.
    QCoreApplication::sendEvent(panel().Text7, &release);
    EXPECT_TRUE(panel().Text8->hasFocus());
}

}  // namespace
}  // namespace lanhe
