// The floating window's hotkeys as the program wires them: on the trial-balance sheet F7, F10 and M build
// the ledger of the account in K1 (and the item in L1 and M1) and clear those cells afterwards.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/spreadsheet/dates.h"
#include "platform/ui/message_box.h"
#include "support/account_set_builder.h"
#include "templates/sheets/ledger_templates.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;

// Makes a date cell from a calendar date. The result of serialFromDate is dereferenced unchecked,
// so pass only dates that have a serial number.
CellValue date(int year, int month, int day) {
    return CellValue::date(*spreadsheet::serialFromDate(QDate(year, month, day)));
}

// Every text of the sheet's first rows, joined, to find the title's account and item.
QString headerTexts(spreadsheet::Worksheet& sheet) {
    QStringList texts;
    // Reads A1 to J5, fifty cells. The separator between them keeps the end of one cell and the
    // start of the next from forming a false match.
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 10; ++column)
            texts << sheet.cell(row, column).value().asText();
    }
    return texts.join(QLatin1Char('|'));
}

// Runs the whole program on a small account set in a temporary folder, so a key press or a list
// click goes through the real wiring to a finished ledger sheet. The constructor builds the
// workbook and starts the program; the tests then work on the sheets through the workbook pointer.
class HotkeyLedgerTest : public ::testing::Test {
  protected:
    HotkeyLedgerTest()
        : program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path()) {
        testing::AccountSetLayout layout;
        layout.dates = {{3, date(2024, 1, 5)}, {4, date(2024, 2, 1)}};
        // Two vouchers: row 3 books 100 on account 1001 without an item, row 4 books 50 on 1122
        // with item 101 in M4. The second is what the item tests find again.
        layout.voucherCells = {
            {"B3", CellValue::text("记-1")}, {"C3", CellValue::text("提现")}, {"D3", CellValue::number(1001)},
            {"F3", CellValue::number(100)},  {"B4", CellValue::text("记-2")}, {"C4", CellValue::text("修理")},
            {"D4", CellValue::number(1122)}, {"F4", CellValue::number(50)},   {"M4", CellValue::number(101)},
        };
        layout.otherSheets = {{"科目设置表", spreadsheet::SheetVisibility::Visible},
                              {"项目核算表", spreadsheet::SheetVisibility::Visible},
                              {"科目余额表", spreadsheet::SheetVisibility::Visible},
                              {"科目余额表02", spreadsheet::SheetVisibility::Visible},
                              {"明细账模板", spreadsheet::SheetVisibility::Hidden}};
        workbook = &testing::addAccountSet(program.embeddedApplication(), layout);
        spreadsheet::Worksheet& chart = workbook->sheetNamed("科目设置表");
        chart.range("A3").setValue(CellValue::number(1001));
        chart.range("C3").setValue(CellValue::text("库存现金"));
        chart.range("E3").setValue(CellValue::text("借"));
        chart.range("A4").setValue(CellValue::number(1122));
        chart.range("C4").setValue(CellValue::text("应收账款"));
        chart.range("E4").setValue(CellValue::text("借"));
        chart.range("G4").setValue(CellValue::text("1"));
        spreadsheet::Worksheet& items = workbook->sheetNamed("项目核算表");
        items.range("A3").setValue(CellValue::number(101));
        items.range("C3").setValue(CellValue::text("维修部"));
        templates::writeLedgerTemplate(workbook->sheetNamed("明细账模板"),
                                       workbook::StandardCode::SmallEnterprise);
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor. A failed start is therefore reported but does not stop
        // the test.
        EXPECT_EQ(program.start(), StartupPath::MainPanel);
    }

    // Plays one request: fills the three cells, brings the sheet to the front and sends the key to
    // the floating window. L1 and M1 are written even when empty, so nothing from an earlier case
    // remains. The event is handled before this returns, so callers can check the ledger straight
    // away.
    void press(const QString& sheet, const QString& k1, const CellValue& l1, const CellValue& m1, int key) {
        spreadsheet::Worksheet& trialBalance = workbook->sheetNamed(sheet);
        trialBalance.range("K1").setValue(CellValue::text(k1));
        trialBalance.range("L1").setValue(l1);
        trialBalance.range("M1").setValue(m1);
        trialBalance.activate();
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&program.floatingWindow(), &event);
    }

    // The order of these members matters. The program is built from the folder's path and comes
    // after the message sink, so messages are recorded from its construction on. Destruction runs
    // the other way, so the program goes first, while folder and sink still exist.
    QTemporaryDir folder;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    ProgramContext program;
    spreadsheet::Workbook* workbook = nullptr;
};

