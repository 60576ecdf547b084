#include "platform/spreadsheet/common/formula_tokens.h"

#include "platform/spreadsheet/cell_value.h"

#include <array>

namespace spreadsheet {
namespace {

bool isTokenDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool startsName(QChar c) {
    return c.isLetter() || c == u'_' || c == u'\\';
}
bool continuesTokenName(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\' || c == u'?';
}

// Length of the error literal at pos ("#DIV/0!"), 0 if none.
qsizetype errorLength(QStringView text, qsizetype pos) {
    static const std::array<CellError, 8> errors = {CellError::Null, CellError::Div0,       CellError::Value,
                                                    CellError::Ref,  CellError::Name,       CellError::Num,
                                                    CellError::NA,   CellError::GettingData};
    for (const CellError error : errors) {
        const QString spelling = errorText(error);
        if (text.mid(pos).startsWith(spelling, Qt::CaseInsensitive))
            return spelling.size();
    }
    return 0;
}

qsizetype stringLength(QStringView text, qsizetype pos) {
    qsizetype i = pos + 1;
    while (i < text.size()) {
        if (text[i] == u'"') {
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                i += 2;
                continue;
            }
            return i + 1 - pos;
        }
        ++i;
    }
    return text.size() - pos;  // unterminated: the rest is the string
}

qsizetype numberLength(QStringView text, qsizetype pos) {
    qsizetype i = pos;
    while (i < text.size() && isTokenDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isTokenDigit(text[i]))
            ++i;
    }
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < text.size() && isTokenDigit(text[j])) {
            while (j < text.size() && isTokenDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - pos;
}

// "Table1[[#This Row],[金额]]": brackets nest.
qsizetype bracketGroupLength(QStringView text, qsizetype pos) {
    int depth = 0;
    for (qsizetype i = pos; i < text.size(); ++i) {
        if (text[i] == u'[')
            ++depth;
        if (text[i] == u']' && --depth == 0)
            return i + 1 - pos;
    }
    return text.size() - pos;
}

qsizetype nameLength(QStringView text, qsizetype pos) {
    qsizetype i = pos;
    while (i < text.size() && continuesTokenName(text[i]))
        ++i;
    if (i < text.size() && text[i] == u'[')
        i += bracketGroupLength(text, i);
    return i - pos;
}

qsizetype operatorLength(QStringView text, qsizetype pos) {
    static const std::array<QStringView, 3> twoCharacter = {u"<=", u">=", u"<>"};
    for (const QStringView op : twoCharacter) {
        if (text.mid(pos).startsWith(op))
            return 2;
    }
    return QStringView(u"+-*/^&=<>%:@#").contains(text[pos]) ? 1 : 0;
}

struct Scanned {
    FormulaTokenKind kind;
    qsizetype length;
};

Scanned scanToken(QStringView text, qsizetype pos, ReferenceStyle style) {
    const QChar c = text[pos];
    if (c.isSpace()) {
        qsizetype i = pos;
        while (i < text.size() && text[i].isSpace())
            ++i;
        return {FormulaTokenKind::Whitespace, i - pos};
    }
    if (c == u'"')
        return {FormulaTokenKind::String, stringLength(text, pos)};
    if (c == u'#') {
        if (const qsizetype length = errorLength(text, pos))
            return {FormulaTokenKind::Error, length};
    }
    if (const qsizetype length = matchReference(text, pos, style))
        return {FormulaTokenKind::Reference, length};
    if (const qsizetype prefix = sheetPrefixLength(text, pos)) {
        const qsizetype after = pos + prefix;
        if (after < text.size() && text[after] == u'#') {
            if (const qsizetype length = errorLength(text, after))
                return {FormulaTokenKind::Error, prefix + length};
        }
        return {FormulaTokenKind::Name, prefix + nameLength(text, after)};
    }
    if (isTokenDigit(c) || (c == u'.' && pos + 1 < text.size() && isTokenDigit(text[pos + 1]))) {
        return {FormulaTokenKind::Number, numberLength(text, pos)};
    }
    if (startsName(c)) {
        const qsizetype length = nameLength(text, pos);
        const bool call = pos + length < text.size() && text[pos + length] == u'(';
        return {call ? FormulaTokenKind::Function : FormulaTokenKind::Name, length};
    }
    if (c == u'[')
        return {FormulaTokenKind::Name, bracketGroupLength(text, pos)};
    switch (c.unicode()) {
        case u',':
        case u';':
            return {FormulaTokenKind::Separator, 1};
        case u'(':
            return {FormulaTokenKind::OpenParen, 1};
        case u')':
            return {FormulaTokenKind::CloseParen, 1};
        case u'{':
            return {FormulaTokenKind::OpenBrace, 1};
        case u'}':
            return {FormulaTokenKind::CloseBrace, 1};
        default:
            break;
    }
    if (const qsizetype length = operatorLength(text, pos))
        return {FormulaTokenKind::Operator, length};
    return {FormulaTokenKind::Other, 1};
}

}  // namespace

std::vector<FormulaToken> tokenizeFormula(const QString& formula, ReferenceStyle style) {
    std::vector<FormulaToken> tokens;
    const QStringView text(formula);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const Scanned scanned = scanToken(text, pos, style);
        tokens.push_back({scanned.kind, formula.mid(pos, scanned.length), pos});
        pos += scanned.length;
    }
    return tokens;
}

QString joinFormulaTokens(const std::vector<FormulaToken>& tokens) {
    QString formula;
    for (const FormulaToken& token : tokens)
        formula += token.text;
    return formula;
}

}  // namespace spreadsheet
