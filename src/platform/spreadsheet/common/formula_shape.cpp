#include "platform/spreadsheet/common/formula_shape.h"

#include "platform/spreadsheet/common/formula_tokens.h"

namespace spreadsheet {

bool isWellFormedFormula(const QString& formula) {
    const QString body = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    if (body.trimmed().isEmpty())
        return false;
    int depth = 0;
    for (const FormulaToken& token : tokenizeFormula(QLatin1Char('=') + body, ReferenceStyle::A1)) {
        if (token.kind == FormulaTokenKind::Other)
            return false;
        if (token.kind == FormulaTokenKind::String &&
            (token.text.size() < 2 || !token.text.endsWith(QLatin1Char('"'))))
            return false;
        depth += token.kind == FormulaTokenKind::OpenParen ? 1 : 0;
        depth -= token.kind == FormulaTokenKind::CloseParen ? 1 : 0;
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

}  // namespace spreadsheet
