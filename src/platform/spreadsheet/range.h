#pragma once
// A rectangle of cells on one worksheet: a small value that names its sheet and address and asks the sheet
// for everything it does. Rows and columns are 1-based.

#include <QString>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"

namespace spreadsheet {

class Worksheet;

class Range {
  public:
    // The address must lie inside the sheet (Worksheet::range checks; this asserts).
    Range(Worksheet& sheet, const RangeAddress& address);

    Worksheet& worksheet() const { return *sheet_; }
    const RangeAddress& address() const { return address_; }

    int row() const { return address_.firstRow; }
    int column() const { return address_.firstColumn; }
    int lastRow() const { return address_.lastRow; }
    int lastColumn() const { return address_.lastColumn; }
    int rowCount() const { return address_.rows(); }
    int columnCount() const { return address_.columns(); }
    long long cellCount() const { return address_.cellCount(); }

    // "$A$2:$U$9" (or "A2:U9"), "R2C1:R9C21", "凭证表!$A$2:$U$9".
    QString addressText(bool absolute = true) const;
    QString addressR1C1() const;
    QString addressWithSheet() const;

    // The cell at (row, column) counted from this range's top-left cell, which is (1, 1); it may lie
    // outside the range, as the spreadsheet allows. Throws when it falls off the sheet.
    Range cell(int row, int column) const;
    // The same top-left cell, another size.
    Range resize(int rows, int columns) const;
    // Shifted by whole rows and columns.
    Range offset(int rows, int columns) const;

    // Values. A date read from a cell with a date format comes as CellValue::date.
    CellValue value() const;  // the top-left cell
    CellBlock values() const;
    // The same values without a copy where the backend can read its cells in place: the workbook must stay
    // open and the sheet in it while the view is read (see cell_block_view.h).
    CellBlockView view() const;
    // Writes one value into every cell of the range. A text is always stored as text: a leading "=" does
    // not make a formula (the spreadsheet application would; user text must never run as a formula).
    // A date written into a cell without a number format gives it the format "yyyy-mm-dd".
    void setValue(const CellValue& value) const;
    void setValue(const QString& text) const { setValue(CellValue::text(text)); }
    void setValue(const char* utf8Text) const { setValue(CellValue::text(QString::fromUtf8(utf8Text))); }
    void setValue(double number) const { setValue(CellValue::number(number)); }
    void setValue(int number) const { setValue(CellValue::number(number)); }
    // A truth value goes through CellValue::boolean, so that true never slips in as the number 1.
    void setValue(bool) const = delete;
    // The block must have the range's size.
    void setValues(const CellBlock& block) const;
    void clearContents() const;

    // The top-left cell's text as the sheet shows it through its number format.
    QString text() const;

    // The top-left cell's formula with its leading "=", or, for a cell without one, its value as text
    // (as the spreadsheet answers). hasFormula() tells the two apart.
    bool hasFormula() const;
    QString formula() const;
    QString formulaR1C1() const;
    // A text beginning with "=" becomes a formula; any other text is stored as a value (a plain number
    // becomes a number, "" clears the cell). On a block, the A1 formula is taken as written for the
    // top-left cell and its relative references move along for the other cells; an R1C1 formula is the
    // same in every cell.
    void setFormula(const QString& formula) const;
    void setFormulaR1C1(const QString& formula) const;

    // The top-left cell's number format code ("General", "0.00", "yyyy-mm-dd").
    QString numberFormat() const;
    void setNumberFormat(const QString& code) const;

    // Makes this range the selection of its sheet, activating the sheet.
    void select() const;

    friend bool operator==(const Range& a, const Range& b) {
        return a.sheet_ == b.sheet_ && a.address_ == b.address_;
    }

  private:
    CellAddress topLeft() const { return {address_.firstRow, address_.firstColumn}; }
    void writeFormulaToEveryCell(const QString& r1c1Formula) const;

    Worksheet* sheet_;
    RangeAddress address_;
};

// Throws SpreadsheetError when the range does not lie inside the sheet's rows and columns.
void checkOnSheet(const RangeAddress& address);

}  // namespace spreadsheet