TEST_F(HotkeyLedgerTest, TheKeysBuildTheLedgerOfTheNamedAccountAndItemAndClearTheCells) {
    struct Case {
        const char* name;
        QString k1;
        CellValue l1, m1;
        int key;
        QString expectedInTitle;
        // Cases that name no sheet run on this one; only the last case overrides it.
        QString sheet = QStringLiteral("科目余额表");
    };
    const std::vector<Case> cases = {
        {"F7, an account", "1001 库存现金", {}, {}, Qt::Key_F7, "库存现金"},
        {"F10, an account and its item", "1122 应收账款", CellValue::number(101), CellValue::text("维修部"),
         Qt::Key_F10, "维修部"},
        {"M", "1122 应收账款", {}, {}, Qt::Key_M, "应收账款"},
        {"F7 on the twelve-month table", "1001 库存现金", {}, {}, Qt::Key_F7, "库存现金", "科目余额表02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up across cases, so each one starts from an empty record.
        messages.clear();
        // The other trial-balance sheet's cells are not the request's: they stay.
        const QString other =
            c.sheet == "科目余额表" ? QStringLiteral("科目余额表02") : QStringLiteral("科目余额表");
        // Account 2202 is not in the chart set up above, so reading the wrong sheet's request
        // could not pass for the right one.
        workbook->sheetNamed(other).range("K1").setValue(CellValue::text("2202 应付账款"));
        press(c.sheet, c.k1, c.l1, c.m1, c.key);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        spreadsheet::Worksheet* ledger = workbook->findSheet("明细账");
        ASSERT_NE(ledger, nullptr);
        // For the F10 case the expected text is the item's name from M1, not the account's, which
        // shows that the item reached the ledger.
        EXPECT_TRUE(headerTexts(*ledger).contains(c.expectedInTitle)) << headerTexts(*ledger).toStdString();
        spreadsheet::Worksheet& trialBalance = workbook->sheetNamed(c.sheet);
        for (const char* cell : {"K1", "L1", "M1"})
            EXPECT_TRUE(trialBalance.range(cell).value().isEmpty()) << cell;
        EXPECT_EQ(workbook->sheetNamed(other).range("K1").value().asText(), "2202 应付账款");
        // The flag that marks a ledger as started by a hotkey must be down again once the key has
        // been handled.
        EXPECT_FALSE(program.form9000().hotkeyLedger);
    }
}

// In the combined auxiliary mode the list holds items: a click builds the ledger of the item across accounts.
TEST_F(HotkeyLedgerTest, ACombinedModeClickBuildsTheItemsLedgerAcrossAccounts) {
    Form9000& panel = program.form9000();
    program.session().ledgerOptions.auxMode = workbook::AuxLedgerMode::CombinedAuxLedger;
    panel.List1->clear();
    // The entry is made by hand in the form code, ten spaces, name, because this test does not
    // fill the list through the tab.
    panel.List1->addItem(QStringLiteral("101") + QString(10, u' ') + QStringLiteral("维修部"));
    // List1_Click takes no argument, so the row has to be made current first.
    panel.List1->setCurrentRow(0);
    messages.clear();

    panel.List1_Click();

    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    spreadsheet::Worksheet* ledger = workbook->findSheet("明细账");
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->range("A1").value().asText().startsWith(QStringLiteral("综合辅助核算")));
    EXPECT_TRUE(headerTexts(*ledger).contains(QStringLiteral("维修部")))
        << headerTexts(*ledger).toStdString();
    // The ledger's line must name the account: 1122 is the only one booked with item 101, as the
    // voucher on 1001 carries no item.
    EXPECT_EQ(ledger->range("I6").value().asText(), QStringLiteral("1122"));
}

}  // namespace
}  // namespace lanhe
