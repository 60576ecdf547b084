#include "platform/spreadsheet/common/cell_replacement.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/worksheet.h"

namespace spreadsheet {

std::optional<CellReplacement> replacementFor(CellAddress cell, const std::optional<QString>& formula,
                                              const CellValue& constant, const FindPattern& pattern,
                                              const QString& replacement, FindIn lookIn) {
    if (formula) {
        if (lookIn != FindIn::Formulas)
            return std::nullopt;
        // The "=" stays: the match is looked for in the formula's text after it.
        const std::optional<QString> body = pattern.replaced(formula->mid(1), replacement);
        if (!body)
            return std::nullopt;
        return CellReplacement{cell, QLatin1Char('=') + *body, {}};
    }
    if (constant.isText()) {
        const std::optional<QString> text = pattern.replaced(constant.toText(), replacement);
        if (!text)
            return std::nullopt;
        return CellReplacement{cell, std::nullopt, CellValue::text(*text)};
    }
    if (constant.isNumber()) {
        // A number is searched as typed back into a cell: up to 15 significant digits.
        const std::optional<QString> text =
            pattern.replaced(CellValue::number(constant.toNumber()).asText(), replacement);
        if (!text)
            return std::nullopt;
        bool isNumber = false;
        const double number = text->toDouble(&isNumber);
        return CellReplacement{cell, std::nullopt,
                               isNumber ? CellValue::number(number) : CellValue::text(*text)};
    }
    // Logical values and errors are results the user did not type as text; they are left alone.
    return std::nullopt;
}

int applyReplacements(Worksheet& sheet, const std::vector<CellReplacement>& replacements) {
    for (const CellReplacement& each : replacements) {
        Range cell = sheet.cell(each.cell.row, each.cell.column);
        if (each.formula)
            cell.setFormula(*each.formula);
        else
            cell.setValue(each.value);
    }
    return static_cast<int>(replacements.size());
}

}  // namespace spreadsheet
