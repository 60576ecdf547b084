#include "platform/spreadsheet/embedded/formula/calculation.h"

#include <cmath>

#include "platform/spreadsheet/embedded/formula/binder.h"
#include "platform/spreadsheet/embedded/formula/dependency_order.h"
#include "platform/spreadsheet/embedded/formula/functions.h"
#include "platform/spreadsheet/embedded/formula/interpreter.h"
#include "platform/spreadsheet/embedded/formula/parser.h"

namespace embedded::formula {
namespace {

void collectPrecedents(const Node& node, std::vector<Precedent>& precedents) {
    if (node.kind == NodeKind::Reference && node.reference.sheet >= 0) {
        const Reference& r = node.reference;
        precedents.push_back({r.sheet, {r.firstRow, r.firstColumn, r.lastRow, r.lastColumn}});
    }
    for (const Node& child : node.children)
        collectPrecedents(child, precedents);
}

bool usesOnlyKnownFunctions(const Node& node) {
    if (node.kind == NodeKind::Function) {
        const int function = findFunction(node.name);
        if (function < 0)
            return false;
        const auto count = static_cast<int>(node.children.size());
        if (count < functionAt(function).minArguments || count > functionAt(function).maxArguments)
            return false;
    }
    for (const Node& child : node.children)
        if (!usesOnlyKnownFunctions(child))
            return false;
    return true;
}

// A formula cell shows what its formula gave; a formula that gives an empty cell shows 0.
void setResult(model::Workbook& workbook, model::Cell& cell, const CellValue& value) {
    switch (value.type()) {
        case CellValue::Type::Empty:
            cell.kind = model::CellKind::Number;
            cell.number = 0;
            break;
        case CellValue::Type::Number:
            if (std::isfinite(value.toNumber())) {
                cell.kind = model::CellKind::Number;
                cell.number = value.toNumber();
            } else {
                cell.kind = model::CellKind::Error;
                cell.error = static_cast<std::uint8_t>(CellError::Num);
            }
            break;
        case CellValue::Type::Text: {
            const QByteArray utf8 = value.toText().toUtf8();
            cell.kind = model::CellKind::String;
            cell.stringIndex = workbook.strings().intern(std::string_view(utf8.constData(), utf8.size()));
            break;
        }
        case CellValue::Type::Boolean:
            cell.kind = model::CellKind::Boolean;
            cell.boolean = value.toBoolean();
            break;
        case CellValue::Type::Error:
            cell.kind = model::CellKind::Error;
            cell.error = static_cast<std::uint8_t>(value.toError());
            break;
    }
}

void storeResult(model::Workbook& workbook, const CellPosition& at, const CellValue& value) {
    model::Sheet& sheet = *workbook.sheets()[static_cast<std::size_t>(at.sheet)];
    // A result equal to the one stored leaves the sheet unchanged.
    const model::Cell* stored = sheet.cell(at.row, at.column);
    model::Cell cell = stored ? *stored : model::Cell{};
    setResult(workbook, cell, value);
    sheet.storeCell(at.row, at.column, cell);
}

}  // namespace

CalculationReport calculate(model::Workbook& workbook) {
    CalculationReport report;
    const auto markUnevaluated = [&report](const CellPosition& at, std::string reason) {
        report.unevaluated.push_back(at);
        report.unevaluatedReasons.push_back(std::move(reason));
    };

    std::vector<CellPosition> positions;
    std::vector<Node> formulas;
    Binder binder(workbook);
    for (std::size_t sheet = 0; sheet < workbook.sheets().size(); ++sheet) {
        workbook.sheets()[sheet]->forEachFormula([&](int row, int column, const model::Formula& formula) {
            const CellPosition at{static_cast<int>(sheet), row, column};
            if (!formula.dataTable.empty())
                return;  // a what-if data table's values stand as the file gave them
            // Array formulas spill one calculation over many cells; their stored values stand.
            if (!formula.arrayRange.empty())
                return markUnevaluated(at, "array formula");
            auto parsed = parseFormula(formula.text);
            if (const auto* error = std::get_if<ParseError>(&parsed))
                return markUnevaluated(at, error->message);
            Node& root = std::get<Node>(parsed);
            if (auto failure = binder.bind(root, at))
                return markUnevaluated(at, std::move(*failure));
            positions.push_back(at);
            formulas.push_back(std::move(root));
        });
    }

    std::vector<std::vector<Precedent>> precedents(formulas.size());
    for (std::size_t i = 0; i < formulas.size(); ++i)
        collectPrecedents(formulas[i], precedents[i]);

    Interpreter interpreter(workbook);
    forEachCalculationStep(positions, precedents, [&](std::span<const int> group, bool circular) {
        for (const int formula : group) {
            const auto index = static_cast<std::size_t>(formula);
            storeResult(workbook, positions[index],
                        circular ? CellValue::error(kCircularReferenceError)
                                 : interpreter.evaluate(formulas[index], positions[index]));
        }
    });
    return report;
}

bool isFormulaEvaluable(std::string_view formulaText) {
    const auto parsed = parseFormula(formulaText);
    const auto* root = std::get_if<Node>(&parsed);
    return root && usesOnlyKnownFunctions(*root);
}

}  // namespace embedded::formula
