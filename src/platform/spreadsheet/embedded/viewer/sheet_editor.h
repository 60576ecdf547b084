#pragma once
// Editing a sheet from the viewer as in the spreadsheet's own window: typing into cells, clearing them,
// pasting blocks of tab-separated text, inserting and deleting rows, with undo and redo. Every change goes
// through the engine's ranges and sheet structure, so the sheet's protection refuses what it refuses
// there; a change refused part-way is taken back whole, never left half done.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/viewer/cell_entry.h"

namespace embedded {
class EmbeddedWorksheet;
}

namespace embedded::viewer {

// What a block of cells held: each cell's formula or value, to put back.
struct CellContents {
    QString formula;  // with "=", empty for a value
    spreadsheet::CellValue value;
};

struct BlockContents {
    spreadsheet::RangeAddress range;
    std::vector<CellContents> cells;  // by rows
};

BlockContents readContents(EmbeddedWorksheet& sheet, const spreadsheet::RangeAddress& range);
void writeContents(EmbeddedWorksheet& sheet, const BlockContents& contents);

// The text a cell offers for editing: its formula, a date as "2025-01-05", a number in full, a text as is.
QString editText(EmbeddedWorksheet& sheet, int row, int column);
// Where typed text goes in this cell: whether it is formatted as text and whether its column holds amounts
// (its format shows amounts, or the nearest filled cell above it holds a number).
EntryTarget entryTargetAt(EmbeddedWorksheet& sheet, int row, int column);

// Tab-separated text as spreadsheets put on the clipboard: rows by line, cells by tab, a cell holding a tab,
// a line break or a quote in double quotes.
QString toTabSeparated(const std::vector<std::vector<QString>>& rows);
std::vector<std::vector<QString>> fromTabSeparated(const QString& text);

class SheetEditor final : public QObject {
    Q_OBJECT

  public:
    explicit SheetEditor(QObject* parent = nullptr);

    QUndoStack& history() { return history_; }

    // Each returns false, after telling through `refused`, when the sheet refuses the change or the text
    // cannot be entered; nothing is changed then.
    bool enter(EmbeddedWorksheet& sheet, int row, int column, const QString& typed);
    bool clear(EmbeddedWorksheet& sheet, const spreadsheet::RangeAddress& range);
    // The block goes in with its top-left cell at `at`, each cell read as if typed there.
    bool paste(EmbeddedWorksheet& sheet, spreadsheet::CellAddress at, const QString& tabSeparated);
    bool insertRows(EmbeddedWorksheet& sheet, int at, int count);
    bool deleteRows(EmbeddedWorksheet& sheet, int first, int count);
    // The texts the cells show, tab-separated.
    static QString copy(EmbeddedWorksheet& sheet, const spreadsheet::RangeAddress& range);

    // Called by the history's commands.
    void reportChanged(EmbeddedWorksheet& sheet, bool rows) { emit changed(&sheet, rows); }
    void reportRefused(const QString& message) { emit refused(message); }

  signals:
    // Cells of the sheet changed (rows: rows came or went); other sheets' formulas may show new values.
    void changed(embedded::EmbeddedWorksheet* sheet, bool rows);
    void refused(const QString& message);
    // The user typed or pasted into these cells (after `changed`). What the receivers write in the entered
    // rows joins the entry's step in the history: one undo takes back the entry and its answer.
    void entered(embedded::EmbeddedWorksheet* sheet, const spreadsheet::RangeAddress& range);

  private:
    bool apply(QUndoCommand* command);
    bool write(EmbeddedWorksheet& sheet, spreadsheet::CellAddress at,
               const std::vector<std::vector<QString>>& rows);

    QUndoStack history_;
};

}  // namespace embedded::viewer
