// The ledger dialogs of the books tab driven offscreen: the year range Form9060, the format Form9070 and
// the auxiliary option Form9400. Each opens on the values in force without changing any setting, and
// stores every choice at once.

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include "books_fixture.h"
#include "ledgers/windows/aux_ledger_option_form9400.h"
#include "ledgers/windows/books_tab_captions.h"
#include "ledgers/windows/ledger_format_form9070.h"
#include "ledgers/windows/ledger_years_form9060.h"

namespace lanhe {
namespace {

using books_testing::AllAccounts;
using books_testing::AllItems;
using books_testing::entry;
using books_testing::UsedAccountEntries;
using spreadsheet::CellValue;
using workbook::AuxLedgerMode;
using workbook::LedgerFormat;
using workbook::MultiColumnSide;

// Opens the dialogs through the panel's own labels and works their controls directly. A click on a
// label opens its dialog and a second click closes it, so a test that leaves one open changes what
// the next click does.
class LedgerDialogsTest : public books_testing::BooksTest {
  protected:
    template <typename Dialog>
    Dialog* openDialog(const char* name) {
        // Finds the dialog by object name among the panel's children. The result is null when
        // there is none, so the tests use the same call to prove that a dialog has gone.
        return panel().findChild<Dialog*>(QString::fromLatin1(name));
    }

    QStringList years(QListWidget* list) {
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries.push_back(list->item(row)->text());
        return entries;
    }

