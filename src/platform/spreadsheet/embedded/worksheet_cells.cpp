// The cell operations of an embedded worksheet: values in blocks, texts through number formats, formulas
// and number formats. Block reads and writes walk the model row by row; they are the program's hot path.

#include <algorithm>
#include <cmath>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_view_selection.h"
#include "platform/spreadsheet/number_format.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;

// Given to a cell in the General format when a date is written to it; CellReader tells a date from
// a number by the format alone, so without one the date would read back as a plain number.
const QString kDateFormat = QStringLiteral("yyyy-mm-dd");
// Compared with QString::size(), which counts UTF-16 units, so a character outside the basic
// plane, such as an emoji, counts as two.
constexpr qsizetype kMaxTextLength = 32767;

// The style an empty cell shows: its row's when the row has one, else its column's.
std::uint32_t inheritedStyle(const model::Sheet& sheet, int row, int column) {
    // hasStyle is tested rather than the style itself, because a row may have style 0 set on
    // purpose and that must still win over the column's.
    const model::RowSettings& settings = sheet.rowSettings(row);
    if (settings.hasStyle)
        return settings.style;
    for (const model::ColumnSettings& columns : sheet.columns())
        if (column >= columns.first && column <= columns.last)
            return columns.style;
    // Style 0 also stands for columns without an entry in columnStyles and is the base for new row
    // and column formats below.
    return 0;
}

// Column styles of a block's columns, looked up once per block write.
std::vector<std::uint32_t> columnStyles(const model::Sheet& sheet, const RangeAddress& address) {
    // Indexed from the block's first column, not from the sheet's. For a block over columns 3 to 6
    // and an entry for 5 to 10, the loop runs over 5 and 6 and fills indices 2 and 3; an entry
    // outside the block gives first > last and fills nothing.
    std::vector<std::uint32_t> styles(static_cast<std::size_t>(address.columns()), 0);
    for (const model::ColumnSettings& columns : sheet.columns()) {
        const int first = std::max(columns.first, address.firstColumn);
        const int last = std::min(columns.last, address.lastColumn);
        for (int column = first; column <= last; ++column)
            styles[column - address.firstColumn] = columns.style;
    }
    return styles;
}

// Refuses a text longer than a cell holds before anything of the block is written.
void checkTextLength(const model::Sheet& sheet, int row, int column, const CellValue& value) {
    if (!value.isText() || value.toText().size() <= kMaxTextLength)
        return;
    // The address in the message is that of the cell on the sheet, so callers pass sheet rows and
    // columns, not positions in the block.
    throw spreadsheet::SpreadsheetError(
        QStringLiteral("单元格 %1 的文本有 %2 个字符，超过了单元格能容纳的 %3 个字符。")
            .arg(spreadsheet::a1WithSheet(QString::fromStdString(sheet.name()), {row, column, row, column},
                                          false))
            .arg(value.toText().size())
            .arg(kMaxTextLength));
}

// Turns stored cells into values: a number in a date format reads as a date, a text comes from the cache.
class CellReader {
  public:
    // Holds references into the workbook and copies nothing, so it is cheap enough to be made for
    // a single cell, as valueAt does, but must not outlive the workbook.
    explicit CellReader(EmbeddedWorkbook& workbook)
        : model_(workbook.model()), texts_(workbook.texts()), formats_(workbook.numberFormats()) {}

    CellValue value(const model::Cell& cell) const {
        switch (cell.kind) {
            case model::CellKind::Empty:
                return {};
            case model::CellKind::Number:
                // The model has no kind for dates: the same stored number reads as a date or as a
                // number depending on the cell's style, so changing the number format changes the
                // type of value a caller gets.
                return formats_.isDateStyle(model_.styles(), cell.style) ? CellValue::date(cell.number)
                                                                         : CellValue::number(cell.number);
            case model::CellKind::String:
                // The cell holds an index into the workbook's shared strings; the cache turns it
                // into a QString.
                return CellValue::text(texts_.text(model_.strings(), cell.stringIndex));
            case model::CellKind::Boolean:
                return CellValue::boolean(cell.boolean);
            case model::CellKind::Error:
                return CellValue::error(static_cast<spreadsheet::CellError>(cell.error));
        }
        return {};
    }

