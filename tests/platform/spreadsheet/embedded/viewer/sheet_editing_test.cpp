// Editing in the viewer as in the spreadsheet's window: what typed text becomes, keys that type and move,
// undo and redo, blocks pasted as tab-separated text, rows inserted and deleted, the sheet's protection
// refusing a change whole, and Ctrl+S saving with the backups the save keeps.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/viewer/application_window.h"
#include "platform/spreadsheet/embedded/viewer/cell_entry.h"
#include "platform/spreadsheet/embedded/viewer/sheet_editor.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "platform/spreadsheet/embedded/viewer/sheet_view_settings.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/ui/message_box.h"
#include "viewer_fixture.h"

namespace {

using embedded::viewer::CellEntry;
using embedded::viewer::EntryTarget;
using embedded::viewer::readEntry;
using spreadsheet::CellValue;
using viewer_test::key;
using viewer_test::typeCell;
using viewer_test::ViewerFixture;

double serial(int year, int month, int day) {
    return *spreadsheet::serialFromDate(QDate(year, month, day));
}

TEST(CellEntryTest, TypedTextBecomesWhatTheSpreadsheetMakesOfIt) {
    struct Case {
        const char* typed;
        EntryTarget target;
        CellValue value;
    };
    const EntryTarget textCell{true, false};
    const EntryTarget textAmount{true, true};
    const Case cases[] = {
        {"2025-1-5", {}, CellValue::date(serial(2025, 1, 5))},
        {"2025/1/5", {}, CellValue::date(serial(2025, 1, 5))},
        {"2025年12月31日", {}, CellValue::date(serial(2025, 12, 31))},
        {"１２３", {}, CellValue::number(123)},
        {"1,234.50", {}, CellValue::number(1234.5)},
        {"￥80", {}, CellValue::number(80)},
        {"-0.5", {}, CellValue::number(-0.5)},
        {"12%", {}, CellValue::number(0.12)},
        {"1001", {}, CellValue::number(1001)},
        {"001", textCell, CellValue::text("001")},
        {"80.00", textAmount, CellValue::number(80)},
        {"'1001", {}, CellValue::text("1001")},
        {"记-1", {}, CellValue::text("记-1")},
        {"1,23", {}, CellValue::text("1,23")},
        {"提现 500", {}, CellValue::text("提现 500")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.typed);
        const std::optional<CellEntry> entry = readEntry(QString::fromUtf8(each.typed), each.target);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->kind, CellEntry::Kind::Value);
        EXPECT_EQ(entry->value, each.value);
    }
    EXPECT_EQ(readEntry(QStringLiteral("=SUM(F3:F9)"))->formula, QStringLiteral("=SUM(F3:F9)"));
    EXPECT_EQ(readEntry(QStringLiteral("＝1+1"))->formula, QStringLiteral("=1+1"));
    EXPECT_EQ(readEntry(QString())->kind, CellEntry::Kind::Clear);
    EXPECT_FALSE(readEntry(QStringLiteral("2025-2-30")).has_value());
}

TEST(CellEntryTest, TabSeparatedTextRoundTripsWithQuotedCells) {
    using embedded::viewer::fromTabSeparated;
    using embedded::viewer::toTabSeparated;
    const std::vector<std::vector<QString>> rows = {
        {QStringLiteral("记-1"), QString(), QStringLiteral("a\tb")},
        {QStringLiteral("两行\n摘要"), QStringLiteral("说\"好\""), QStringLiteral("80")}};
    EXPECT_EQ(fromTabSeparated(toTabSeparated(rows)), rows);
    // What other programs put on the clipboard: CRLF line ends, a last line without its break.
    EXPECT_EQ(fromTabSeparated(QStringLiteral("1\t2\r\n3\t4")),
              (std::vector<std::vector<QString>>{{"1", "2"}, {"3", "4"}}));
    EXPECT_EQ(fromTabSeparated(QStringLiteral("\t\n")), (std::vector<std::vector<QString>>{{"", ""}}));
}

class EditingTest : public ::testing::Test {
  protected:
    EditingTest() {
        vouchers.setName(QStringLiteral("凭证表"));
        vouchers.cell(1, 1).setValue(QStringLiteral("日期"));
        vouchers.cell(2, 6).setValue(100);
        vouchers.range(QStringLiteral("F:G")).setNumberFormat(QStringLiteral("#,##0.00"));
        fixture.application.bringToFront();
        grid = window().currentGrid();
    }
    embedded::viewer::SheetViewerWindow& window() { return hook.window(); }
    embedded::viewer::SheetTableView& view() { return grid->view(); }
    void goTo(int row, int column) { view().setCurrentIndex(grid->model().index(row - 1, column - 1)); }
    QAction& command(const char* name) { return *window().command(QLatin1String(name)); }
    // The sheet changed under the window: it is laid out afresh.
    void refreshGrid() {
        window().refresh();
        grid = window().currentGrid();
    }