    // Puts the panel into the combined item mode without Form9400, so the tests of the other
    // dialogs do not depend on that one.
    void showItems() {
        panel().Label59->setText(CombinedAuxLedgerCaption);
        session.ledgerOptions.auxMode = AuxLedgerMode::CombinedAuxLedger;
        panel().listAuxItems();
    }
};

TEST_F(LedgerDialogsTest, TheYearDialogOpensOnTheYearsInForceAndStoresEveryChoice) {
    // Only two voucher lines, so A8 is empty: the choice is stored all the same.
    spreadsheet::Workbook& workbook = openBooks();
    panel().Label7_Click();
    panel().Label49_Click();
    auto* dialog = openDialog<Form9060>("Form9060");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The flag is false here because no account tree window exists; the next test has one and
    // expects true.
    EXPECT_FALSE(dialog->dk9100);
    EXPECT_EQ(years(dialog->List1), QStringList({"2021", "2022", "2023"}));
    EXPECT_EQ(years(dialog->List2), years(dialog->List1));
    EXPECT_EQ(dialog->List1->currentItem()->text(), "2021");
    EXPECT_EQ(dialog->List2->currentItem()->text(), "2023");
    EXPECT_TRUE(infoCell(workbook, "C33").isEmpty()) << "opening changes no setting";
    EXPECT_TRUE(infoCell(workbook, "C34").isEmpty());

    // Row 2 is 2023. The end is 2023 already, so the range becomes the single year 2023, and both
    // cells are written although only the start was chosen.
    dialog->List1->setCurrentRow(2);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(session.ledgerOptions.years, (workbook::LedgerYearRange{2023, 2023}));
    EXPECT_EQ(dialog->List2->currentItem()->text(), "2023");
    EXPECT_EQ(infoCell(workbook, "C33"), CellValue::number(2023));
    EXPECT_EQ(infoCell(workbook, "C34"), CellValue::number(2023));
    EXPECT_EQ(panel().Label49->text(), "年度： 2023");

    // The chosen end 2021 lies before the start 2023, so the start is pulled down with it: the
    // range stays in order and becomes 2021 to 2021.
    dialog->List2->setCurrentRow(0);
    EXPECT_EQ(session.ledgerOptions.years, (workbook::LedgerYearRange{2021, 2021}));
    EXPECT_EQ(dialog->List1->currentItem()->text(), "2021");
    EXPECT_EQ(infoCell(workbook, "C33"), CellValue::number(2021));

    // An end after the start leaves the start alone: 2021 stays and the range grows to 2022.
    dialog->List2->setCurrentRow(1);
    EXPECT_EQ(panel().Label49->text(), "年度： 2021-2022");
    EXPECT_EQ(infoCell(workbook, "C34"), CellValue::number(2022));

    // A second click on the label closes the dialog; the choices stay.
    panel().Label49_Click();
    // Pending events run before the lookup, as the dialog's removal need not be complete when the
    // click returns.
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog<Form9060>("Form9060"), nullptr);
    EXPECT_EQ(session.ledgerOptions.years, (workbook::LedgerYearRange{2021, 2022}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(LedgerDialogsTest, ALoadedAccountTreeWindowGetsTheYearCaptionToo) {
    openBooks();
    panel().Label7_Click();
    QWidget tree;
    // The window is recognised by its title and the label in it by its object name, so both must
    // match exactly. The window is never shown; it is enough that it exists.
    tree.setWindowTitle(AccountTreeWindowCaption);
    auto* treeLabel = new QLabel(&tree);
    treeLabel->setObjectName("Label49");
    treeLabel->move(ui::twips(2400, 100));

    panel().Label49_Click();
    auto* dialog = openDialog<Form9060>("Form9060");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->dk9100);
    EXPECT_EQ(dialog->pos(), QPoint(ui::twips(2400), ui::twips(1280)));
    // Row 1 sets the start to 2022 while the end stays 2023, and both labels must follow the one
    // choice.
    dialog->List1->setCurrentRow(1);
    EXPECT_EQ(treeLabel->text(), "年度： 2022-2023");
    EXPECT_EQ(panel().Label49->text(), "年度： 2022-2023");
    // Closes the dialog while the tree still exists; the tree is a local and goes at the end of
    // the test.
    dialog->Command1_Click();
}

TEST_F(LedgerDialogsTest, TheFormatDialogOpensOnTheFormatAndSideInForce) {
    spreadsheet::Workbook& workbook = openBooks();
    panel().Label7_Click();
    panel().Label50_Click();
    auto* dialog = openDialog<Form9070>("Form9070");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Option1->isChecked());
    EXPECT_TRUE(infoCell(workbook, "C35").isEmpty()) << "opening changes no setting";
    dialog->Command1_Click();
    // Lets the first dialog go, so that the lookup further down finds the one opened second.
    QCoreApplication::processEvents();

    // Set straight in the session, so the dialog can only show these values if it reads them on
    // opening.
    session.ledgerOptions.format = LedgerFormat::MultiColumn;
    session.ledgerOptions.side = MultiColumnSide::CreditDetailOnly;
    showItems();
    panel().Label50_Click();
    dialog = openDialog<Form9070>("Form9070");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Option4->isChecked());
    EXPECT_TRUE(dialog->Option6->isChecked());
    // Choosing the multi-column format by hand resets the side to debit and drops the item list.
    // Ticking the buttons while the dialog opens must not set off that code, so side, mode and
    // list are all checked.
    EXPECT_EQ(session.ledgerOptions.side, MultiColumnSide::CreditDetailOnly);
    EXPECT_EQ(session.ledgerOptions.auxMode, AuxLedgerMode::CombinedAuxLedger);
    EXPECT_EQ(panel().List1->count(), AllItems.size());
    dialog->Command1_Click();
}

TEST_F(LedgerDialogsTest, FormatChoicesStoreC35AndLeaveTheItemListWhereTheyMust) {
    struct Case {
        const char* name;
        // A pointer to a member, so that each row of the table can name the radio button it ticks.
        QRadioButton* Form9070::*option;
        LedgerFormat format;
        QString caption;
        // Only the quantity format forces the detail ledger; the other three keep the general
        // type.
        QString typeAfter;  // from the general ledger
        QString activeSheet;
        // The three-column format is the only one that keeps the item list. The others return to
        // all accounts, even though C38 is 1 here.
        bool leavesItems;
    };
    const std::vector<Case> cases = {
        {"three-column", &Form9070::Option1, LedgerFormat::ThreeColumn, "格式： 三栏式", GeneralLedgerCaption,
         "明细账", false},
        {"quantity", &Form9070::Option2, LedgerFormat::QuantityAmount, "格式： 数量金额式",
         DetailLedgerCaption, "数量金额明细账", true},
        {"foreign", &Form9070::Option3, LedgerFormat::ForeignCurrency, "格式： 外币金额式",
         GeneralLedgerCaption, "凭证表", true},
        {"multi-column", &Form9070::Option4, LedgerFormat::MultiColumn, "格式： 多栏式", GeneralLedgerCaption,
         "凭证表", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spreadsheet::Workbook& workbook =
            openBooks({{"C35", CellValue::number(3)}, {"C38", CellValue::number(1)}});
        panel().Label7_Click();
        // Start from a format the case does not choose, so the choice runs.
        session.ledgerOptions.format = c.format == LedgerFormat::QuantityAmount
                                           ? LedgerFormat::ForeignCurrency
                                           : LedgerFormat::QuantityAmount;
        panel().Label52->setText(GeneralLedgerCaption);
        showItems();
        // Puts a neutral sheet in front, so the check below shows which formats bring up a ledger
        // sheet and which leave the active one alone.
        workbook.findSheet("凭证表")->activate();
        panel().Label50_Click();
        auto* dialog = openDialog<Form9070>("Form9070");
        ASSERT_NE(dialog, nullptr);

        (dialog->*c.option)->setChecked(true);
        EXPECT_EQ(session.ledgerOptions.format, c.format);
        // The cell holds the enumerator's own number, so renumbering LedgerFormat would change the
        // meaning of stored account sets.
        EXPECT_EQ(infoCell(workbook, "C35"), CellValue::number(static_cast<int>(c.format)));
        EXPECT_EQ(panel().Label50->text(), c.caption);
        EXPECT_EQ(panel().Label52->text(), c.typeAfter);
        EXPECT_EQ(workbook.activeSheet()->name(), c.activeSheet);
        EXPECT_EQ(listEntries(), c.leavesItems ? AllAccounts : AllItems);
        EXPECT_EQ(panel().Label59->text(), c.leavesItems ? NoAuxLedgerCaption : CombinedAuxLedgerCaption);
        EXPECT_EQ(session.ledgerOptions.auxMode,
                  c.leavesItems ? AuxLedgerMode::NoAuxLedger : AuxLedgerMode::CombinedAuxLedger);
        // A dialog left open would be closed, not opened, by the next case's click on Label50.
        dialog->Command1_Click();
    }
}

TEST_F(LedgerDialogsTest, ASideTakesEffectOnlyAfterTheMultiColumnFormat) {
    openBooks();
    panel().Label7_Click();
    panel().Label50_Click();
    auto* dialog = openDialog<Form9070>("Form9070");
    ASSERT_NE(dialog, nullptr);
    // A side ticked while the format is still three-column does not last: choosing Option4 next
    // sets the debit side and ticks Option5.
    dialog->Option6->setChecked(true);
    dialog->Option4->setChecked(true);
    EXPECT_EQ(session.ledgerOptions.side, MultiColumnSide::DebitDetailOnly);
    EXPECT_TRUE(dialog->Option5->isChecked());
    // With the multi-column format in force the side is stored at once and the format stays as it
    // is.
    dialog->Option7->setChecked(true);
    EXPECT_EQ(session.ledgerOptions.side, MultiColumnSide::BothSidesCreditNegative);
    EXPECT_EQ(session.ledgerOptions.format, LedgerFormat::MultiColumn);
    panel().Label50_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog<Form9070>("Form9070"), nullptr);
}

// Starts from the quantity format, the general type and the used-accounts filter, so each setting
// that the combined mode forces differs beforehand.
TEST_F(LedgerDialogsTest, TheCombinedOptionListsEveryItemAndSetsTheThreeColumnDetailLedger) {
    spreadsheet::Workbook& workbook =
        openBooks({{"C35", CellValue::number(2)}, {"C38", CellValue::number(1)}});
    panel().Label7_Click();
    panel().Label52->setText(GeneralLedgerCaption);
    panel().Label59_Click();
    auto* dialog = openDialog<Form9400>("Form9400");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Option1->isChecked());