  private:
    model::Workbook& model_;
    TextCache& texts_;
    NumberFormatStyles& formats_;
};

// The cells of a range read in place for a view. It holds the worksheet object, which the workbook keeps
// as long as it lives, and asks it for its model sheet on every read, so a deleted sheet or a closed
// workbook is refused instead of read.
class ModelCellSource final : public spreadsheet::CellSource {
  public:
    // Keeps only the top left corner; the size of the range is held by the CellBlockView built
    // around this source.
    ModelCellSource(const EmbeddedWorksheet& sheet, const RangeAddress& address)
        : sheet_(sheet), firstRow_(address.firstRow), firstColumn_(address.firstColumn) {}

    CellValue at(int row, int column) const override {
        // Positions in a view start at 1, hence the - 1: with firstRow_ 5, row 1 is sheet row 5
        // and row 3 is sheet row 7.
        return sheet_.valueAt(firstRow_ + row - 1, firstColumn_ + column - 1);
    }

  private:
    const EmbeddedWorksheet& sheet_;
    int firstRow_;
    int firstColumn_;
};

// Writes values into one sheet, reusing what it looks up across the cells of a block.
class CellWriter {
  public:
    // Column styles are looked up here once for the address, so write may be called just for
    // columns inside it; row styles are looked up per cell.
    CellWriter(EmbeddedWorkbook& workbook, model::Sheet& sheet, const RangeAddress& address)
        : workbook_(workbook),
          model_(workbook.model()),
          sheet_(sheet),
          firstColumn_(address.firstColumn),
          columnStyles_(columnStyles(sheet, address)) {}

    void write(int row, int column, const CellValue& value) {
        // An empty text clears the cell, as entering nothing does in the spreadsheet.
        if (value.isEmpty() || (value.isText() && value.toText().isEmpty())) {
            sheet_.clearContents(row, column);
            return;
        }
        // The new cell is made beside the stored one: a value equal to the one the cell holds leaves the
        // sheet unchanged.
        const model::Cell* stored = sheet_.cell(row, column);
        model::Cell cell = stored ? *stored : model::Cell{};
        if (!stored) {
            const model::RowSettings& settings = sheet_.rowSettings(row);
            // The same precedence as inheritedStyle, row before column, but with the column part
            // taken from the prepared list.
            cell.style = settings.hasStyle ? settings.style : columnStyles_[column - firstColumn_];
        }
        // The formula is kept apart from the cell, which has only a flag. Both must go: storing
        // the copy with the flag still set would mark a plain value as a formula.
        if (cell.hasFormula) {
            sheet_.removeFormula(row, column);
            cell.hasFormula = false;
        }
        // Comes after the style is settled, because writing a date looks at the cell's style to
        // decide whether to change it.
        setValue(cell, value);
        sheet_.storeCell(row, column, cell);
    }

