/*
 * Carries out edits on a sheet (typing, clearing, pasting, inserting and deleting rows) as
 * commands that can be undone. A SheetEditor method builds a command, and apply() runs it once and
 * adds it to the history only if the sheet accepted it. Refusals of these edits travel as
 * SpreadsheetError and end as a report, either in SheetEditor or, for later undo and redo, in
 * EditCommand::run(). Cell contents pass between the steps as BlockContents, which readContents()
 * fills and writeContents() empties in the same row-by-row order. After an entry or paste, what
 * the program writes in answer joins the same command.
 */
#include "platform/spreadsheet/embedded/viewer/sheet_editor.h"

#include <QDateTime>
#include <algorithm>
#include <functional>

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded::viewer {
namespace {

using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// How far up a column is looked at for a filled cell that tells what the column holds.
constexpr int kRowsLookedAbove = 20;

// The part of `range` that holds anything: clearing or copying a whole column looks at its used cells only.
RangeAddress usedPart(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    // The outer max keeps the range from turning inside out. Rows 5 to 100 on a sheet used down to
    // row 20 become 5 to 20; on one used down to row 3 they become max(5, 3) = 5, a single row.
    const model::Sheet* live = sheet.modelSheet();
    const model::UsedRange used = live ? live->usedRange() : model::UsedRange{};
    return {range.firstRow, range.firstColumn,
            std::max(range.firstRow, std::min(range.lastRow, used.lastRow)),
            std::max(range.firstColumn, std::min(range.lastColumn, used.lastColumn))};
}

bool sameContents(const BlockContents& one, const BlockContents& other) {
    // Passing both ends makes blocks of different length unequal instead of reading past the
    // shorter one.
    return std::equal(one.cells.begin(), one.cells.end(), other.cells.begin(), other.cells.end(),
                      [](const CellContents& a, const CellContents& b) {
                          return a.formula == b.formula && a.value == b.value;
                      });
}

QString sheetPlace(EmbeddedWorksheet& sheet, int row, int column) {
    return QStringLiteral("工作表“%1”第 %2 行 %3 列")
        .arg(sheet.name())
        .arg(row)
        .arg(spreadsheet::columnLetters(column));
}

// One change the history can take back and do again. The first doing happens before the command joins the
// history, so that a refused change never enters it.
class EditCommand : public QUndoCommand {
  public:
    // The command keeps references, so the editor and the sheet must outlive it in the history.
    // `rows` goes along with each change report and is true for the commands that insert or delete
    // rows.
    EditCommand(SheetEditor& editor, EmbeddedWorksheet& sheet, const QString& text, bool rows)
        : QUndoCommand(text), editor_(editor), sheet_(sheet), rows_(rows) {}

    // Throws SpreadsheetError with nothing changed.
    void firstDo() {
        // If this throws, done_ stays false and no change is reported; apply() then deletes the
        // command.
        doRedo();
        done_ = true;
        editor_.reportChanged(sheet_, rows_);
    }

    void redo() override {
        // Pushing a command on a Qt undo stack calls redo() at once. The flag makes that call do
        // nothing, as firstDo() has already made the change; without it, rows would be inserted
        // twice.
        if (done_)
            return;
        run([this] { doRedo(); });
    }
    void undo() override {
        // From here on a redo() has real work to do, so the flag of the first run is dropped for
        // good.
        done_ = false;
        run([this] { doUndo(); });
    }

  protected:
    virtual void doRedo() = 0;
    virtual void doUndo() = 0;
    EmbeddedWorksheet& sheet() const { return sheet_; }

  private:
    // The history calls undo() and redo() outside apply(), so a refusal is reported here and not
    // thrown through Qt. The change report follows even then, because a step refused part-way may
    // already have written some cells.
    void run(const std::function<void()>& step) {
        try {
            step();
        } catch (const SpreadsheetError& error) {
            editor_.reportRefused(error.message());
        }
        editor_.reportChanged(sheet_, rows_);
    }

    SheetEditor& editor_;
    EmbeddedWorksheet& sheet_;
    bool rows_;
    bool done_ = false;
};

// Swaps the contents of one block; before_ and after_ must cover the same range.
class ContentsCommand final : public EditCommand {
  public:
    ContentsCommand(SheetEditor& editor, EmbeddedWorksheet& sheet, const QString& text, BlockContents before,
                    BlockContents after)
        : EditCommand(editor, sheet, text, false), before_(std::move(before)), after_(std::move(after)) {}

    // What the program wrote in answer to the entry joins it: one undo takes back both.
    void addAnswer(BlockContents before, BlockContents after) {
        answers_.push_back({std::move(before), std::move(after)});
    }

  protected:
    // On the first run answers_ is still empty, since write() adds the answer after apply(). A
    // later redo writes the recorded answers and does not ask the program again.
    void doRedo() override {
        writeAll(after_, before_);
        for (const Answer& answer : answers_)
            writeContents(sheet(), answer.after);
    }
    void doUndo() override {
        // The entry itself is restored last because an answer's block spans the entered rows and
        // so holds the entered cells too. If 101 was typed in A5 and a name came into B5,
        // answer->before blanks B5 but puts 101 back in A5; before_ then restores A5.
        for (auto answer = answers_.rbegin(); answer != answers_.rend(); ++answer)
            writeContents(sheet(), answer->before);
        writeAll(before_, after_);
    }

  private:
    struct Answer {
        BlockContents before;
        BlockContents after;
    };

    // A write refused part-way puts back what was there.
    void writeAll(const BlockContents& contents, const BlockContents& previous) {
        try {
            writeContents(sheet(), contents);
        } catch (const SpreadsheetError&) {
            // A second refusal is swallowed so that the caller hears of the first. By the time of
            // the rethrow the inner handler has ended, so the outer exception is the one passed
            // on.
            try {
                writeContents(sheet(), previous);
            } catch (const SpreadsheetError&) {
            }
            throw;
        }
    }

    BlockContents before_;
    BlockContents after_;
    std::vector<Answer> answers_;
};

// Inserting 2 rows at row 5 is undone by deleting rows 5 and 6. Whatever was entered there later
// through the history has been undone by then, as the history runs backwards.
class InsertRowsCommand final : public EditCommand {
  public:
    InsertRowsCommand(SheetEditor& editor, EmbeddedWorksheet& sheet, int at, int count)
        : EditCommand(editor, sheet, QStringLiteral("插入行"), true), at_(at), count_(count) {}

  protected:
    void doRedo() override { sheet().structure().insertRows(at_, count_); }
    void doUndo() override { sheet().structure().deleteRows(at_, count_); }

  private:
    int at_;
    int count_;
};

class DeleteRowsCommand final : public EditCommand {
  public:
    // The contents are read here, before firstDo() deletes the rows, because undo has no other
    // source for them. Deleting 3 rows from row 4 reads rows 4 to 4 + 3 - 1 = 6. Reading can
    // throw, so the command has to be built inside a try.
    DeleteRowsCommand(SheetEditor& editor, EmbeddedWorksheet& sheet, int first, int count)
        : EditCommand(editor, sheet, QStringLiteral("删除行"), true),
          first_(first),
          count_(count),
          rows_(readContents(sheet,
                             usedPart(sheet, {first, 1, first + count - 1, spreadsheet::kMaxColumns}))) {}

  protected:
    void doRedo() override { sheet().structure().deleteRows(first_, count_); }
    void doUndo() override {
        // The rows must be made again first; writing straight away would overwrite the rows that
        // moved up into their place.
        sheet().structure().insertRows(first_, count_);
        writeContents(sheet(), rows_);
    }

  private:
    int first_;
    int count_;
    BlockContents rows_;
};

}  // namespace

BlockContents readContents(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    BlockContents contents{range, {}};
    const spreadsheet::CellBlock values = sheet.range(range).values();
    contents.cells.reserve(static_cast<std::size_t>(range.cellCount()));
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            // A formula cell keeps its value as well: writeContents() uses the formula alone, but
            // sameContents() compares both. The block of values counts from 1, hence the + 1 in
            // both indexes.
            const spreadsheet::Range cell = sheet.cell(row, column);
            contents.cells.push_back({cell.hasFormula() ? cell.formula() : QString(),
                                      values.at(row - range.firstRow + 1, column - range.firstColumn + 1)});
        }
    return contents;
}