    dialog->Option3->setChecked(true);
    // Ticking the option already changes the session mode; the list, the captions and the format
    // are checked only after Command1_Click confirms it.
    EXPECT_EQ(session.ledgerOptions.auxMode, AuxLedgerMode::CombinedAuxLedger);
    dialog->Command1_Click();
    EXPECT_EQ(listEntries(), AllItems);
    EXPECT_EQ(panel().Label59->text(), CombinedAuxLedgerCaption);
    EXPECT_EQ(session.ledgerOptions.format, LedgerFormat::ThreeColumn);
    EXPECT_EQ(infoCell(workbook, "C35"), CellValue::number(1));
    EXPECT_EQ(panel().Label50->text(), "格式： 三栏式");
    EXPECT_EQ(panel().Label52->text(), DetailLedgerCaption);
    EXPECT_EQ(workbook.activeSheet()->name(), "明细账");
    // Label7_Click brought this sheet up for C35 at 2, so the change to three columns has to hide
    // it again.
    EXPECT_EQ(workbook.findSheet("数量金额明细账")->visibility(), spreadsheet::SheetVisibility::Hidden);

    // Confirming the combined option again leaves a narrowed list as it is.
    panel().Text8->setText("张");
    panel().Text8_Change();
    panel().Label59_Click();
    openDialog<Form9400>("Form9400")->Command1_Click();
    EXPECT_EQ(listEntries(), QStringList({entry("2001", "张三")}));

