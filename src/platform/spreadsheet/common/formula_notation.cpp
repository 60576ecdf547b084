/*
 * Rewrites the references in a formula from one notation to the other by splitting it into tokens,
 * reading each reference into absolute positions and writing it back in the target style; both
 * public functions share one conversion.
 */
#include "platform/spreadsheet/common/formula_notation.h"

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/common/formula_tokens.h"

namespace spreadsheet {
namespace {

QString convert(const QString& formula, ReferenceStyle from, ReferenceStyle to, CellAddress base) {
    Q_ASSERT(base.row >= 1 && base.row <= kMaxRows && base.column >= 1 && base.column <= kMaxColumns);
    if (!formula.startsWith(u'='))
        return formula;
    QString converted;
    // Leaves a little room, since brackets and dollar signs can lengthen a reference.
    converted.reserve(formula.size() + 8);
    for (const FormulaToken& token : tokenizeFormula(formula, from)) {
        if (token.kind != FormulaTokenKind::Reference) {
            converted += token.text;
            continue;
        }
        if (const auto reference = parseFormulaReference(token.text, from, base)) {
            converted += formulaReferenceText(*reference, to, base);
        } else {
            // The sheet prefix survives the failure: at row 1, Sheet1!R[-1]C1 becomes
            // Sheet1!#REF!.
            converted += token.text.left(sheetPrefixLength(token.text, 0)) + errorText(CellError::Ref);
        }
    }
    return converted;
}

}  // namespace

QString formulaToR1C1(const QString& a1Formula, CellAddress base) {
    return convert(a1Formula, ReferenceStyle::A1, ReferenceStyle::R1C1, base);
}

QString formulaToA1(const QString& r1c1Formula, CellAddress base) {
    return convert(r1c1Formula, ReferenceStyle::R1C1, ReferenceStyle::A1, base);
}

}  // namespace spreadsheet