// Needs one entry for each cell of the range, row by row as readContents() stores them; with
// fewer, the index would run past the end. A formula takes precedence over the value stored beside
// it.
void writeContents(EmbeddedWorksheet& sheet, const BlockContents& contents) {
    const RangeAddress& range = contents.range;
    std::size_t at = 0;
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            const CellContents& cell = contents.cells[at++];
            const spreadsheet::Range target = sheet.cell(row, column);
            if (!cell.formula.isEmpty())
                target.setFormula(cell.formula);
            else if (cell.value.isEmpty())
                target.clearContents();
            else
                target.setValue(cell.value);
        }
}

// Gives the text to start editing from, which for dates and numbers does not depend on the cell's
// display format.
QString editText(EmbeddedWorksheet& sheet, int row, int column) {
    const spreadsheet::Range cell = sheet.cell(row, column);
    if (cell.hasFormula())
        return cell.formula();
    const CellValue value = cell.value();
    if (value.isDate()) {
        // A time of exactly midnight is taken as a plain date, so no 00:00:00 appears in the
        // edited text.
        const QDateTime when = spreadsheet::dateTimeFromSerial(value.toNumber());
        return when.time() == QTime(0, 0) ? when.date().toString(QStringLiteral("yyyy-MM-dd"))
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // Fifteen significant digits hide the binary rounding tail: 0.1 + 0.2 is offered as 0.3, not
    // 0.30000000000000004.
    if (value.isNumber())
        return QString::number(value.toNumber(), 'g', 15);
    if (value.isText())
        return value.toText();
    return value.isEmpty() ? QString() : cell.text();
}

// The cell's own number format is asked first. If it is no amount format, the nearest filled cell
// above decides: a number makes this an amount column, any other kind does not. For row 30 the
// search runs from row 29 up to row 10; for row 1 there is nothing to search.
EntryTarget entryTargetAt(EmbeddedWorksheet& sheet, int row, int column) {
    const QString format = sheet.cell(row, column).numberFormat();
    EntryTarget target{format == QLatin1String("@"), isAmountFormat(format)};
    const model::Sheet* live = sheet.modelSheet();
    for (int above = row - 1; live && !target.amountColumn && above >= std::max(1, row - kRowsLookedAbove);
         --above) {
        const model::Cell* cell = live->cell(above, column);
        if (!cell || cell->isBlank())
            continue;
        target.amountColumn = cell->kind == model::CellKind::Number;
        break;
    }
    return target;
}

QString toTabSeparated(const std::vector<std::vector<QString>>& rows) {
    QStringList lines;
    for (const std::vector<QString>& row : rows) {
        QStringList cells;
        for (const QString& text : row) {
            // These characters would otherwise split the cell when the text is read back. A cell
            // holding a"b goes out as "a""b".
            if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
                text.contains(QLatin1Char('"'))) {
                QString quoted = text;
                quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                cells << QLatin1Char('"') + quoted + QLatin1Char('"');
            } else {
                cells << text;
            }
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Reads what toTabSeparated() writes, and also text with \r or \r\n line breaks. The text "a""b",
// a tab, c and a line break give one row with the cells a"b and c. A quote that is never closed
// takes in the rest of the text as one cell.
std::vector<std::vector<QString>> fromTabSeparated(const QString& text) {
    std::vector<std::vector<QString>> rows(1);
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (quoted) {
            if (character == QLatin1Char('"')) {
                if (at + 1 < text.size() && text[at + 1] == QLatin1Char('"')) {
                    cell += QLatin1Char('"');
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                cell += character;
            }
        } else if (character == QLatin1Char('"') && !cellStarted) {
            // A quote opens a quoted text only at the start of a cell, so the one in 5" stays an
            // ordinary character.
            quoted = true;
            cellStarted = true;
        } else if (character == QLatin1Char('\t')) {
            rows.back().push_back(cell);
            cell.clear();
            cellStarted = false;
        } else if (character == QLatin1Char('\n') || character == QLatin1Char('\r')) {
            if (character == QLatin1Char('\r') && at + 1 < text.size() && text[at + 1] == QLatin1Char('\n'))
                ++at;
            rows.back().push_back(cell);
            cell.clear();
            cellStarted = false;
            rows.emplace_back();
        } else {
            cell += character;
            cellStarted = true;
        }
    }
    // The last row may lack a line break, leaving a cell in hand. An a followed by a tab gives two
    // cells, the second one empty, because the row has already begun.
    if (cellStarted || !rows.back().empty())
        rows.back().push_back(cell);
    // The line break after the last row ends it; it starts no row of its own.
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

SheetEditor::SheetEditor(QObject* parent) : QObject(parent) {}

// Takes ownership of the command, which must be an EditCommand: the history keeps it on success,
// and on refusal it is deleted here. A caller may use its pointer afterwards only when this
// returns true.
bool SheetEditor::apply(QUndoCommand* command) {
    auto* edit = static_cast<EditCommand*>(command);
    try {
        edit->firstDo();
    } catch (const SpreadsheetError& error) {
        delete command;
        emit refused(error.message());
        return false;
    }
    history_.push(command);
    return true;
}

bool SheetEditor::enter(EmbeddedWorksheet& sheet, int row, int column, const QString& typed) {
    return write(sheet, {row, column}, {{typed}});
}

bool SheetEditor::clear(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    try {
        const RangeAddress part = usedPart(sheet, range);
        BlockContents before = readContents(sheet, part);
        // Entries with neither formula nor value make writeContents() clear the cells. Clearing
        // does not emit entered, so the program is not asked for an answer.
        BlockContents after{part, std::vector<CellContents>(before.cells.size())};
        return apply(new ContentsCommand(*this, sheet, QStringLiteral("清除内容"), std::move(before),
                                         std::move(after)));
    } catch (const SpreadsheetError& error) {
        emit refused(error.message());
        return false;
    }
}

bool SheetEditor::paste(EmbeddedWorksheet& sheet, spreadsheet::CellAddress at, const QString& tabSeparated) {
    // Empty text gives no rows; the paste then returns false without emitting refused.
    const std::vector<std::vector<QString>> rows = fromTabSeparated(tabSeparated);
    return !rows.empty() && write(sheet, at, rows);
}

bool SheetEditor::write(EmbeddedWorksheet& sheet, spreadsheet::CellAddress at,
                        const std::vector<std::vector<QString>>& rows) {
    try {
        // The widest row sets the width. Rows of 3 and 1 cells pasted at B4 cover B4:D5, and C5
        // and D5 are handled as empty entries.
        int columns = 1;
        for (const auto& row : rows)
            columns = std::max(columns, static_cast<int>(row.size()));
        const RangeAddress range{at.row, at.column, at.row + static_cast<int>(rows.size()) - 1,
                                 at.column + columns - 1};
        spreadsheet::checkOnSheet(range);
        BlockContents after{range, {}};
        // Every text is read before any cell is written, so one bad date refuses the whole paste
        // and leaves the sheet as it was.
        for (int row = range.firstRow; row <= range.lastRow; ++row)
            for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
                const auto& texts = rows[static_cast<std::size_t>(row - range.firstRow)];
                const auto index = static_cast<std::size_t>(column - range.firstColumn);
                const QString typed = index < texts.size() ? texts[index] : QString();
                const std::optional<CellEntry> entry = readEntry(typed, entryTargetAt(sheet, row, column));
                if (!entry)
                    throw SpreadsheetError(QStringLiteral("提示：“%1”不是有效的日期（%2）。")
                                               .arg(typed, sheetPlace(sheet, row, column)));
                after.cells.push_back({entry->formula, entry->value});
            }
        BlockContents before = readContents(sheet, range);
        // Confirming a single cell unchanged counts as success, but adds no undo step and emits no
        // signal.
        if (rows.size() == 1 && columns == 1 && after.cells.front().formula == before.cells.front().formula &&
            after.cells.front().value == before.cells.front().value)
            return true;
        const QString text = range.cellCount() == 1 ? QStringLiteral("输入 %1").arg(spreadsheet::a1(range))
                                                    : QStringLiteral("粘贴到 %1").arg(spreadsheet::a1(range));
        auto* command = new ContentsCommand(*this, sheet, text, std::move(before), std::move(after));
        if (!apply(command))
            return false;
        // The program answers an entry in the entered rows (a code typed gets its name beside it).
        const RangeAddress rows =
            usedPart(sheet, {range.firstRow, 1, range.lastRow, spreadsheet::kMaxColumns});
        // Read after the entry is in place, so a difference from the second reading comes from the
        // answer and not from the entry.
        BlockContents unanswered = readContents(sheet, rows);
        // Directly connected slots have run when emit returns. An answer written later than that
        // would not become part of this undo step.
        emit entered(&sheet, range);
        BlockContents answered = readContents(sheet, rows);
        if (!sameContents(unanswered, answered))
            command->addAnswer(std::move(unanswered), std::move(answered));
        return true;
    } catch (const SpreadsheetError& error) {
        emit refused(error.message());
        return false;
    }
}

bool SheetEditor::insertRows(EmbeddedWorksheet& sheet, int at, int count) {
    return apply(new InsertRowsCommand(*this, sheet, at, count));
}

bool SheetEditor::deleteRows(EmbeddedWorksheet& sheet, int first, int count) {
    try {
        // The constructor reads the rows and may throw before apply() is reached, hence the try
        // here, which insertRows() does without.
        return apply(new DeleteRowsCommand(*this, sheet, first, count));
    } catch (const SpreadsheetError& error) {
        emit refused(error.message());
        return false;
    }
}

QString SheetEditor::copy(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    const RangeAddress part = usedPart(sheet, range);
    std::vector<std::vector<QString>> rows;
    // Rows stop at the used part, but each row keeps the full width asked for. Copying columns A
    // to E of a sheet used to column C gives two empty cells at the end of each row.
    for (int row = range.firstRow; row <= part.lastRow; ++row) {
        std::vector<QString>& texts = rows.emplace_back();
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            texts.push_back(column <= part.lastColumn ? sheet.cell(row, column).text() : QString());
    }
    return toTabSeparated(rows);
}

}  // namespace embedded::viewer
