/*
 * Translates a wildcard pattern into a regular expression once, in the constructor, and then runs
 * that expression for both searching and replacing. Whole-text matching is built into the
 * expression by anchoring it, so matches needs no separate case, while replaced looks at the mode
 * to choose between swapping the entire text and rebuilding it piece by piece.
 */
#include "platform/spreadsheet/common/find_pattern.h"

#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {
namespace {

// "a*~?" becomes "a.*\?": wildcards turn into regex syntax and other characters are escaped to
// match themselves.
QString wildcardExpression(const QString& pattern) {
    QString expression;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar character = pattern[i];
        // A "~" before any character takes it literally; a "~" at the end stands for itself.
        if (character == QLatin1Char('~') && i + 1 < pattern.size()) {
            // The increment also consumes the escaped character, so the loop does not read it
            // again as a wildcard.
            expression += QRegularExpression::escape(QString(pattern[++i]));
        } else if (character == QLatin1Char('*')) {
            expression += QStringLiteral(".*");
        } else if (character == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else {
            expression += QRegularExpression::escape(QString(character));
        }
    }
    return expression;
}

}  // namespace

FindPattern::FindPattern(const QString& pattern, FindMatch lookAt, bool matchCase) : lookAt_(lookAt) {
    if (pattern.isEmpty())
        throw SpreadsheetError(QStringLiteral("查找内容不能为空。"));
    QString expression = wildcardExpression(pattern);
    if (lookAt == FindMatch::Whole)
        expression = QRegularExpression::anchoredPattern(expression);
    // Lets "*" and "?" match line breaks inside a text as well.
    QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    expression_ = QRegularExpression(expression, options);
    Q_ASSERT(expression_.isValid());
}

bool FindPattern::matches(const QString& text) const {
    return expression_.match(text).hasMatch();
}

std::optional<QString> FindPattern::replaced(const QString& text, const QString& replacement) const {
    if (lookAt_ == FindMatch::Whole)
        return matches(text) ? std::optional<QString>(replacement) : std::nullopt;
    QString result;
    qsizetype from = 0;
    bool found = false;
    QRegularExpressionMatchIterator it = expression_.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // An empty match ("*" against the end of the text) changes nothing the user can see.
        if (match.capturedLength() == 0)
            continue;
        // Copies the text between the previous match and this one: replacing "b" by "x" in "abcb"
        // adds "a", "x", "c", "x".
        result += QStringView(text).mid(from, match.capturedStart() - from);
        result += replacement;
        from = match.capturedEnd();
        found = true;
    }
    if (!found)
        return std::nullopt;
    result += QStringView(text).mid(from);
    return result;
}

}  // namespace spreadsheet
