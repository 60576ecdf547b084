/*
 * Turns the formulas of conditional rules into lists of cell-to-text comparisons once, on
 * construction, and then tells for a given cell which rule applies. parse() takes a formula whole
 * or not at all, and a rule it cannot read is left out of rules_. ruleAt() moves the relative
 * references to the asked cell and reads the shown texts through the caller's callback. Rules are
 * tried in the order they were passed in, so the caller must pass them by priority.
 */
#include "platform/spreadsheet/embedded/viewer/conditional_looks.h"

#include <QRegularExpression>

#include "platform/spreadsheet/address.h"

namespace embedded::viewer {
namespace {

// The terms of an OR(...) split at commas outside quoted texts.
QStringList splitTerms(QStringView inside) {
    QStringList terms;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        // A doubled quote flips the flag twice, so the comma in "a"",b" still counts as quoted.
        if (inside[i] == u'"')
            quoted = !quoted;
        else if (inside[i] == u',' && !quoted) {
            terms.push_back(inside.mid(start, i - start).trimmed().toString());
            start = i + 1;
        }
    }
    terms.push_back(inside.mid(start).trimmed().toString());
    return terms;
}

}  // namespace

ConditionalLooks::ConditionalLooks(const std::vector<spreadsheet::ConditionalRule>& rules) {
    for (const spreadsheet::ConditionalRule& rule : rules) {
        if (std::optional<std::vector<Comparison>> anyOf = parse(rule.formula))
            rules_.push_back({rule, std::move(*anyOf)});
    }
}

std::optional<std::vector<ConditionalLooks::Comparison>> ConditionalLooks::parse(const QString& formula) {
    QString body = formula.trimmed();
    if (body.startsWith(u'='))
        body.remove(0, 1);
    // The suffix has to go before the OR( test, which looks for the closing bracket at the very
    // end.
    if (body.endsWith(QLatin1String("=TRUE"), Qt::CaseInsensitive))
        body.chop(5);
    QStringList terms{body};
    if (body.startsWith(QLatin1String("OR("), Qt::CaseInsensitive) && body.endsWith(u')'))
        terms = splitTerms(QStringView(body).mid(3, body.size() - 4));

    static const QRegularExpression comparison(
        QStringLiteral(R"re(^(\$?)([A-Za-z]{1,3})(\$?)([0-9]+)\s*=\s*"((?:[^"]|"")*)"$)re"));
    std::vector<Comparison> anyOf;
    for (const QString& term : terms) {
        const QRegularExpressionMatch match = comparison.match(term);
        // One term of another form rejects the whole formula, because the remaining terms alone
        // would miss cells the rule covers.
        if (!match.hasMatch())
            return std::nullopt;
        Comparison parsed;
        parsed.absoluteColumn = !match.captured(1).isEmpty();
        parsed.column = spreadsheet::columnNumber(match.captured(2).toUpper());
        parsed.absoluteRow = !match.captured(3).isEmpty();
        parsed.row = match.captured(4).toInt();
        parsed.text = match.captured(5).replace(QLatin1String("\"\""), QLatin1String("\""));
        if (parsed.column < 1 || parsed.row < 1)
            return std::nullopt;
        anyOf.push_back(std::move(parsed));
    }
    return anyOf;
}

// In a range that starts at row 6, $D6 asked for row 9 tests row 6 + 9 - 6 = 9 in column D, while
// $D$6 tests row 6 for each cell.
const spreadsheet::ConditionalRule* ConditionalLooks::ruleAt(int row, int column,
                                                             const CellText& textAt) const {
    for (const Rule& each : rules_) {
        const spreadsheet::RangeAddress& range = each.rule.range;
        if (row < range.firstRow || row > range.lastRow || column < range.firstColumn ||
            column > range.lastColumn)
            continue;
        for (const Comparison& term : each.anyOf) {
            // Relative references move with the cell from the range's top-left one.
            const int tested = term.absoluteRow ? term.row : term.row + row - range.firstRow;
            const int testedColumn =
                term.absoluteColumn ? term.column : term.column + column - range.firstColumn;
            if (tested >= 1 && testedColumn >= 1 &&
                textAt(tested, testedColumn).compare(term.text, Qt::CaseInsensitive) == 0)
                return &each.rule;
        }
    }
    return nullptr;
}

}  // namespace embedded::viewer
