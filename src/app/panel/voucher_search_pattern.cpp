/*
 * Compiles a search text into a list of tokens and tests other texts against that list. The parser
 * reads the search text once from left to right and yields either the pattern or a message for the
 * user. The matcher then walks tokens and text side by side, asking the current token about one
 * character at a time. Matching changes nothing in the pattern, so one parsed pattern can serve
 * many cells.
 */
#include "app/panel/voucher_search_pattern.h"

namespace lanhe {

namespace {

QString unclosedListMessage(QStringView searchText) {
    return QStringLiteral("提示：搜索内容“%1”中的“[”缺少对应的“]”，请修改后重新搜索。").arg(searchText);
}

QString reversedRangeMessage(QStringView searchText, QStringView range) {
    // Both texts go into one arg call, so a "%2" typed by the user is not taken for the second
    // placeholder.
    return QStringLiteral("提示：搜索内容“%1”中的范围“%2”起止顺序颠倒，请修改后重新搜索。")
        .arg(searchText, range);
}

}  // namespace

bool VoucherSearchPattern::Token::matches(char16_t character) const {
    switch (kind) {
        case Kind::Literal:
            return character == literal;
        case Kind::AnyCharacter:
            return true;
        case Kind::AnyRun:
            return false;  // a run is handled by the matcher, never one character at a time
        case Kind::Digit:
            return character >= u'0' && character <= u'9';
        case Kind::List: {
            bool inList = false;
            for (const CharacterRange& range : ranges) {
                if (character >= range.first && character <= range.last) {
                    inList = true;
                    break;
                }
            }
            // For "[!a]" and the character b, inList is false and negated is true, so b matches; a
            // does not.
            return inList != negated;
        }
    }
    return false;
}

std::variant<VoucherSearchPattern, QString> VoucherSearchPattern::parse(QStringView searchText) {
    VoucherSearchPattern pattern;
    pattern.tokens_.emplace_back(Token::Kind::AnyRun);
    for (qsizetype index = 0; index < searchText.size(); ++index) {
        const char16_t character = searchText[index].unicode();
        // The continue statements go on to the next character of the search text; only "[" breaks
        // out of the switch to the list code below.
        switch (character) {
            case u'?':
                pattern.tokens_.emplace_back(Token::Kind::AnyCharacter);
                continue;
            case u'*':
                pattern.tokens_.emplace_back(Token::Kind::AnyRun);
                continue;
            case u'#':
                pattern.tokens_.emplace_back(Token::Kind::Digit);
                continue;
            case u'[':
                break;
            default:
                pattern.tokens_.emplace_back(Token::Kind::Literal, character);
                continue;
        }

        // The first "]" after the "[" closes the list, so "]" cannot be a member of one. Outside a
        // list it is an ordinary literal.
        const qsizetype close = searchText.indexOf(u']', index + 1);
        if (close < 0)
            return unclosedListMessage(searchText);
        QStringView list = searchText.mid(index + 1, close - index - 1);
        // The loop's own increment then steps past the "]".
        index = close;
        // "[]" stands for nothing at all: it matches without taking a character.
        if (list.isEmpty())
            continue;
        Token token(Token::Kind::List);
        // The size test keeps "[!]" as a list holding just the exclamation mark.
        if (list.size() > 1 && list.front() == u'!') {
            token.negated = true;
            list = list.mid(1);
        }
        for (qsizetype at = 0; at < list.size();) {
            const char16_t first = list[at].unicode();
            // A hyphen makes a range only with a character on both sides: "[a-c]" gives one range,
            // while "[a-]" gives the two single characters a and "-".
            if (at + 2 < list.size() && list[at + 1] == u'-') {
                const char16_t last = list[at + 2].unicode();
                if (last < first)
                    return reversedRangeMessage(searchText, list.mid(at, 3));
                token.ranges.push_back({first, last});
                at += 3;
            } else {
                token.ranges.push_back({first, first});
                ++at;
            }
        }
        pattern.tokens_.push_back(std::move(token));
    }
    pattern.tokens_.emplace_back(Token::Kind::AnyRun);
    return pattern;
}

// Every token but a run takes exactly one character, so the last run seen is the only place to go back
// to: the greedy match with one back-tracking point is complete and linear in practice.
bool VoucherSearchPattern::foundIn(QStringView text) const {
    const std::size_t tokenCount = tokens_.size();
    std::size_t token = 0;
    qsizetype position = 0;
    std::size_t runToken = tokenCount;  // none yet
    qsizetype runStart = 0;
    while (position < text.size()) {
        // A run takes no characters at first; runStart remembers where it may begin to take some.
        if (token < tokenCount && tokens_[token].kind == Token::Kind::AnyRun) {
            runToken = token++;
            runStart = position;
        } else if (token < tokenCount && tokens_[token].matches(text[position].unicode())) {
            ++token;
            ++position;
        } else if (runToken != tokenCount) {
            // The run takes one more character and the tokens after it start afresh. Searching
            // "ab" in "aab", b fails at position 1, so matching resumes with a at position 1 and
            // succeeds.
            token = runToken + 1;
            position = ++runStart;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern may consist of runs alone. An empty
    // search text therefore matches even an empty text.
    while (token < tokenCount && tokens_[token].kind == Token::Kind::AnyRun)
        ++token;
    return token == tokenCount;
}

}  // namespace lanhe
