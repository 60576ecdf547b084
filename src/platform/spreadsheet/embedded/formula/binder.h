#pragma once
// Resolves a parsed formula against the workbook: sheet names become sheet positions, defined names are
// replaced by their definitions (workbook-level and sheet-level; relative parts shift with the cell that
// uses the name) and functions are looked up. What cannot be resolved makes the formula unevaluable.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/spreadsheet/embedded/formula/calculation.h"
#include "platform/spreadsheet/embedded/formula/parser.h"
#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::formula {

class Binder {
  public:
    explicit Binder(const model::Workbook& workbook);

    // Binds the formula written in cell `at` in place; the reason when it cannot be evaluated.
    std::optional<std::string> bind(Node& root, const CellPosition& at);

  private:
    std::optional<std::string> bindNode(Node& node, const CellPosition& at);
    std::optional<std::string> replaceName(Node& node, const CellPosition& at);
    std::optional<std::size_t> findName(const std::string& upperName, int scopeSheet) const;
    int sheetIndex(const std::string& name) const;

    const model::Workbook& workbook_;
    std::unordered_map<std::string, int> sheetByUpperName_;
    std::map<std::pair<std::string, int>, std::size_t> nameByScope_;  // (upper name, sheet or -1)
    std::unordered_map<std::size_t, std::variant<Node, ParseError>> parsedNames_;
    std::vector<std::size_t> namesInProgress_;
};

}  // namespace embedded::formula
