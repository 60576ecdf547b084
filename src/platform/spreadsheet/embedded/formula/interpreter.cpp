#include "platform/spreadsheet/embedded/formula/interpreter.h"

#include <cmath>

namespace embedded::formula {
namespace {

// Ranges this narrow are read cell by cell; wider ones walk the row's stored cells.
constexpr int kNarrowRangeColumns = 32;

CellValue arithmetic(BinaryOperator op, double a, double b) {
    double result = 0;
    switch (op) {
        case BinaryOperator::Add:
            result = approximateAdd(a, b);
            break;
        case BinaryOperator::Subtract:
            result = approximateAdd(a, -b);
            break;
        case BinaryOperator::Multiply:
            result = a * b;
            break;
        case BinaryOperator::Divide:
            if (b == 0)
                return CellValue::error(CellError::Div0);
            result = a / b;
            break;
        case BinaryOperator::Power:
            if (a == 0 && b == 0)
                return CellValue::error(CellError::Num);
            if (a == 0 && b < 0)
                return CellValue::error(CellError::Div0);
            result = std::pow(a, b);
            break;
        default:
            return CellValue::error(CellError::Value);
    }
    if (!std::isfinite(result))
        return CellValue::error(CellError::Num);
    return CellValue::number(result);
}

bool isComparison(BinaryOperator op) {
    return op == BinaryOperator::Equal || op == BinaryOperator::NotEqual || op == BinaryOperator::Less ||
           op == BinaryOperator::LessEqual || op == BinaryOperator::Greater ||
           op == BinaryOperator::GreaterEqual;
}

}  // namespace

Operand Arguments::operand(int index) const {
    return interpreter_.evaluateOperand(call_.children[index], at_);
}

CellValue Arguments::value(int index) const {
    return interpreter_.scalar(operand(index), at_);
}

void Arguments::forEachValue(const std::function<bool(const CellValue&, bool fromReference)>& visit) const {
    for (int i = 0; i < count(); ++i) {
        if (isMissing(i)) {
            if (!visit(CellValue(), false))
                return;
            continue;
        }
        const Operand evaluated = operand(i);
        if (const auto* range = std::get_if<RangeArgument>(&evaluated)) {
            if (!interpreter_.forEachCell(*range, [&](const CellValue& v) { return visit(v, true); }))
                return;
        } else if (!visit(std::get<CellValue>(evaluated), false)) {
            return;
        }
    }
}

CellValue Interpreter::evaluate(const Node& root, const CellPosition& at) {
    return scalar(evaluateOperand(root, at), at);
}

Operand Interpreter::evaluateOperand(const Node& node, const CellPosition& at) {
    switch (node.kind) {
        case NodeKind::Constant:
            return node.constant;
        case NodeKind::Missing:
            return CellValue();
        case NodeKind::Reference: {
            const Reference& r = node.reference;
            if (r.sheet < 0)
                return CellValue::error(CellError::Ref);
            return RangeArgument{r.sheet, {r.firstRow, r.firstColumn, r.lastRow, r.lastColumn}};
        }
        case NodeKind::Name:
            return CellValue::error(CellError::Name);  // the binder replaces every name it knows
        case NodeKind::Identity:
            return evaluateOperand(node.children[0], at);
        case NodeKind::Negate:
        case NodeKind::Percent: {
            const auto number = toNumber(scalar(evaluateOperand(node.children[0], at), at));
            if (number.error)
                return CellValue::error(*number.error);
            return CellValue::number(node.kind == NodeKind::Negate ? -number.value : number.value / 100);
        }
        case NodeKind::Binary:
            return evaluateBinary(node, at);
        case NodeKind::Function: {
            if (node.function < 0)
                return CellValue::error(CellError::Name);
            const Arguments arguments(*this, node, at);
            return functionAt(node.function).evaluate(arguments);
        }
    }
    return CellValue::error(CellError::Value);
}

CellValue Interpreter::evaluateBinary(const Node& node, const CellPosition& at) {
    const CellValue left = scalar(evaluateOperand(node.children[0], at), at);
    const CellValue right = scalar(evaluateOperand(node.children[1], at), at);
    const BinaryOperator op = node.binaryOperator;
    if (isComparison(op))
        return compareValues(left, right, op);
    if (op == BinaryOperator::Concatenate) {
        const auto a = toText(left);
        if (a.error)
            return CellValue::error(*a.error);
        const auto b = toText(right);
        if (b.error)
            return CellValue::error(*b.error);
        return CellValue::text(a.value + b.value);
    }
    const auto a = toNumber(left);
    if (a.error)
        return CellValue::error(*a.error);
    const auto b = toNumber(right);
    if (b.error)
        return CellValue::error(*b.error);
    return arithmetic(op, a.value, b.value);
}

CellValue Interpreter::scalar(const Operand& operand, const CellPosition& at) const {
    const auto* argument = std::get_if<RangeArgument>(&operand);
    if (!argument)
        return std::get<CellValue>(operand);
    const spreadsheet::RangeAddress& range = argument->range;
    if (range.rows() == 1 && range.columns() == 1)
        return cellValue(argument->sheet, range.firstRow, range.firstColumn);
    if (range.columns() == 1 && at.row >= range.firstRow && at.row <= range.lastRow)
        return cellValue(argument->sheet, at.row, range.firstColumn);
    if (range.rows() == 1 && at.column >= range.firstColumn && at.column <= range.lastColumn)
        return cellValue(argument->sheet, range.firstRow, at.column);
    return CellValue::error(CellError::Value);
}

CellValue Interpreter::valueOf(const model::Cell& cell) const {
    switch (cell.kind) {
        case model::CellKind::Empty:
            return CellValue();
        case model::CellKind::Number:
            return CellValue::number(cell.number);
        case model::CellKind::String: {
            const std::string_view text = workbook_.strings().at(cell.stringIndex);
            return CellValue::text(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
        case model::CellKind::Boolean:
            return CellValue::boolean(cell.boolean);
        case model::CellKind::Error:
            if (cell.error > static_cast<std::uint8_t>(CellError::GettingData))
                return CellValue::error(CellError::Value);
            return CellValue::error(static_cast<CellError>(cell.error));
    }
    return CellValue();
}

CellValue Interpreter::cellValue(int sheet, int row, int column) const {
    const model::Cell* cell = workbook_.sheets()[static_cast<std::size_t>(sheet)]->cell(row, column);
    return cell ? valueOf(*cell) : CellValue();
}

bool Interpreter::forEachCell(const RangeArgument& argument,
                              const std::function<bool(const CellValue&)>& visit) const {
    const model::Sheet& sheet = *workbook_.sheets()[static_cast<std::size_t>(argument.sheet)];
    const spreadsheet::RangeAddress& range = argument.range;
    const int lastRow = std::min(range.lastRow, sheet.rowCount());
    for (int row = range.firstRow; row <= lastRow; ++row) {
        if (range.columns() <= kNarrowRangeColumns) {
            for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
                const model::Cell* cell = sheet.cell(row, column);
                if (cell && cell->kind != model::CellKind::Empty && !visit(valueOf(*cell)))
                    return false;
            }
            continue;
        }
        bool stopped = false;
        sheet.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            if (stopped || column < range.firstColumn || column > range.lastColumn)
                return;
            if (cell.kind != model::CellKind::Empty && !visit(valueOf(cell)))
                stopped = true;
        });
        if (stopped)
            return false;
    }
    return true;
}

}  // namespace embedded::formula
