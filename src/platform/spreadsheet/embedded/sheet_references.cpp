#include "platform/spreadsheet/embedded/sheet_references.h"

#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/common/formula_tokens.h"

namespace embedded {
namespace {

using spreadsheet::FormulaTokenKind;

// The sheet a prefix names ("'O''Brien'!" -> "O'Brien"); empty for a prefix of another workbook or of
// several sheets, which a rename within this workbook leaves alone.
QString referenceSheetOfPrefix(QStringView prefix) {
    QStringView name = prefix.chopped(1);  // the "!"
    if (name.startsWith(u'\'') && name.endsWith(u'\'') && name.size() >= 2) {
        QString unquoted = name.mid(1, name.size() - 2).toString();
        unquoted.replace(QStringLiteral("''"), QStringLiteral("'"));
        if (unquoted.startsWith(u'['))
            return {};
        return unquoted;
    }
    if (name.startsWith(u'[') || name.contains(u':'))
        return {};
    return name.toString();
}

// "Sheet1!" or "'a b'!", quoted as the spreadsheet quotes it.
QString prefixFor(const QString& sheet) {
    const QString reference = spreadsheet::a1WithSheet(sheet, {1, 1, 1, 1}, false);
    return reference.left(reference.lastIndexOf(QLatin1Char('!')) + 1);
}

bool mayReferToSheet(const std::string& formula) {
    return formula.find('!') != std::string::npos;
}

// The formula with each token that names sheet `sheet` (a reference, a name or an error on it) replaced
// by what replace makes of the token's text and its prefix's length.
template <typename Replace>
std::string rewriteSheetTokens(const std::string& formula, const QString& sheet, Replace&& replace) {
    if (!mayReferToSheet(formula))
        return formula;
    auto tokens = spreadsheet::tokenizeFormula(QLatin1Char('=') + QString::fromStdString(formula),
                                               spreadsheet::ReferenceStyle::A1);
    bool changed = false;
    for (spreadsheet::FormulaToken& token : tokens) {
        if (token.kind != FormulaTokenKind::Reference && token.kind != FormulaTokenKind::Name &&
            token.kind != FormulaTokenKind::Error)
            continue;
        const qsizetype length = spreadsheet::sheetPrefixLength(token.text, 0);
        if (length == 0)
            continue;
        const QString named = referenceSheetOfPrefix(QStringView(token.text).left(length));
        if (named.isEmpty() || named.compare(sheet, Qt::CaseInsensitive) != 0)
            continue;
        token.text = replace(token.text, length);
        changed = true;
    }
    if (!changed)
        return formula;
    return spreadsheet::joinFormulaTokens(tokens).mid(1).toStdString();
}

template <typename Rewrite>
void rewriteSheetFormulas(model::Sheet& sheet, Rewrite&& rewrite) {
    std::vector<std::pair<int, int>> cells;
    std::vector<model::Formula> formulas;
    sheet.forEachFormula([&](int row, int column, const model::Formula& formula) {
        if (!mayReferToSheet(formula.text))
            return;
        std::string text = rewrite(formula.text);
        if (text == formula.text)
            return;
        cells.emplace_back(row, column);
        formulas.push_back({std::move(text), formula.arrayRange});
    });
    for (std::size_t i = 0; i < cells.size(); ++i)
        sheet.setFormula(cells[i].first, cells[i].second, std::move(formulas[i]));
}

}  // namespace

std::string renameSheetInFormula(const std::string& formula, const QString& from, const QString& to) {
    const QString newPrefix = prefixFor(to);
    return rewriteSheetTokens(
        formula, from, [&](const QString& token, qsizetype prefix) { return newPrefix + token.mid(prefix); });
}

std::string breakSheetInFormula(const std::string& formula, const QString& removed) {
    return rewriteSheetTokens(formula, removed,
                              [](const QString&, qsizetype) { return QStringLiteral("#REF!"); });
}

void renameSheetReferences(model::Sheet& sheet, const QString& from, const QString& to) {
    rewriteSheetFormulas(sheet,
                         [&](const std::string& formula) { return renameSheetInFormula(formula, from, to); });
}

void renameSheetReferences(model::Workbook& workbook, const QString& from, const QString& to) {
    for (auto& sheet : workbook.sheets())
        renameSheetReferences(*sheet, from, to);
    for (model::DefinedName& name : workbook.names())
        name.refersTo = renameSheetInFormula(name.refersTo, from, to);
}

void breakSheetReferences(model::Workbook& workbook, const QString& removed) {
    const auto rewrite = [&](const std::string& formula) { return breakSheetInFormula(formula, removed); };
    for (auto& sheet : workbook.sheets())
        rewriteSheetFormulas(*sheet, rewrite);
    for (model::DefinedName& name : workbook.names())
        name.refersTo = rewrite(name.refersTo);
}

}  // namespace embedded
