#include "platform/spreadsheet/embedded/formula/binder.h"

#include <algorithm>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/formula/functions.h"

namespace embedded::formula {
namespace {

constexpr int kGlobalScope = -1;
// Names defined through other names; deeper chains are treated as unreadable.
constexpr std::size_t kMaxNameDepth = 32;

// Moves a relative coordinate by offset, wrapping around the sheet's edge as the spreadsheet does.
int shifted(int coordinate, int offset, int limit) {
    return ((coordinate - 1 + offset) % limit + limit) % limit + 1;
}

// Relative parts of a name's definition are stored as seen from A1; in use they are seen from the cell.
void shiftRelativeReferences(Node& node, const CellPosition& at) {
    if (node.kind == NodeKind::Reference) {
        Reference& r = node.reference;
        const int rowOffset = at.row - 1, columnOffset = at.column - 1;
        if (!r.wholeColumns) {
            if (!r.firstRowAbsolute)
                r.firstRow = shifted(r.firstRow, rowOffset, spreadsheet::kMaxRows);
            if (!r.lastRowAbsolute)
                r.lastRow = shifted(r.lastRow, rowOffset, spreadsheet::kMaxRows);
        }
        if (!r.wholeRows) {
            if (!r.firstColumnAbsolute)
                r.firstColumn = shifted(r.firstColumn, columnOffset, spreadsheet::kMaxColumns);
            if (!r.lastColumnAbsolute)
                r.lastColumn = shifted(r.lastColumn, columnOffset, spreadsheet::kMaxColumns);
        }
        if (r.firstRow > r.lastRow)
            std::swap(r.firstRow, r.lastRow);
        if (r.firstColumn > r.lastColumn)
            std::swap(r.firstColumn, r.lastColumn);
    }
    for (Node& child : node.children)
        shiftRelativeReferences(child, at);
}

}  // namespace

Binder::Binder(const model::Workbook& workbook) : workbook_(workbook) {
    const auto& sheets = workbook.sheets();
    for (std::size_t i = 0; i < sheets.size(); ++i)
        sheetByUpperName_.emplace(upperAscii(sheets[i]->name()), static_cast<int>(i));
    const auto& names = workbook.names();
    for (std::size_t i = 0; i < names.size(); ++i)
        nameByScope_.emplace(std::pair{upperAscii(names[i].name), names[i].localSheet.value_or(kGlobalScope)},
                             i);
}

std::optional<std::string> Binder::bind(Node& root, const CellPosition& at) {
    return bindNode(root, at);
}

int Binder::sheetIndex(const std::string& name) const {
    const auto found = sheetByUpperName_.find(upperAscii(name));
    return found == sheetByUpperName_.end() ? -1 : found->second;
}

std::optional<std::size_t> Binder::findName(const std::string& upperName, int scopeSheet) const {
    if (const auto local = nameByScope_.find({upperName, scopeSheet}); local != nameByScope_.end())
        return local->second;
    if (const auto global = nameByScope_.find({upperName, kGlobalScope}); global != nameByScope_.end())
        return global->second;
    return std::nullopt;
}

std::optional<std::string> Binder::bindNode(Node& node, const CellPosition& at) {
    switch (node.kind) {
        case NodeKind::Reference: {
            if (node.reference.sheetName.empty()) {
                node.reference.sheet = at.sheet;
                return std::nullopt;
            }
            node.reference.sheet = sheetIndex(node.reference.sheetName);
            if (node.reference.sheet < 0)
                return "unknown sheet " + node.reference.sheetName;
            return std::nullopt;
        }
        case NodeKind::Name:
            return replaceName(node, at);
        case NodeKind::Function: {
            node.function = findFunction(node.name);
            if (node.function < 0)
                return "function " + node.name + " is not supported";
            const FunctionInfo& function = functionAt(node.function);
            const int count = static_cast<int>(node.children.size());
            if (count < function.minArguments || count > function.maxArguments)
                return "wrong number of arguments for " + node.name;
            break;
        }
        default:
            break;
    }
    for (Node& child : node.children)
        if (auto failure = bindNode(child, at))
            return failure;
    return std::nullopt;
}

std::optional<std::string> Binder::replaceName(Node& node, const CellPosition& at) {
    int scope = at.sheet;
    if (!node.reference.sheetName.empty()) {
        scope = sheetIndex(node.reference.sheetName);
        if (scope < 0)
            return "unknown sheet " + node.reference.sheetName;
    }
    const auto index = findName(upperAscii(node.name), scope);
    if (!index)
        return "unknown name " + node.name;
    if (std::find(namesInProgress_.begin(), namesInProgress_.end(), *index) != namesInProgress_.end() ||
        namesInProgress_.size() >= kMaxNameDepth)
        return "name " + node.name + " refers to itself";

    auto parsed = parsedNames_.find(*index);
    if (parsed == parsedNames_.end())
        parsed = parsedNames_.emplace(*index, parseFormula(workbook_.names()[*index].refersTo)).first;
    if (const auto* error = std::get_if<ParseError>(&parsed->second))
        return "name " + node.name + " cannot be read: " + error->message;

    Node definition = std::get<Node>(parsed->second);
    shiftRelativeReferences(definition, at);
    namesInProgress_.push_back(*index);
    auto failure = bindNode(definition, at);
    namesInProgress_.pop_back();
    if (failure)
        return failure;
    node = std::move(definition);
    return std::nullopt;
}

}  // namespace embedded::formula