  private:
    // Sets the kind and the one field that belongs to it. The other fields keep what they held, so
    // a cell's number, index or error means something only after its kind has been checked.
    void setValue(model::Cell& cell, const CellValue& value) {
        switch (value.type()) {
            case CellValue::Type::Number:
                // A cell holds no infinity and no NaN: the spreadsheet shows #NUM! for them.
                if (!std::isfinite(value.toNumber())) {
                    // Leaves before the date test below, so a non-finite date does not change the
                    // cell's format.
                    cell.kind = model::CellKind::Error;
                    cell.error = static_cast<std::uint8_t>(spreadsheet::CellError::Num);
                    break;
                }
                cell.kind = model::CellKind::Number;
                cell.number = value.toNumber();
                // A cell with any other format keeps it, so a format chosen by the user survives
                // the write of a date. The date then reads back as one only if isDateStyle accepts
                // that format.
                if (value.isDate() && isGeneral(cell.style))
                    cell.style = dateStyle(cell.style);
                break;
            case CellValue::Type::Text:
                cell.kind = model::CellKind::String;
                // Interning gives equal texts one entry in the shared strings; the cell stores its
                // index.
                cell.stringIndex = model_.strings().intern(value.toText().toStdString());
                break;
            case CellValue::Type::Boolean:
                cell.kind = model::CellKind::Boolean;
                cell.boolean = value.toBoolean();
                break;
            case CellValue::Type::Error:
                cell.kind = model::CellKind::Error;
                cell.error = static_cast<std::uint8_t>(value.toError());
                break;
            // Not reached from write, which clears the cell for an empty value before it gets
            // here.
            case CellValue::Type::Empty:
                break;
        }
    }

    bool isGeneral(std::uint32_t style) const { return model_.styles().numberFormatCode(style) == "General"; }
    std::uint32_t dateStyle(std::uint32_t style) {
        return workbook_.numberFormats().withNumberFormat(model_.styles(), style, kDateFormat);
    }

    EmbeddedWorkbook& workbook_;
    model::Workbook& model_;
    model::Sheet& sheet_;
    int firstColumn_;
    std::vector<std::uint32_t> columnStyles_;
};

}  // namespace

// Calculation is put off until a read covers a formula cell. Reading a range of plain values
// leaves it due, so alternating writes and reads of plain cells do not recalculate each time.
void EmbeddedWorksheet::recalculateBefore(const RangeAddress& address) {
    if (!workbook_->isCalculationDue())
        return;
    const model::Sheet& sheet = live();
    // Rows past rowCount hold no cells, so a range over whole columns costs no more than the rows
    // in use.
    const int lastRow = std::min(address.lastRow, sheet.rowCount());
    for (int row = address.firstRow; row <= lastRow; ++row) {
        bool hasFormula = false;
        sheet.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            // Accumulates over the row, as the callback has no way to stop the walk early; the
            // scan ends after the first row with a match.
            hasFormula |= cell.hasFormula && column >= address.firstColumn && column <= address.lastColumn;
        });
        if (hasFormula) {
            workbook_->calculateIfDue();
            return;
        }
    }
}

CellBlock EmbeddedWorksheet::readValues(const RangeAddress& address) {
    const model::Sheet& sheet = live();
    // Must come before the cells are read: a formula's result is stored in its cell, and
    // writeFormula leaves that cell empty until the calculation.
    recalculateBefore(address);
    const CellReader reader(*workbook_);
    // Sized for the whole address, even where the sheet has fewer rows; positions without a stored
    // cell are not visited and keep the block's initial value.
    CellBlock block(address.rows(), address.columns());
    const int lastRow = std::min(address.lastRow, sheet.rowCount());
    for (int row = address.firstRow; row <= lastRow; ++row) {
        const int blockRow = row - address.firstRow + 1;
        sheet.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            if (column < address.firstColumn || column > address.lastColumn)
                return;
            // Sheet positions become block positions counted from 1: for the range C5:E9, the cell
            // D7 (row 7, column 4) goes to row 3, column 2.
            block.at(blockRow, column - address.firstColumn + 1) = reader.value(cell);
        });
    }
    return block;
}

spreadsheet::CellBlockView EmbeddedWorksheet::viewValues(const RangeAddress& address) {
    // Called for its check alone, so that a sheet that can no longer be used is refused when the
    // view is made and not first when a cell is read.
    live();
    // Runs once, when the view is made. Later reads through the view go to valueAt, which does not
    // calculate, so they show whatever the cells hold at that moment.
    recalculateBefore(address);
    return spreadsheet::CellBlockView(std::make_shared<const ModelCellSource>(*this, address), address.rows(),
                                      address.columns());
}