    ViewerFixture fixture;
    spreadsheet::Worksheet& vouchers = fixture.first();
    embedded::viewer::ApplicationWindow hook{fixture.application};
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    embedded::viewer::SheetGrid* grid = nullptr;
};

TEST_F(EditingTest, TypedVoucherRowLandsInTheCellsAndUndoTakesItBack) {
    ASSERT_NE(grid, nullptr);
    goTo(3, 1);
    for (const char* typed : {"2025-1-5", "记-1", "提现", "1001", "", "500"})
        typeCell(view(), QString::fromUtf8(typed), Qt::Key_Tab);
    EXPECT_EQ(view().currentIndex(), grid->model().index(2, 6));
    key(view(), Qt::Key_Return);
    EXPECT_EQ(view().currentIndex(), grid->model().index(3, 0)) << "Enter after Tabs starts the next line";
    key(view(), Qt::Key_Return);
    EXPECT_EQ(view().currentIndex(), grid->model().index(4, 0)) << "Enter moves down";
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

    EXPECT_EQ(vouchers.cell(3, 1).value(), CellValue::date(serial(2025, 1, 5)));
    EXPECT_EQ(vouchers.cell(3, 1).text(), QStringLiteral("2025-01-05"));
    EXPECT_EQ(vouchers.cell(3, 2).value(), CellValue::text("记-1"));
    EXPECT_EQ(vouchers.cell(3, 4).value(), CellValue::number(1001));
    EXPECT_EQ(vouchers.cell(3, 6).value(), CellValue::number(500));
    EXPECT_EQ(grid->model().data(grid->model().index(2, 5), Qt::DisplayRole).toString(),
              QStringLiteral("500.00"));
    EXPECT_EQ(grid->model().data(grid->model().index(2, 0), Qt::EditRole).toString(),
              QStringLiteral("2025-01-05"));
    EXPECT_EQ(window().editor().history().count(), 5) << "the empty cell left empty is no change";

    // Enter in the editor takes the text and moves down.
    goTo(4, 7);
    typeCell(view(), QStringLiteral("=F3"), Qt::Key_Return);
    EXPECT_EQ(view().currentIndex(), grid->model().index(4, 6));
    EXPECT_EQ(vouchers.cell(4, 7).formula(), QStringLiteral("=F3"));
    EXPECT_EQ(vouchers.cell(4, 7).value().toNumber(), 500);

    // Typing in the last row shown keeps spare rows below it.
    const int shownRows = grid->model().rowCount();
    goTo(shownRows, 2);
    typeCell(view(), QStringLiteral("末行"), Qt::Key_Return);
    EXPECT_EQ(vouchers.cell(shownRows, 2).value(), CellValue::text("末行"));
    EXPECT_GT(grid->model().rowCount(), shownRows + 10);
    EXPECT_EQ(view().currentIndex(), grid->model().index(shownRows, 1));

    while (command("undo").isEnabled())
        command("undo").trigger();
    for (int column = 1; column <= 7; ++column)
        EXPECT_TRUE(vouchers.cell(3, column).value().isEmpty()) << column;
    EXPECT_TRUE(vouchers.cell(4, 7).value().isEmpty());
    command("redo").trigger();
    EXPECT_EQ(vouchers.cell(3, 1).value(), CellValue::date(serial(2025, 1, 5)));
}

