// The item picker: its list and search, the confirm, and what a per-account item ledger gets from it,
// including the cancelled run when it is closed without a choice.

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "app/panel/main_panel_form9000.h"
#include "books_fixture.h"
#include "ledgers/windows/aux_item_picker_form9410.h"

namespace lanhe {
namespace {

// Chosen for the searches below: two names share 部, "0103" has a leading zero that a number would
// lose, "Abc组" tests upper and lower case, and "01" occurs at different places in three of the
// codes.
const std::vector<ledgers::AuxItemChoice> Choices = {
    {"1001", "维修部"}, {"1002", "销售部"}, {"0103", "Abc组"}, {"2001", "通用项目"}};

QStringList entries(const Form9410& picker) {
    QStringList texts;
    for (int row = 0; row < picker.List1->count(); ++row)
        texts.push_back(picker.List1->item(row)->text());
    return texts;
}

// The search looks for the text anywhere in the code or name and respects case, so "abc" does not
// find "Abc组". Enter on an empty list must choose nothing.
TEST(Form9410Test, ListsTheChoicesAndTheSearchNarrowsThemExactly) {
    Form9410 picker(Choices);
    EXPECT_EQ(picker.windowTitle(), "请选择辅助核算项目明细");
    EXPECT_EQ(entries(picker),
              QStringList({"1001    维修部", "1002    销售部", "0103    Abc组", "2001    通用项目"}));
    picker.Text2->setText("部");
    EXPECT_EQ(entries(picker), QStringList({"1001    维修部", "1002    销售部"}));
    picker.Text2->setText("abc");
    EXPECT_TRUE(entries(picker).isEmpty());
    picker.Text2_KeyDown(Qt::Key_Return);
    EXPECT_FALSE(picker.chosenItem());
    // Each search starts again from the full list: after "abc" emptied it, "01" finds 1001, 0103
    // and 2001, but not 1002.
    picker.Text2->setText("01");
    EXPECT_EQ(entries(picker), QStringList({"1001    维修部", "0103    Abc组", "2001    通用项目"}));
}

TEST(Form9410Test, AConfirmWithoutASelectionNeitherClosesNorInventsAnItem) {
    Form9410 picker(Choices);
    picker.show();
    picker.Command1_Click();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.chosenItem());

    // Rows count from 0, so row 2 is the third choice, "0103".
    picker.List1->setCurrentRow(2);
    picker.Command1_Click();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // The code keeps its leading zero; the text is the code, a blank and the name.
    EXPECT_EQ(picker.chosenItem(), (workbook::AuxItemSelection{"0103", "0103 Abc组"}));
}

TEST(Form9410Test, EnterInTheSearchBoxPicksTheFirstMatch) {
    Form9410 picker(Choices);
    picker.Text2->setText("销售");
    // No row is selected by the test; Enter alone takes the one entry that "销售" leaves.
    picker.Text2_KeyDown(Qt::Key_Return);
    EXPECT_EQ(picker.chosenItem(), (workbook::AuxItemSelection{"1002", "1002 销售部"}));
}

// Runs `step` on the picker once its modal loop has started.
void whenPickerOpens(std::function<void(Form9410&)> step) {
    // The picker blocks its caller in a modal loop, so the step is queued beforehand and runs once
    // that loop handles events. It is captured by value because this function has returned by
    // then.
    QTimer::singleShot(0, [step] {
        auto* picker = qobject_cast<Form9410*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        step(*picker);
    });
}

TEST(Form9410Test, TheLedgersPickerReturnsTheChoiceOrCancelsTheRun) {
    const ledgers::AuxItemPicker pick = auxItemPickerOver(nullptr);
    whenPickerOpens([](Form9410& picker) {
        picker.List1->setCurrentRow(1);
        picker.Command1_Click();
    });
    EXPECT_EQ(pick(Choices, 1), (workbook::AuxItemSelection{"1002", "1002 销售部"}));

    whenPickerOpens([](Form9410& picker) { picker.close(); });
    // Closing without a choice is reported by an exception, not by an empty selection, so the
    // caller's whole run ends there.
    EXPECT_THROW(pick(Choices, 1), AuxItemPickCancelled);
}

// Adds nothing to BooksTest; it only gives the test below a suite name of its own.
class CancelledRunTest : public books_testing::BooksTest {};

TEST_F(CancelledRunTest, ACancelledPickEndsTheListRunQuietlyAndUsesUpTheHotkeyRequest) {
    openBooks();
    int runs = 0;
    actions.provide(PanelAction::LedgerBuilder, [&runs] {
        ++runs;
        // Stands in for a ledger builder whose picker was closed. List1_Click must catch this and
        // show no message.
        throw AuxItemPickCancelled{};
    });
    // An engaged but default request is enough: the test checks that it is cleared even though the
    // run ended in an exception.
    panel().hotkeyLedger = HotkeyLedger{};
    panel().List1_Click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panel().hotkeyLedger);
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
}  // namespace lanhe