// Does not recalculate, so a formula cell gives its last stored result; callers that need a
// current one run recalculateBefore first, as viewValues does.
CellValue EmbeddedWorksheet::valueAt(int row, int column) const {
    const model::Cell* cell = live().cell(row, column);
    return cell ? CellReader(*workbook_).value(*cell) : CellValue();
}

void EmbeddedWorksheet::writeValues(const RangeAddress& address, const CellBlock& block) {
    model::Sheet& sheet = live();
    guard_.check(GuardedEdit::Contents, address);
    // A separate pass over the whole block before the first write, so that one text too long
    // leaves the sheet as it was. This pass takes its bounds from the block and the writing pass
    // from the address, so the block has to cover the address.
    for (int row = 1; row <= block.rows(); ++row)
        for (int column = 1; column <= block.columns(); ++column)
            checkTextLength(sheet, address.firstRow + row - 1, address.firstColumn + column - 1,
                            block.at(row, column));
    CellWriter writer(*workbook_, sheet, address);
    for (int row = address.firstRow; row <= address.lastRow; ++row)
        for (int column = address.firstColumn; column <= address.lastColumn; ++column)
            writer.write(row, column, block.at(row - address.firstRow + 1, column - address.firstColumn + 1));
    workbook_->markChanged();
}

void EmbeddedWorksheet::fillValue(const RangeAddress& address, const CellValue& value) {
    // Clearing visits stored cells only, where the loop below would go through every position of
    // the address. An empty text does not take this way: the writer clears cell by cell for it.
    if (value.isEmpty()) {
        clearContents(address);
        return;
    }
    model::Sheet& sheet = live();
    guard_.check(GuardedEdit::Contents, address);
    // One check is enough, as every cell gets the same value; the message names the first cell of
    // the range.
    checkTextLength(sheet, address.firstRow, address.firstColumn, value);
    CellWriter writer(*workbook_, sheet, address);
    for (int row = address.firstRow; row <= address.lastRow; ++row)
        for (int column = address.firstColumn; column <= address.lastColumn; ++column)
            writer.write(row, column, value);
    workbook_->markChanged();
}

void EmbeddedWorksheet::clearContents(const RangeAddress& address) {
    model::Sheet& sheet = live();
    guard_.check(GuardedEdit::Contents, address);
    const int lastRow = std::min(address.lastRow, sheet.rowCount());
    for (int row = address.firstRow; row <= lastRow; ++row) {
        // Columns are gathered first and cleared after the walk, so that the row is not changed
        // while it is being iterated.
        std::vector<int> columns;
        sheet.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            if (column >= address.firstColumn && column <= address.lastColumn && !cell.isBlank())
                columns.push_back(column);
        });
        for (const int column : columns)
            sheet.clearContents(row, column);
    }
    workbook_->markChanged();
}

QString EmbeddedWorksheet::readDisplayText(spreadsheet::CellAddress cell) {
    const RangeAddress address{cell.row, cell.column, cell.row, cell.column};
    // Goes through readValues and not valueAt, so that a due calculation runs before the text is
    // made.
    const CellValue value = readValues(address).at(1, 1);
    return spreadsheet::formatDisplayText(value, readNumberFormat(cell));
}

std::optional<QString> EmbeddedWorksheet::readFormula(spreadsheet::CellAddress cell) {
    const model::Sheet& sheet = live();
    const model::Cell* stored = sheet.cell(cell.row, cell.column);
    if (!stored || !stored->hasFormula)
        return std::nullopt;
    const model::Formula* formula = sheet.formula(cell.row, cell.column);
    if (!formula || !formula->dataTable.empty())  // a what-if data table's cell reads as its value
        return std::nullopt;
    // The model keeps formulas without the equals sign: writeFormula cuts it off and it is put
    // back here, so "=A1+B1" is stored as "A1+B1" and reads as it was written.
    return QLatin1Char('=') + QString::fromStdString(formula->text);
}