    // Back to no item ledgers: the accounts return under the used/all choice, and nothing else changes.
    workbook.findSheet("账套基础信息表")->range("C35").setValue(CellValue::number(4));
    panel().Label59_Click();
    dialog = openDialog<Form9400>("Form9400");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Option3->isChecked());
    dialog->Option1->setChecked(true);
    dialog->Command1_Click();
    // C38 is still 1, so the used accounts return here, unlike the switch to the general ledger,
    // which lists all of them.
    EXPECT_EQ(listEntries(), UsedAccountEntries);
    EXPECT_EQ(panel().Label64->text(), UsedAccountsOnlyCaption);
    EXPECT_EQ(panel().Label59->text(), NoAuxLedgerCaption);
    EXPECT_EQ(infoCell(workbook, "C35"), CellValue::number(4));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// Unlike the combined option, this one leaves the format and C35 at 3 and keeps accounts in the
// list. It shares only the return from the general to the detail type.
TEST_F(LedgerDialogsTest, ThePerAccountOptionKeepsTheFormatAndResetsTheType) {
    spreadsheet::Workbook& workbook = openBooks({{"C35", CellValue::number(3)}});
    panel().Label7_Click();
    panel().Label52->setText(GeneralLedgerCaption);
    panel().Label59_Click();
    auto* dialog = openDialog<Form9400>("Form9400");
    ASSERT_NE(dialog, nullptr);
    dialog->Option2->setChecked(true);
    dialog->Command1_Click();
    EXPECT_EQ(panel().Label59->text(), PerAccountAuxLedgerCaption);
    EXPECT_EQ(panel().Label52->text(), DetailLedgerCaption);
    EXPECT_EQ(session.ledgerOptions.format, LedgerFormat::ForeignCurrency);
    EXPECT_EQ(infoCell(workbook, "C35"), CellValue::number(3));
    EXPECT_EQ(listEntries(), AllAccounts);
}

TEST_F(LedgerDialogsTest, ClosingTheOptionDialogWithoutConfirmKeepsTheModeThePanelShows) {
    openBooks();
    panel().Label7_Click();
    panel().Label59_Click();
    auto* dialog = openDialog<Form9400>("Form9400");
    ASSERT_NE(dialog, nullptr);
    dialog->Option3->setChecked(true);
    // The mode in the session is provisional until Command1_Click. Closing through the label
    // instead must bring it back to what Label59 shows, or the session would be in item mode while
    // the list still holds accounts.
    EXPECT_EQ(session.ledgerOptions.auxMode, AuxLedgerMode::CombinedAuxLedger);
    panel().Label59_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog<Form9400>("Form9400"), nullptr);
    EXPECT_EQ(session.ledgerOptions.auxMode, AuxLedgerMode::NoAuxLedger);
    EXPECT_EQ(panel().Label59->text(), NoAuxLedgerCaption);
    EXPECT_EQ(listEntries(), AllAccounts);
}

}  // namespace
}  // namespace lanhe
