/*
 * Reads a number format code in two stages. lexSections first turns the characters into tokens,
 * section by section, without settling the ambiguous ones; parseFormatCode then sets the text
 * section aside and hands each remaining section to the date or the number resolver. The resolvers
 * decide ambiguous tokens from their neighbours, fill in the section's layout fields and turn
 * tokens without a role into literal text. Malformed codes raise no error: what cannot be read is
 * kept as text or ignored.
 */
#include "platform/spreadsheet/common/format_code.h"

#include <algorithm>

namespace spreadsheet::format {
namespace {

constexpr int kMaxSubSecondDigits = 3;
// Count given to any run of "e", so that even a single "e" shows the full year and not two digits.
constexpr int kEraYearLetters = 4;
// Shorter runs of "a" stay plain text.
constexpr int kAsianWeekdayMinLetters = 3;

bool startsWithWord(QStringView code, qsizetype at, QLatin1StringView word) {
    return code.mid(at).startsWith(word, Qt::CaseInsensitive);
}

// AmPm counts, so a section holding just "AM/PM" is a date section. SubSecond is absent because it
// does not exist until resolveDateSection creates it, after this test has chosen the resolver.
bool isDatePart(TokenKind kind) {
    switch (kind) {
        case TokenKind::Year:
        case TokenKind::Month:
        case TokenKind::Day:
        case TokenKind::Hour:
        case TokenKind::Minute:
        case TokenKind::Second:
        case TokenKind::AmPm:
        case TokenKind::AsianWeekday:
        case TokenKind::ElapsedHours:
        case TokenKind::ElapsedMinutes:
        case TokenKind::ElapsedSeconds:
            return true;
        default:
            return false;
    }
}

// Joins neighbouring literals into one token. resolveFraction depends on this: the "16" of "?/16"
// arrives as two characters but must be read from a single token.
void appendLiteral(Section& section, const QString& text) {
    if (text.isEmpty())
        return;
    if (!section.tokens.empty() && section.tokens.back().kind == TokenKind::Literal) {
        section.tokens.back().text += text;
        return;
    }
    section.tokens.push_back({TokenKind::Literal, text});
}

bool isChineseLocale(const QString& locale) {
    if (locale.startsWith(QLatin1String("zh"), Qt::CaseInsensitive))
        return true;
    bool ok = false;
    // The locale is hexadecimal and only its low 16 bits name the language, so "804" and "1000804"
    // both give 0x0804. A failed parse yields 0 and leaves ok false.
    const uint lcid = locale.toUInt(&ok, 16) & 0xFFFF;
    return ok && (lcid == 0x0804 || lcid == 0x0404 || lcid == 0x0C04 || lcid == 0x1004 || lcid == 0x1404);
}

// ">=100" gives GreaterEqual with bound 100. When the bound is not a number, the result is an
// empty condition, which matches every value.
Condition readCondition(QStringView text) {
    struct Spelling {
        QLatin1StringView text;
        Condition::Operator op;
    };
    // Two-character operators first so that "<=" is not read as "<".
    static const Spelling spellings[] = {
        {QLatin1StringView("<="), Condition::Operator::LessEqual},
        {QLatin1StringView(">="), Condition::Operator::GreaterEqual},
        {QLatin1StringView("<>"), Condition::Operator::NotEqual},
        {QLatin1StringView("<"), Condition::Operator::Less},
        {QLatin1StringView(">"), Condition::Operator::Greater},
        {QLatin1StringView("="), Condition::Operator::Equal},
    };
    for (const auto& spelling : spellings) {
        if (!text.startsWith(spelling.text))
            continue;
        bool ok = false;
        const double bound = text.mid(spelling.text.size()).trimmed().toDouble(&ok);
        if (!ok)
            return {};
        return {spelling.op, bound};
    }
    return {};
}

// "[h]" elapsed time, "[>=100]" conditions, "[$¥-804]" currency and locale, "[DBNum1]"; colours and
// anything else in brackets change nothing in the text.
void readBracket(Section& section, const QString& content) {
    // Also protects the access to content[0] below.
    if (content.isEmpty())
        return;
    const QChar first = content[0].toLower();
    // Accepts "[h]", "[hh]" or "[MM]" as elapsed time but not a word such as "[Red]" or
    // "[magenta]" that merely starts with a suitable letter.
    const bool sameLetter =
        std::all_of(content.begin(), content.end(), [&](QChar c) { return c.toLower() == first; });
    if (sameLetter && (first == u'h' || first == u'm' || first == u's')) {
        const TokenKind kind = first == u'h'   ? TokenKind::ElapsedHours
                               : first == u'm' ? TokenKind::ElapsedMinutes
                                               : TokenKind::ElapsedSeconds;
        // The letter count becomes the minimum number of digits shown: "[hh]" pads to two.
        section.tokens.push_back({kind, u'[' + content + u']', static_cast<int>(content.size())});
        return;
    }
    if (first == u'<' || first == u'>' || first == u'=') {
        section.condition = readCondition(content);
        return;
    }
    if (first == u'$') {
        const qsizetype dash = content.indexOf(u'-');
        // In "$¥-804" the dash is at 2, so the one character "¥" becomes text and "804" is the
        // locale. "$-804" has an empty symbol, which appendLiteral drops; without a dash
        // everything after "$" is text.
        appendLiteral(section, dash < 0 ? content.mid(1) : content.mid(1, dash - 1));
        if (dash >= 0 && isChineseLocale(content.mid(dash + 1)))
            section.chineseNames = true;
        return;
    }
    if (content.compare(QLatin1String("DBNum1"), Qt::CaseInsensitive) == 0)
        section.chineseNumerals = true;
}

// "m" is reported as Month at first, since the lexer has not yet seen what follows;
// resolveDateSection changes it to Minute where needed. The default case stands for "a", the one
// other letter lexSections passes in.
TokenKind dateLetterKind(QChar lower) {
    switch (lower.unicode()) {
        case u'y':
        case u'e':
            return TokenKind::Year;
        case u'm':
            return TokenKind::Month;
        case u'd':
            return TokenKind::Day;
        case u'h':
            return TokenKind::Hour;
        case u's':
            return TokenKind::Second;
        default:
            return TokenKind::AsianWeekday;
    }
}

// Starts with one section and adds one per separator, so the result is never empty and
// parseFormatCode may call back() on it. The order of the tests below matters, because several
// spellings begin with a letter that is also a date letter.
std::vector<Section> lexSections(const QString& code) {
    std::vector<Section> sections(1);
    const qsizetype n = code.size();
    qsizetype i = 0;
    while (i < n) {
        // Fetched anew on each pass, since adding a section can move the vector's elements and
        // leave an older reference dangling.
        Section& section = sections.back();
        const QChar c = code[i];
        const QChar lower = c.toLower();
        // Stores the characters as written and moves past them; branches that do not use it must
        // advance i themselves, or the loop would not end.
        const auto push = [&](TokenKind kind, qsizetype length, int count = 0) {
            section.tokens.push_back({kind, code.mid(i, length), count});
            i += length;
        };
        if (c == u'"') {
            qsizetype close = code.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the code; i then becomes n + 1 and the loop
            // stops.
            if (close < 0)
                close = n;
            appendLiteral(section, code.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == u'\\') {
            // A backslash at the very end has nothing to escape; the empty text is dropped.
            appendLiteral(section, code.mid(i + 1, 1));
            i += 2;
        } else if (c == u'_' || c == u'*') {
            // Takes the next character along, so that the "0" in "*0" is not read as a digit
            // placeholder.
            section.tokens.push_back({c == u'_' ? TokenKind::Skip : TokenKind::Fill, code.mid(i + 1, 1)});
            i += 2;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0) {
                // Without a closing bracket the rest of the code, bracket included, is shown as
                // text.
                appendLiteral(section, code.mid(i));
                break;
            }
            readBracket(section, code.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == u';') {
            // Invalidates section, so nothing may use that reference after this in the same pass.
            sections.emplace_back();
            ++i;
        } else if (c == u'0' || c == u'#' || c == u'?') {
            push(TokenKind::Digit, 1);
        } else if (c == u'.') {
            push(TokenKind::DecimalPoint, 1);
        } else if (c == u',') {
            push(TokenKind::Comma, 1);
        } else if (c == u'%') {
            push(TokenKind::Percent, 1);
        } else if (c == u'/') {
            push(TokenKind::Slash, 1);
        } else if (c == u'@') {
            push(TokenKind::TextPlaceholder, 1);
        } else if (lower == u'e' && i + 1 < n && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            // Tested before the date letters, which would read the "E" of "0.00E+00" as a year.
            push(TokenKind::Exponent, 2);
        } else if (startsWithWord(code, i, QLatin1StringView("General"))) {
            push(TokenKind::General, 7);
        } else if (QStringView(code).mid(i).startsWith(u"G/通用格式")) {
            push(TokenKind::General, 6);  // the name Chinese editions of office suites store for General
        } else if (startsWithWord(code, i, QLatin1StringView("AM/PM"))) {
            // Must also come before the date letters: otherwise the "M" would become a month and
            // the "A" plain text.
            push(TokenKind::AmPm, 5);
        } else if (startsWithWord(code, i, QLatin1StringView("A/P"))) {
            push(TokenKind::AmPm, 3);
        } else if (QStringView(u"ymdhsea").contains(lower)) {
            qsizetype end = i + 1;
            // A run of the same letter, in either case, is one token: "yyyy" is a Year with count
            // 4.
            while (end < n && code[end].toLower() == lower)
                ++end;
            const int letters = static_cast<int>(end - i);
            if (lower == u'a' && letters < kAsianWeekdayMinLetters) {
                appendLiteral(section, code.mid(i, letters));
                i = end;
            } else {
                push(dateLetterKind(lower), letters, lower == u'e' ? kEraYearLetters : letters);
            }
        } else {
            // Digits 1 to 9 end up here too, which is why a fixed denominator is found in a
            // Literal token.
            appendLiteral(section, code.mid(i, 1));
            ++i;
        }
    }
    return sections;
}

// The text is kept, so the characters appear as they were written in the code.
void turnIntoLiteral(Token& token) {
    token.kind = TokenKind::Literal;
}

// The nearest date or time part before (step -1) or after (step +1) index.
const Token* nearestDatePart(const std::vector<Token>& tokens, std::size_t index, int step) {
    // The index is signed so that stepping back from 0 gives -1 and ends the loop. Literals such
    // as ":" are passed over, and so is AM/PM, which says nothing about months or minutes.
    for (auto i = static_cast<std::ptrdiff_t>(index) + step; i >= 0 && i < std::ssize(tokens); i += step) {
        const Token& token = tokens[static_cast<std::size_t>(i)];
        if (isDatePart(token.kind) && token.kind != TokenKind::AmPm)
            return &token;
    }
    return nullptr;
}

// Settles a section with date parts in two passes: first months against minutes, which needs the
// neighbours on both sides, then a rebuild of the list that merges sub-second digits and turns
// leftovers into text.
void resolveDateSection(Section& section) {
    section.kind = SectionKind::Date;
    auto& tokens = section.tokens;
    // "m" is minutes right after hours or right before seconds, months everywhere else.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Month)
            continue;
        // In "yyyy-mm-dd hh:mm" the first "mm" stands between Year and Day and stays a month; the
        // second follows Hour and becomes minutes. Tokens changed earlier in this loop are seen
        // with their new kind.
        const Token* before = nearestDatePart(tokens, i, -1);
        const Token* after = nearestDatePart(tokens, i, +1);
        const bool afterHours =
            before && (before->kind == TokenKind::Hour || before->kind == TokenKind::ElapsedHours);
        const bool beforeSeconds =
            after && (after->kind == TokenKind::Second || after->kind == TokenKind::ElapsedSeconds);
        if (afterHours || beforeSeconds)
            tokens[i].kind = TokenKind::Minute;
    }
    // A new list, because one SubSecond token replaces a point and several digits.
    std::vector<Token> resolved;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token token = tokens[i];
        // Looks at the directly preceding token, so any text between the seconds and the point
        // prevents a sub-second part.
        const bool afterSeconds = !resolved.empty() && (resolved.back().kind == TokenKind::Second ||
                                                        resolved.back().kind == TokenKind::ElapsedSeconds);
        if (token.kind == TokenKind::DecimalPoint && afterSeconds) {
            int digits = 0;
            while (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Digit &&
                   tokens[i + 1].text == u"0") {
                // "ss.00" merges the point and two zeros into ".00" with count 2. Zeros beyond the
                // third are consumed as well, but the count stays at 3.
                token.text += tokens[++i].text;
                ++digits;
            }
            if (digits > 0) {
                token.kind = TokenKind::SubSecond;
                token.count = std::min(digits, kMaxSubSecondDigits);
                // The section keeps the largest count, as the whole moment is rounded to one unit;
                // the renderer cuts the digits down for a token with fewer.
                section.subSecondDigits = std::max(section.subSecondDigits, token.count);
            }
        }
        // Slashes, commas, digit placeholders and the like have no numeric meaning in a date, so
        // the "/" of "yyyy/m/d" is shown as it stands.
        if (!isDatePart(token.kind) && token.kind != TokenKind::SubSecond && token.kind != TokenKind::Skip &&
            token.kind != TokenKind::Fill) {
            turnIntoLiteral(token);
        }
        // Set on the section and not on the token, because the hour may come before the AM/PM
        // mark.
        if (token.kind == TokenKind::AmPm)
            section.twelveHour = true;
        resolved.push_back(std::move(token));
    }
    tokens = std::move(resolved);
}

bool isDigitToken(const std::vector<Token>& tokens, std::ptrdiff_t i) {
    return i >= 0 && i < std::ssize(tokens) && tokens[static_cast<std::size_t>(i)].kind == TokenKind::Digit;
}

// "# ?/?", "?/8": a bar with digits before it and placeholders or a fixed denominator after it.
void resolveFraction(Section& section, std::ptrdiff_t slash) {
    auto& tokens = section.tokens;
    std::ptrdiff_t numeratorStart = slash;
    // Only placeholders touching the bar belong to the numerator. In "# ?/?" the space ends the
    // walk, which leaves "#" for the whole number.
    while (isDigitToken(tokens, numeratorStart - 1))
        --numeratorStart;
    std::ptrdiff_t denominatorEnd = slash + 1;
    while (isDigitToken(tokens, denominatorEnd))
        ++denominatorEnd;
    if (denominatorEnd == slash + 1) {
        const Token* next =
            slash + 1 < std::ssize(tokens) ? &tokens[static_cast<std::size_t>(slash + 1)] : nullptr;
        if (next && next->kind == TokenKind::Literal) {
            qsizetype digits = 0;
            while (digits < next->text.size() && next->text[digits].isDigit())
                ++digits;
            // "8 kg" gives 8. With no leading digits toInt returns 0, which the next test rejects.
            section.fixedDenominator = next->text.left(digits).toInt();
        }
        if (section.fixedDenominator <= 0) {
            turnIntoLiteral(tokens[static_cast<std::size_t>(slash)]);
            // Leaves section.fraction false, so resolveNumberSection goes on to give the digits
            // their ordinary roles.
            return;
        }
    }
    section.fraction = true;
    for (std::ptrdiff_t i = 0; i < std::ssize(tokens); ++i) {
        Token& token = tokens[static_cast<std::size_t>(i)];
        if (token.kind != TokenKind::Digit)
            continue;
        if (i < numeratorStart) {
            token.role = DigitRole::Integer;
            section.integerPlaceholders += token.text;
        } else if (i < slash) {
            token.role = DigitRole::Numerator;
            section.numeratorPlaceholders += token.text;
        } else if (i < denominatorEnd) {
            token.role = DigitRole::Denominator;
            section.denominatorPlaceholders += token.text;
        } else {
            turnIntoLiteral(token);
        }
    }
}

// Locates the exponent, point and bar first, then gives each placeholder its role from its
// position relative to them. Commas come last, because their meaning depends on those roles.
void resolveNumberSection(Section& section) {
    auto& tokens = section.tokens;
    std::ptrdiff_t exponentAt = -1;
    std::ptrdiff_t pointAt = -1;
    std::ptrdiff_t slashAt = -1;
    for (std::ptrdiff_t i = 0; i < std::ssize(tokens); ++i) {
        Token& token = tokens[static_cast<std::size_t>(i)];
        if (token.kind == TokenKind::Exponent) {
            // The first exponent wins, and a later one is shown as text.
            if (exponentAt < 0) {
                exponentAt = i;
            } else {
                turnIntoLiteral(token);
            }
        } else if (token.kind == TokenKind::DecimalPoint) {
            // A point counts only once and only before the exponent, since the exponent has no
            // decimals.
            if (pointAt < 0 && exponentAt < 0) {
                pointAt = i;
            } else {
                turnIntoLiteral(token);
            }
        } else if (token.kind == TokenKind::Slash && slashAt < 0 && isDigitToken(tokens, i - 1)) {
            slashAt = i;
        } else if (token.kind == TokenKind::Slash || token.kind == TokenKind::TextPlaceholder) {
            turnIntoLiteral(token);
        }
    }
    section.scientific = exponentAt >= 0;
    // A fraction cannot be combined with decimals or an exponent; the bar then becomes text and
    // the digits keep their decimal layout.
    if (slashAt >= 0 && (exponentAt >= 0 || pointAt >= 0)) {
        turnIntoLiteral(tokens[static_cast<std::size_t>(slashAt)]);
        slashAt = -1;
    }
    if (slashAt >= 0) {
        resolveFraction(section, slashAt);
    }
    // Also taken when resolveFraction gave up on the bar.
    if (!section.fraction) {
        for (std::ptrdiff_t i = 0; i < std::ssize(tokens); ++i) {
            Token& token = tokens[static_cast<std::size_t>(i)];
            if (token.kind != TokenKind::Digit)
                continue;
            // "#,##0.00E+00" yields "###0" as integer, "00" as decimal and "00" as exponent
            // placeholders. The exponent is tested first because its digits also lie after the
            // point.
            if (exponentAt >= 0 && i > exponentAt) {
                token.role = DigitRole::Exponent;
                section.exponentPlaceholders += token.text;
            } else if (pointAt >= 0 && i > pointAt) {
                token.role = DigitRole::Decimal;
                section.decimalPlaceholders += token.text;
            } else {
                token.role = DigitRole::Integer;
                section.integerPlaceholders += token.text;
            }
        }
    }
    // A comma between integer placeholders groups thousands; one after the last placeholder divides by 1000.
    for (std::ptrdiff_t i = 0; i < std::ssize(tokens); ++i) {
        Token& token = tokens[static_cast<std::size_t>(i)];
        if (token.kind == TokenKind::Percent)
            section.scalePower += 2;
        if (token.kind != TokenKind::Comma)
            continue;
        // Skips the whole run of commas on both sides, so that each comma in it is judged by the
        // same neighbours: "0,," scales by -3 twice, giving -6.
        std::ptrdiff_t before = i - 1;
        while (before >= 0 && tokens[static_cast<std::size_t>(before)].kind == TokenKind::Comma)
            --before;
        std::ptrdiff_t after = i + 1;
        while (after < std::ssize(tokens) && tokens[static_cast<std::size_t>(after)].kind == TokenKind::Comma)
            ++after;
        const bool digitBefore = isDigitToken(tokens, before);
        // The role matters: a digit that follows but is not an integer one does not make the comma
        // a grouping comma. In "#,##0," the first comma groups and the last one scales.
        const bool integerAfter =
            isDigitToken(tokens, after) && tokens[static_cast<std::size_t>(after)].role == DigitRole::Integer;
        if (digitBefore && integerAfter) {
            section.grouping = true;
        } else if (digitBefore) {
            section.scalePower -= 3;
        } else {
            turnIntoLiteral(token);
        }
    }
}

// Digits, date letters and General have no meaning for text, so they are shown as written around
// the "@".
void resolveTextSection(Section& section) {
    section.kind = SectionKind::Text;
    for (Token& token : section.tokens) {
        if (token.kind != TokenKind::TextPlaceholder && token.kind != TokenKind::Skip &&
            token.kind != TokenKind::Fill) {
            turnIntoLiteral(token);
        }
    }
}

bool hasToken(const Section& section, TokenKind kind) {
    return std::any_of(section.tokens.begin(), section.tokens.end(),
                       [kind](const Token& token) { return token.kind == kind; });
}

bool hasDatePart(const Section& section) {
    return std::any_of(section.tokens.begin(), section.tokens.end(),
                       [](const Token& token) { return isDatePart(token.kind); });
}

}  // namespace

