#include "platform/spreadsheet/embedded/reference_shift.h"

#include <vector>

#include "platform/spreadsheet/common/formula_tokens.h"

namespace embedded {
namespace {

using spreadsheet::FormulaReference;
using spreadsheet::FormulaTokenKind;
using spreadsheet::ReferenceStyle;

int axisLimit(ShiftAxis axis) {
    return axis == ShiftAxis::Rows ? spreadsheet::kMaxRows : spreadsheet::kMaxColumns;
}

// The sheet a prefix names ("'O''Brien'!" -> "O'Brien"); empty for another workbook or a 3-D prefix,
// which a change on one sheet of this workbook does not touch.
QString sheetOfPrefix(QStringView prefix) {
    QStringView name = prefix.chopped(1);
    if (name.startsWith(u'\'') && name.endsWith(u'\'') && name.size() >= 2) {
        QString unquoted = name.mid(1, name.size() - 2).toString();
        unquoted.replace(QStringLiteral("''"), QStringLiteral("'"));
        return unquoted.startsWith(u'[') ? QString() : unquoted;
    }
    if (name.startsWith(u'[') || name.contains(u':'))
        return {};
    return name.toString();
}

// The reference text after the shift, or std::nullopt when it is left as written.
std::optional<QString> shiftReferenceText(const QString& text, const StructureShift& shift) {
    auto reference = spreadsheet::parseFormulaReference(text, ReferenceStyle::A1, {1, 1});
    if (!reference)
        return std::nullopt;
    const bool rows = shift.axis == ShiftAxis::Rows;
    // A reference to whole columns spans every row: inserting rows leaves it as it is (and likewise).
    if ((rows && reference->isWholeColumns()) || (!rows && reference->isWholeRows()))
        return std::nullopt;
    int& first = rows ? reference->first.row : reference->first.column;
    int& last = rows ? reference->last.row : reference->last.column;
    const auto span = shiftSpan({std::min(first, last), std::max(first, last)}, shift);
    if (!span)
        return reference->sheetPrefix + QStringLiteral("#REF!");
    if (first <= last) {
        first = span->first;
        last = span->last;
    } else {
        first = span->last;
        last = span->first;
    }
    return spreadsheet::formulaReferenceText(*reference, ReferenceStyle::A1, {1, 1});
}

}  // namespace

std::optional<Span> shiftSpan(Span span, const StructureShift& shift) {
    const int limit = axisLimit(shift.axis);
    if (shift.insert) {
        if (span.first >= shift.at)
            span.first += shift.count;
        if (span.last >= shift.at)
            span.last += shift.count;
        if (span.first > limit)
            return std::nullopt;
        span.last = std::min(span.last, limit);
        return span;
    }
    const int end = shift.at + shift.count - 1;  // last deleted
    if (span.first >= shift.at && span.last <= end)
        return std::nullopt;
    const auto moved = [&](int index, bool isFirst) {
        if (index < shift.at)
            return index;
        if (index > end)
            return index - shift.count;
        return isFirst ? shift.at : shift.at - 1;  // inside the deleted block: the range shrinks
    };
    return Span{moved(span.first, true), moved(span.last, false)};
}

std::optional<spreadsheet::RangeAddress> shiftArea(const spreadsheet::RangeAddress& area,
                                                   const StructureShift& shift) {
    spreadsheet::RangeAddress result = area;
    const bool rows = shift.axis == ShiftAxis::Rows;
    const Span before = rows ? Span{area.firstRow, area.lastRow} : Span{area.firstColumn, area.lastColumn};
    const auto after = shiftSpan(before, shift);
    if (!after)
        return std::nullopt;
    (rows ? result.firstRow : result.firstColumn) = after->first;
    (rows ? result.lastRow : result.lastColumn) = after->last;
    return result;
}

std::string shiftFormula(const std::string& formula, const StructureShift& shift, const QString& shiftedSheet,
                         bool onShiftedSheet) {
    if (!onShiftedSheet && formula.find('!') == std::string::npos)
        return formula;
    auto tokens =
        spreadsheet::tokenizeFormula(QLatin1Char('=') + QString::fromStdString(formula), ReferenceStyle::A1);
    bool changed = false;
    for (spreadsheet::FormulaToken& token : tokens) {
        if (token.kind != FormulaTokenKind::Reference)
            continue;
        const qsizetype prefix = spreadsheet::sheetPrefixLength(token.text, 0);
        const bool onSheet = prefix == 0 ? onShiftedSheet
                                         : sheetOfPrefix(QStringView(token.text).left(prefix))
                                                   .compare(shiftedSheet, Qt::CaseInsensitive) == 0;
        if (!onSheet)
            continue;
        if (auto text = shiftReferenceText(token.text, shift); text && *text != token.text) {
            token.text = *text;
            changed = true;
        }
    }
    if (!changed)
        return formula;
    return spreadsheet::joinFormulaTokens(tokens).mid(1).toStdString();
}

void shiftWorkbookReferences(model::Workbook& workbook, const model::Sheet& shifted,
                             const StructureShift& shift) {
    const QString sheetName = QString::fromStdString(shifted.name());
    for (auto& sheet : workbook.sheets()) {
        const bool own = sheet.get() == &shifted;
        std::vector<std::tuple<int, int, model::Formula>> changes;
        sheet->forEachFormula([&](int row, int column, const model::Formula& formula) {
            model::Formula moved = formula;
            moved.text = shiftFormula(formula.text, shift, sheetName, own);
            if (own && !formula.arrayRange.empty()) {
                const auto area = spreadsheet::parseA1Range(QString::fromStdString(formula.arrayRange));
                const auto after = area ? shiftArea(*area, shift) : std::nullopt;
                if (after)
                    moved.arrayRange = spreadsheet::a1(*after).toStdString();
            }
            if (!(moved == formula))
                changes.emplace_back(row, column, std::move(moved));
        });
        for (auto& [row, column, formula] : changes)
            sheet->setFormula(row, column, std::move(formula));
    }
    for (model::DefinedName& name : workbook.names())
        name.refersTo = shiftFormula(name.refersTo, shift, sheetName, false);
}

}  // namespace embedded
