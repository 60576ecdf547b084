#pragma once
// The expression rules of a sheet as the viewer draws them. The viewer evaluates the form the program
// writes: cells compared with texts, alone or inside OR(), optionally "=TRUE"
// ("=OR($D6=\"本月合计\",$D6=\"本年累计\")=TRUE"); rules of any other form are not drawn.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/spreadsheet/sheet_conditional_formats.h"

namespace embedded::viewer {

class ConditionalLooks {
  public:
    ConditionalLooks() = default;
    explicit ConditionalLooks(const std::vector<spreadsheet::ConditionalRule>& rules);

    // The text a cell shows, 1-based row and column.
    using CellText = std::function<QString(int row, int column)>;
    // The rule that holds for the cell, the first in priority order; nullptr when none does.
    const spreadsheet::ConditionalRule* ruleAt(int row, int column, const CellText& textAt) const;
    bool empty() const { return rules_.empty(); }

  private:
    struct Comparison {
        int row = 0;
        int column = 0;
        bool absoluteRow = false;
        bool absoluteColumn = false;
        QString text;
    };
    struct Rule {
        spreadsheet::ConditionalRule rule;
        std::vector<Comparison> anyOf;
    };
    static std::optional<std::vector<Comparison>> parse(const QString& formula);
    std::vector<Rule> rules_;
};

}  // namespace embedded::viewer