bool Condition::matches(double value) const {
    switch (op) {
        case Operator::None:
            // A section without a condition, or with one that could not be read, accepts every
            // value.
            return true;
        case Operator::Less:
            return value < bound;
        case Operator::LessEqual:
            return value <= bound;
        case Operator::Greater:
            return value > bound;
        case Operator::GreaterEqual:
            return value >= bound;
        case Operator::Equal:
            return value == bound;
        case Operator::NotEqual:
            return value != bound;
    }
    return false;
}

// "<0" and "<-5" qualify, but "<=0" does not, since it also accepts zero.
bool Condition::onlyNegative() const {
    return (op == Operator::Less && bound <= 0) || (op == Operator::LessEqual && bound < 0);
}

ParsedFormat parseFormatCode(const QString& code) {
    ParsedFormat parsed;
    // No sections at all means that numbers show as General.
    if (code.isEmpty())
        return parsed;
    std::vector<Section> sections = lexSections(code);
    // The fourth section is for text, and so is a last section holding "@".
    if (sections.size() >= 4) {
        // Sections beyond the fourth are dropped before the fourth is taken as the text section.
        sections.resize(4);
        parsed.textSection = std::move(sections.back());
        sections.pop_back();
    } else if (hasToken(sections.back(), TokenKind::TextPlaceholder) && !hasDatePart(sections.back())) {
        // For the code "@" alone this leaves numberSections empty. A last section that also has
        // date parts stays with the numbers, and its "@" becomes text.
        parsed.textSection = std::move(sections.back());
        sections.pop_back();
    }
    if (parsed.textSection)
        resolveTextSection(*parsed.textSection);
    for (Section& section : sections) {
        // Decided per section, so one code can mix dates and numbers; a single date section is
        // enough to set isDate.
        if (hasDatePart(section)) {
            resolveDateSection(section);
            parsed.isDate = true;
        } else {
            resolveNumberSection(section);
        }
    }
    parsed.numberSections = std::move(sections);
    return parsed;
}

}  // namespace spreadsheet::format