void EmbeddedWorksheet::writeFormula(spreadsheet::CellAddress cell, const QString& a1Formula) {
    model::Sheet& sheet = live();
    guard_.check(GuardedEdit::Contents, {cell.row, cell.column, cell.row, cell.column});
    // Has to be asked before cellForWrite, which hands back a cell even where none was stored;
    // afterwards a new cell could not be told from an old one, and an old one would lose its own
    // style.
    const bool existed = sheet.cell(cell.row, cell.column) != nullptr;
    model::Cell& stored = sheet.cellForWrite(cell.row, cell.column);
    if (!existed)
        stored.style = inheritedStyle(sheet, cell.row, cell.column);
    // The old value goes: the formula's own value comes with the next calculation.
    stored.kind = model::CellKind::Empty;
    stored.number = 0;
    // mid(1) drops the first character without looking at it, so a1Formula must begin with "=".
    sheet.setFormula(cell.row, cell.column, model::Formula{a1Formula.mid(1).toStdString(), {}});
    workbook_->markChanged();
}

QString EmbeddedWorksheet::readNumberFormat(spreadsheet::CellAddress cell) {
    const model::Sheet& sheet = live();
    const model::Cell* stored = sheet.cell(cell.row, cell.column);
    // A stored cell's own style counts even when it is 0; row and column styles apply just where
    // no cell is stored.
    const std::uint32_t style = stored ? stored->style : inheritedStyle(sheet, cell.row, cell.column);
    return workbook_->numberFormats().formatCode(workbook_->model().styles(), style);
}

void EmbeddedWorksheet::writeNumberFormat(const RangeAddress& address, const QString& code) {
    model::Sheet& sheet = live();
    guard_.check(GuardedEdit::Formats, address);
    model::Styles& styles = workbook_->model().styles();
    NumberFormatStyles& formats = workbook_->numberFormats();
    const bool wholeColumns = address.firstRow == 1 && address.lastRow == spreadsheet::kMaxRows;
    const bool wholeRows = address.firstColumn == 1 && address.lastColumn == spreadsheet::kMaxColumns;
    // A range over the whole sheet is both and is handled as whole columns. Formats of whole rows
    // or columns go into their settings, so no cell has to be created for each empty position.
    if (wholeColumns) {
        setColumnsNumberFormat(address.firstColumn, address.lastColumn, code);
    } else if (wholeRows) {
        for (int row = address.firstRow; row <= address.lastRow; ++row) {
            model::RowSettings& settings = sheet.rowSettingsForWrite(row);
            // Builds on the row's present style, and must read hasStyle before the next line sets
            // it.
            settings.style = formats.withNumberFormat(styles, settings.hasStyle ? settings.style : 0, code);
            settings.hasStyle = true;
        }
    }
    if (wholeColumns || wholeRows) {
        // Cells already stored take the format too; empty ones show the row's or column's.
        const int lastRow = std::min(address.lastRow, sheet.rowCount());
        for (int row = address.firstRow; row <= lastRow; ++row) {
            // Gathered before writing for the same reason as in clearContents: cellForWrite is not
            // called during the walk.
            std::vector<int> columns;
            sheet.forEachCellInRow(row, [&](int column, const model::Cell&) {
                if (column >= address.firstColumn && column <= address.lastColumn)
                    columns.push_back(column);
            });
            for (const int column : columns) {
                model::Cell& cell = sheet.cellForWrite(row, column);
                cell.style = formats.withNumberFormat(styles, cell.style, code);
            }
        }
    } else {
        for (int row = address.firstRow; row <= address.lastRow; ++row) {
            for (int column = address.firstColumn; column <= address.lastColumn; ++column) {
                const bool existed = sheet.cell(row, column) != nullptr;
                // In a smaller range empty positions get a cell too, since there is no row or
                // column setting to carry the format. The new cell starts from the style it showed
                // until now.
                model::Cell& cell = sheet.cellForWrite(row, column);
                if (!existed)
                    cell.style = inheritedStyle(sheet, row, column);
                cell.style = formats.withNumberFormat(styles, cell.style, code);
            }
        }
    }
    workbook_->markChanged();
}

