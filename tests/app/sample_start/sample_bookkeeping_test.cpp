// Keeping the books in the embedded spreadsheet's window: a voucher typed into the sample's voucher sheet,
// saved with Ctrl+S, shows in the trial balance; undo takes it back out.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"

namespace lanhe {
namespace {

// Runs the program on a temporary copy of the generated sample and reads account 1001's row of the
// trial balance three times: before a voucher is typed, after it, and after undo. Text goes in as
// key events sent to whichever widget is editing, and figures come back straight from the
// workbook's cells. The workbook has to be open before start(), which then brings up the main
// panel. Each reading follows Label6_Click and a click on Command2, because the balance sheet
// changes only when the report is built again.
const QString SampleFileName = QStringLiteral("shilizhangtao.xlsm");

// sendEvent delivers at once and does not take ownership, so the events can live on the stack.
// processEvents then runs what the key has queued, so an editor it opened or closed is settled
// before the next key looks for its target.
void key(QWidget& widget, int code, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
    QApplication::processEvents();
}

// The first character of a cell goes to the view, and later ones go to the line edit that it
// opens. A closed editor can remain a hidden child until its deferred deletion, so hidden ones are
// passed over.
QWidget& keyTarget(embedded::viewer::SheetTableView& view) {
    for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>())
        if (!editor->isHidden())
            return *editor;
    return view;
}

// Types one voucher line from column A, Tab after each cell, Enter at the end.
void typeLine(embedded::viewer::SheetViewerWindow& window, int row, const QStringList& cells) {
    embedded::viewer::SheetGrid& grid = *window.currentGrid();
    // Sheet rows count from 1 and model rows from 0; model column 0 is column A.
    grid.view().setCurrentIndex(grid.model().index(row - 1, 0));
    for (qsizetype at = 0; at < cells.size(); ++at) {
        // The target is looked up again for each character, since the first one may open the
        // editor. Key_A serves for every character because the text carries the content. An empty
        // string sends nothing, so the Tab alone steps over that cell.
        for (const QChar character : cells[at])
            key(keyTarget(grid.view()), Qt::Key_A, QString(character));
        key(keyTarget(grid.view()), at + 1 < cells.size() ? Qt::Key_Tab : Qt::Key_Return);
    }
}

// The numbers of the trial balance's row of the account.
QList<double> trialBalanceRow(spreadsheet::Workbook& book, const QString& code) {
    // Codes are compared whole after trimming, so " 1001" matches 1001 but a row for an item under
    // it does not. The result holds 15 values, columns 2 to 16, or is empty when no row has the
    // code.
    spreadsheet::Worksheet& sheet = book.sheetNamed(QStringLiteral("科目余额表"));
    for (int row = 1; row <= sheet.lastUsedRow(); ++row)
        if (sheet.cell(row, 1).value().asText().trimmed() == code) {
            QList<double> numbers;
            for (int column = 2; column <= 16; ++column)
                numbers << sheet.cell(row, column).value().toNumber();
            return numbers;
        }
    return {};
}

TEST(SampleBookkeepingTest, AVoucherTypedInTheViewerReachesTheTrialBalanceAndUndoTakesItBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath(SampleFileName);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/") + SampleFileName, path));
    // The sink is in place before the program exists, so messages from its start are recorded
    // instead of shown, and it outlives the program.
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    spreadsheet::Workbook* sample = program.embeddedApplication().open(path);
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(program.start(), StartupPath::MainPanel);
    Form9000& panel = program.form9000();
    panel.Label6_Click();
    panel.Command2->click();
    const QList<double> before = trialBalanceRow(*sample, QStringLiteral("1001"));
    ASSERT_FALSE(before.isEmpty());
    // Drops what the first report had to say, so that the later check covers only the typing.
    messages.clear();

    spreadsheet::Worksheet& vouchers = sample->sheetNamed(QStringLiteral("凭证表"));
    const int row = vouchers.lastUsedRow(1) + 1;
    // The new voucher takes the date of the last one and so falls in the month that the report
    // covers.
    const QDate last = spreadsheet::dateFromSerial(vouchers.cell(row - 1, 1).value().toNumber());
    const QString date = QStringLiteral("%1/%2/%3").arg(last.year()).arg(last.month()).arg(last.day());
    vouchers.activate();
    program.embeddedApplication().bringToFront();
    embedded::viewer::SheetViewerWindow& window = program.embeddedWindow().window();
    // typeLine types into the current grid, so the voucher sheet must be the one in front.
    ASSERT_EQ(window.sheetTabs().tabText(window.sheetTabs().currentIndex()), QStringLiteral("凭证表"));
    // The empty fifth cell skips column E, which puts the amount in F as a debit. The second line
    // has two empty cells, so its equal amount lands in G as the credit. The comma in 1,234.56
    // must not keep it from being read as a number.
    typeLine(window, row,
             {date, QStringLiteral("记-99"), QStringLiteral("提取备用金"), QStringLiteral("1001"), QString(),
              QStringLiteral("1,234.56")});
    typeLine(window, row + 1,
             {date, QStringLiteral("记-99"), QStringLiteral("提取备用金"), QStringLiteral("100201"),
              QString(), QString(), QStringLiteral("1234.56")});
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(vouchers.cell(row, 1).value().isDate());
    EXPECT_EQ(vouchers.cell(row, 6).value().toNumber(), 1234.56);

    // The reports saved the account set already; Ctrl+S keeps one more dated copy.
    const QDir backups(folder.filePath(QStringLiteral("备份")));
    const qsizetype copies = backups.entryList(QDir::Files).size();
    window.command(QStringLiteral("save"))->trigger();
    EXPECT_FALSE(sample->hasUnsavedChanges());
    EXPECT_EQ(backups.entryList(QDir::Files).size(), copies + 1);

    panel.Label6_Click();
    panel.Command2->click();
    // The report saved the account set: the window's status line says so.
    EXPECT_TRUE(
        window.statusBar()->currentMessage().contains(QStringLiteral("已保存“%1”").arg(SampleFileName)))
        << window.statusBar()->currentMessage().toStdString();
    const QList<double> after = trialBalanceRow(*sample, QStringLiteral("1001"));
    // The loop below indexes both lists by the same position, so their lengths have to agree
    // first.
    ASSERT_EQ(after.size(), before.size());
    int grew = 0;
    // qFuzzyCompare is of no use when a value is zero, so 1 is added to both sides. A column that
    // grew by the voucher compares 1235.56 with 1235.56; one that did not change compares 1 with
    // 1235.56.
    for (qsizetype column = 0; column < after.size(); ++column)
        if (qFuzzyCompare(after[column] - before[column] + 1, 1234.56 + 1))
            ++grew;
    EXPECT_GE(grew, 1) << "the month's debit (and what sums it) grows by the voucher";

    // Undo takes the voucher back out; the trial balance is as before.
    vouchers.activate();
    program.embeddedApplication().bringToFront();
    QAction& undo = *window.command(QStringLiteral("undo"));
    // Undoes until nothing is left, so the test need not know how many steps the typing made. The
    // history has to survive the save and the rebuilt report for this to reach the voucher.
    while (undo.isEnabled())
        undo.trigger();
    EXPECT_TRUE(vouchers.cell(row, 1).value().isEmpty());
    panel.Label6_Click();
    panel.Command2->click();
    EXPECT_EQ(trialBalanceRow(*sample, QStringLiteral("1001")), before);
}

}  // namespace
}  // namespace lanhe
