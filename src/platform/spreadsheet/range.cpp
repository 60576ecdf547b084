#include "platform/spreadsheet/range.h"

#include <QLocale>
#include <cassert>

#include "platform/spreadsheet/common/formula_notation.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace spreadsheet {
namespace {

bool liesOnSheet(const RangeAddress& a) {
    return a.firstRow >= 1 && a.firstColumn >= 1 && a.firstRow <= a.lastRow &&
           a.firstColumn <= a.lastColumn && a.lastRow <= kMaxRows && a.lastColumn <= kMaxColumns;
}

// What the formula setters store for a text without a leading "=": what typing it into the cell gives.
CellValue typedConstant(const QString& text) {
    if (text.isEmpty())
        return {};
    bool isNumber = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &isNumber);
    return isNumber ? CellValue::number(number) : CellValue::text(text);
}

}  // namespace

void checkOnSheet(const RangeAddress& address) {
    if (!liesOnSheet(address))
        throw SpreadsheetError(QStringLiteral("单元格区域超出工作表的范围（行 %1 至 %2，列 %3 至 %4）。")
                                   .arg(address.firstRow)
                                   .arg(address.lastRow)
                                   .arg(address.firstColumn)
                                   .arg(address.lastColumn));
}

Range::Range(Worksheet& sheet, const RangeAddress& address) : sheet_(&sheet), address_(address) {
    assert(liesOnSheet(address));
}

QString Range::addressText(bool absolute) const {
    return a1(address_, absolute);
}
QString Range::addressR1C1() const {
    return r1c1(address_);
}
QString Range::addressWithSheet() const {
    return a1WithSheet(sheet_->name(), address_, true);
}

Range Range::cell(int row, int column) const {
    const int r = address_.firstRow + row - 1;
    const int c = address_.firstColumn + column - 1;
    const RangeAddress target{r, c, r, c};
    checkOnSheet(target);
    return Range(*sheet_, target);
}

Range Range::resize(int rows, int columns) const {
    const RangeAddress target{address_.firstRow, address_.firstColumn, address_.firstRow + rows - 1,
                              address_.firstColumn + columns - 1};
    checkOnSheet(target);
    return Range(*sheet_, target);
}

Range Range::offset(int rows, int columns) const {
    const RangeAddress target{address_.firstRow + rows, address_.firstColumn + columns,
                              address_.lastRow + rows, address_.lastColumn + columns};
    checkOnSheet(target);
    return Range(*sheet_, target);
}

CellValue Range::value() const {
    const CellBlock block = sheet_->readValues({row(), column(), row(), column()});
    return block.at(1, 1);
}

CellBlock Range::values() const {
    return sheet_->readValues(address_);
}

CellBlockView Range::view() const {
    return sheet_->viewValues(address_);
}

void Range::setValue(const CellValue& value) const {
    sheet_->fillValue(address_, value);
}

void Range::setValues(const CellBlock& block) const {
    if (block.rows() != rowCount() || block.columns() != columnCount())
        throw SpreadsheetError(QStringLiteral("写入区域 %1 的数据有 %2 行 %3 列，与区域的 %4 行 %5 列不符。")
                                   .arg(addressWithSheet())
                                   .arg(block.rows())
                                   .arg(block.columns())
                                   .arg(rowCount())
                                   .arg(columnCount()));
    sheet_->writeValues(address_, block);
}

void Range::clearContents() const {
    sheet_->clearContents(address_);
}

QString Range::text() const {
    return sheet_->readDisplayText(topLeft());
}

bool Range::hasFormula() const {
    return sheet_->readFormula(topLeft()).has_value();
}

QString Range::formula() const {
    if (auto formula = sheet_->readFormula(topLeft()))
        return *formula;
    return value().asText();
}

QString Range::formulaR1C1() const {
    if (auto formula = sheet_->readFormula(topLeft()))
        return formulaToR1C1(*formula, topLeft());
    return value().asText();
}

void Range::setFormula(const QString& formula) const {
    if (!formula.startsWith(QLatin1Char('='))) {
        setValue(typedConstant(formula));
        return;
    }
    if (cellCount() == 1) {
        sheet_->writeFormula(topLeft(), formula);
        return;
    }
    writeFormulaToEveryCell(formulaToR1C1(formula, topLeft()));
}

void Range::setFormulaR1C1(const QString& formula) const {
    if (!formula.startsWith(QLatin1Char('='))) {
        setValue(typedConstant(formula));
        return;
    }
    writeFormulaToEveryCell(formula);
}

void Range::writeFormulaToEveryCell(const QString& r1c1Formula) const {
    for (int r = address_.firstRow; r <= address_.lastRow; ++r)
        for (int c = address_.firstColumn; c <= address_.lastColumn; ++c)
            sheet_->writeFormula({r, c}, formulaToA1(r1c1Formula, {r, c}));
}

QString Range::numberFormat() const {
    return sheet_->readNumberFormat(topLeft());
}

void Range::setNumberFormat(const QString& code) const {
    sheet_->writeNumberFormat(address_, code);
}

void Range::select() const {
    sheet_->select(address_);
}

}  // namespace spreadsheet