TEST_F(EditingTest, PasteCopyClearAndRowsGoThroughTheHistory) {
    goTo(3, 2);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("记-2\t收款\t1002\t\t1,200.00\n记-2\t收款\t6001\t\t\t1200\n"));
    command("paste").trigger();
    EXPECT_EQ(vouchers.cell(3, 6).value(), CellValue::number(1200));
    EXPECT_EQ(vouchers.cell(4, 7).value(), CellValue::number(1200));
    EXPECT_EQ(vouchers.cell(4, 4).value(), CellValue::number(6001));

    view().selectionModel()->select(QItemSelection(grid->model().index(2, 1), grid->model().index(3, 6)),
                                    QItemSelectionModel::ClearAndSelect);
    command("copy").trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("记-2\t收款\t1002\t\t1,200.00\t\n记-2\t收款\t6001\t\t\t1,200.00\n"));

    // Deleting the first row and taking it back restores its cells; the second row moves up and back.
    goTo(3, 1);
    command("deleteRows").trigger();
    EXPECT_EQ(vouchers.cell(3, 4).value(), CellValue::number(6001));
    command("undo").trigger();
    EXPECT_EQ(vouchers.cell(3, 4).value(), CellValue::number(1002));
    EXPECT_EQ(vouchers.cell(4, 4).value(), CellValue::number(6001));

    grid = window().currentGrid();
    goTo(4, 1);
    command("insertRows").trigger();
    EXPECT_TRUE(vouchers.cell(4, 4).value().isEmpty());
    EXPECT_EQ(vouchers.cell(5, 4).value(), CellValue::number(6001));
    command("undo").trigger();
    EXPECT_EQ(vouchers.cell(4, 4).value(), CellValue::number(6001));

    grid = window().currentGrid();
    view().selectionModel()->select(QItemSelection(grid->model().index(2, 0), grid->model().index(3, 6)),
                                    QItemSelectionModel::ClearAndSelect);
    command("clear").trigger();
    EXPECT_TRUE(vouchers.cell(3, 4).value().isEmpty());
    command("undo").trigger();
    EXPECT_EQ(vouchers.cell(3, 5 + 1).value(), CellValue::number(1200));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(EditingTest, WhatTheProgramWritesInAnswerToAnEntryIsTakenBackWithIt) {
    // As the program names a typed code: the name goes into E of the entered rows.
    const spreadsheet::SelectionSubscription naming = fixture.book.watchEntries(
        [](spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& entered) {
            for (int row = entered.firstRow; row <= entered.lastRow; ++row)
                sheet.cell(row, 5).setValue(
                    QStringLiteral("名称%1").arg(sheet.cell(row, 4).value().toNumber()));
        });
    vouchers.cell(3, 5).setValue(QStringLiteral("旧名"));
    goTo(3, 4);
    typeCell(view(), QStringLiteral("1001"), Qt::Key_Return);
    EXPECT_EQ(vouchers.cell(3, 5).value(), CellValue::text("名称1001"));
    command("undo").trigger();
    EXPECT_TRUE(vouchers.cell(3, 4).value().isEmpty());
    EXPECT_EQ(vouchers.cell(3, 5).value(), CellValue::text("旧名")) << "one undo takes back code and name";
    command("redo").trigger();
    EXPECT_EQ(vouchers.cell(3, 4).value(), CellValue::number(1001));
    EXPECT_EQ(vouchers.cell(3, 5).value(), CellValue::text("名称1001"));

    goTo(4, 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("1002\n6001\n"));
    command("paste").trigger();
    EXPECT_EQ(vouchers.cell(5, 5).value(), CellValue::text("名称6001"));
    command("undo").trigger();
    for (int row : {4, 5})
        for (int column : {4, 5})
            EXPECT_TRUE(vouchers.cell(row, column).value().isEmpty()) << row << column;
    EXPECT_EQ(vouchers.cell(3, 5).value(), CellValue::text("名称1001")) << "the earlier entry stays";
    command("undo").trigger();
    EXPECT_EQ(vouchers.cell(3, 5).value(), CellValue::text("旧名"));
    EXPECT_FALSE(command("undo").isEnabled());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(EditingTest, ProtectionAndBadDatesRefuseTheWholeChangeWithAMessage) {
    vouchers.protection().protect(QString());
    goTo(3, 2);
    typeCell(view(), QStringLiteral("记-1"), Qt::Key_Tab);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("凭证表")))
        << messages.texts().front().toStdString();
    EXPECT_TRUE(vouchers.cell(3, 2).value().isEmpty());
    EXPECT_EQ(window().editor().history().count(), 0);
    vouchers.protection().unprotect();

    messages.clear();
    goTo(3, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("2025-1-5\t记-1\n2025-2-30\t记-2"));
    command("paste").trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("第 4 行 A 列")))
        << messages.texts().front().toStdString();
    EXPECT_TRUE(vouchers.cell(3, 1).value().isEmpty()) << "nothing of a refused paste stays";
}