// Rebuilds the column entries so that first to last carry the format and the others stay as they
// were. With entries 2-5 and 8-9 and columns 4 to 10 to format, the result is 2-3 unchanged, 4-5
// and 8-9 reformatted, and new entries 6-7 and 10-10. It does not mark the workbook as changed;
// writeNumberFormat does.
void EmbeddedWorksheet::setColumnsNumberFormat(int first, int last, const QString& code) {
    std::vector<model::ColumnSettings>& columns = live().columns();
    model::Styles& styles = workbook_->model().styles();
    NumberFormatStyles& formats = workbook_->numberFormats();
    // Entries are split where the formatted columns begin and end, and the gaps between them filled.
    std::vector<model::ColumnSettings> result;
    std::vector<std::pair<int, int>> covered;
    for (const model::ColumnSettings& entry : columns) {
        if (entry.last < first || entry.first > last) {
            result.push_back(entry);
            continue;
        }
        if (entry.first < first) {
            result.push_back(entry);
            result.back().last = first - 1;
        }
        // A copy of the entry, so that its other settings carry over to the part being formatted.
        // An entry reaching past both ends is split into three.
        model::ColumnSettings inside = entry;
        inside.first = std::max(entry.first, first);
        inside.last = std::min(entry.last, last);
        inside.style = formats.withNumberFormat(styles, entry.style, code);
        covered.emplace_back(inside.first, inside.last);
        result.push_back(inside);
        if (entry.last > last) {
            result.push_back(entry);
            result.back().first = last + 1;
        }
    }
    // The gap search below moves forward only, so the covered stretches must be in ascending
    // order.
    std::sort(covered.begin(), covered.end());
    int next = first;
    const auto fill = [&](int from, int to) {
        // No gap: a covered stretch starts right at next, or the last one ends at the last column.
        if (from > to)
            return;
        model::ColumnSettings gap;
        gap.first = from;
        gap.last = to;
        gap.style = formats.withNumberFormat(styles, 0, code);
        result.push_back(gap);
    };
    for (const auto& [from, to] : covered) {
        fill(next, from - 1);
        // In the example above next goes from 4 to 6 after 4-5, then to 10 after 8-9, and the
        // final fill adds 10-10.
        next = to + 1;
    }
    fill(next, last);
    // Gap entries were appended at the end, so the order by first column is restored here.
    std::sort(
        result.begin(), result.end(),
        [](const model::ColumnSettings& a, const model::ColumnSettings& b) { return a.first < b.first; });
    columns = std::move(result);
}

void EmbeddedWorksheet::select(const RangeAddress& address) {
    // Comes first, so that an address off the sheet is refused before the active sheet or the
    // selection changes.
    spreadsheet::checkOnSheet(address);
    activate();
    writeViewSelection(*sheet_, address);
}

RangeAddress EmbeddedWorksheet::selectionAddress() const {
    // Without a model sheet the last known selection is returned, unlike the cell operations,
    // which go through live().
    if (!sheet_)
        return selection_;
    const model::PreservedElement* views = findPreservedElement(*sheet_, "sheetViews");
    const std::string_view xml = views ? std::string_view(views->xml) : std::string_view();
    // The view XML is parsed again only when it differs from the text parsed last, so repeated
    // calls cost one comparison. XML that gives no selection counts as A1.
    if (xml != selectionSource_) {
        selection_ = readViewSelection(xml).value_or(RangeAddress{1, 1, 1, 1});
        // Kept as a string of its own, because the view points into the sheet's element, whose
        // text may be replaced later.
        selectionSource_ = std::string(xml);
    }
    return selection_;
}

}  // namespace embedded