TEST_F(EditingTest, CtrlArrowsAndCtrlEndGoToTheEdgesOfTheDataAndTheNameBoxGoesToACell) {
    // Column C: a run in rows 3 to 6, a gap, one cell in row 9; column H holds the last column used.
    for (const int row : {3, 4, 5, 6, 9})
        vouchers.cell(row, 3).setValue(QStringLiteral("摘要"));
    vouchers.cell(7, 8).setValue(1.0);
    refreshGrid();
    struct Case {
        int fromRow;
        int key;
        int toRow;
    };
    const Case cases[] = {
        {3, Qt::Key_Down, 6},  // to the end of the run
        {6, Qt::Key_Down, 9},  // over the gap to the next filled cell
        {2, Qt::Key_Down, 3},  // from an empty cell to the first filled one
        {9, Qt::Key_Up, 6},   {5, Qt::Key_Up, 3}, {3, Qt::Key_Up, 1},
    };
    for (const Case& each : cases) {
        goTo(each.fromRow, 3);
        key(view(), each.key, {}, Qt::ControlModifier);
        EXPECT_EQ(view().currentIndex(), grid->model().index(each.toRow - 1, 2))
            << "from row " << each.fromRow << (each.key == Qt::Key_Down ? " down" : " up");
    }
    key(view(), Qt::Key_End, {}, Qt::ControlModifier);
    EXPECT_EQ(view().currentIndex(), grid->model().index(8, 7));

    command("goTo").trigger();
    auto* nameBox = window().findChild<QLineEdit*>(QStringLiteral("nameBox"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_TRUE(nameBox->hasFocus() || !window().isActiveWindow());
    EXPECT_TRUE(window().goToCells(QStringLiteral("d40")));
    EXPECT_EQ(view().currentIndex(), grid->model().index(39, 3));
    EXPECT_EQ(fixture.application.selection()->address(), (spreadsheet::RangeAddress{40, 4, 40, 4}));
    EXPECT_FALSE(window().goToCells(QStringLiteral("摘要")));
    EXPECT_TRUE(window().statusBar()->currentMessage().contains(QStringLiteral("摘要")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(EditingTest, CtrlSSavesAndTheBackupFolderKeepsTheSetNumber) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    fixture.book.saveAs(path);
    fixture.application.setBackupGenerations({.lastSaves = 2, .days = 0});
    window().refresh();
    grid = window().currentGrid();
    for (int save = 1; save <= 4; ++save) {
        goTo(3, 6);
        typeCell(view(), QString::number(save), Qt::Key_Return);
        EXPECT_TRUE(window().isWindowModified());
        command("save").trigger();
        EXPECT_FALSE(window().isWindowModified());
        const QStringList copies =
            QDir(folder.filePath(QStringLiteral("备份"))).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(copies.size(), std::min(save, 2)) << copies.join(' ').toStdString();
    }
    const QString status = window().statusBar()->currentMessage();
    EXPECT_TRUE(status.contains(QStringLiteral("账套.xlsx"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("（最近 2 次保存各一份）"))) << status.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

}  // namespace

namespace {

TEST(ViewerSizingTest, RowsGrowForLargeFontsAndTheWindowFitsTheUsedColumns) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& home = fixture.first();
    home.cell(1, 1).setValue(QStringLiteral("澜禾记账"));
    spreadsheet::FormatChange large;
    large.fontSize = 28;
    home.formatting().applyFormat({1, 1, 1, 1}, large);
    home.cell(2, 3).setValue(QStringLiteral("小字"));
    home.structure().setRowHeight(3, 3, 9);  // a height the file fixes stays
    home.cell(3, 1).setValue(QStringLiteral("固定"));
    home.formatting().applyFormat({3, 1, 3, 1}, large);

    embedded::viewer::ApplicationWindow hook{fixture.application};
    fixture.application.bringToFront();
    embedded::viewer::SheetViewerWindow& window = hook.window();
    embedded::viewer::SheetGrid& grid = *window.currentGrid();
    QFont font = grid.model().look(1, 1).font;
    EXPECT_GE(grid.view().rowHeight(0), QFontMetrics(font).height());
    EXPECT_LT(grid.view().rowHeight(1), grid.view().rowHeight(0));
    EXPECT_EQ(grid.view().rowHeight(2), embedded::viewer::pointsToPixels(9));

    // Three used columns need far less than the screen: the window is as wide as they are, not maximised.
    const QRect available = window.screen()->availableGeometry();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_LT(window.width(), available.width());
    EXPECT_GE(window.width(), grid.view().columnViewportPosition(2) + grid.view().columnWidth(2));
}

}  // namespace

namespace {

TEST_F(EditingTest, AWorkbookReadAgainFromItsFileStartsANewHistory) {
    QTemporaryDir folder;
    fixture.book.saveAs(folder.filePath(QStringLiteral("账套.xlsx")));
    window().refresh();
    grid = window().currentGrid();
    goTo(3, 2);
    typeCell(view(), QStringLiteral("记-1"), Qt::Key_Return);
    window().saveShown();
    ASSERT_TRUE(command("undo").isEnabled());

    // Another program writes the file; the program reads it again before its next operation.
    {
        embedded::EmbeddedApplication other;
        spreadsheet::Workbook* copy = other.open(folder.filePath(QStringLiteral("账套.xlsx")));
        copy->sheet(1)->cell(3, 2).setValue(QStringLiteral("别处改的"));
        copy->save();
        copy->close(false);
    }
    static_cast<embedded::EmbeddedWorkbook&>(fixture.book).refreshFromDisk();
    window().refresh();
    EXPECT_FALSE(command("undo").isEnabled()) << "undo would overwrite what the other program wrote";
    EXPECT_EQ(vouchers.cell(3, 2).value(), CellValue::text("别处改的"));
}

}  // namespace
