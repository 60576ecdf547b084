#include "platform/spreadsheet/embedded/formula/parser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/common/formula_tokens.h"

namespace embedded::formula {
namespace {

using spreadsheet::FormulaToken;
using spreadsheet::FormulaTokenKind;

// Deep enough for any formula a person writes; shallow enough that parsing and evaluation never exhaust
// the stack.
constexpr int kMaxNesting = 200;

struct ParseFailure {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw ParseFailure{std::move(message)};
}

std::string utf8(QStringView text) {
    return text.toString().toStdString();
}

// "'科目 余额表'!" -> 科目 余额表. Sheet names never hold ':' or '[', so either one means a reference into
// several sheets or into another workbook.
std::string sheetNameOfPrefix(QStringView prefix) {
    QString name = prefix.chopped(1).toString();  // the '!'
    if (name.startsWith(u'\''))
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (name.contains(u':'))
        fail("references across several sheets are not supported");
    if (name.contains(u'['))
        fail("references into other workbooks are not supported");
    return name.toStdString();
}

Node constantNode(spreadsheet::CellValue value) {
    Node node;
    node.constant = std::move(value);
    return node;
}

Node unaryNode(NodeKind kind, Node operand) {
    Node node;
    node.kind = kind;
    node.children.push_back(std::move(operand));
    return node;
}

Node binaryNode(BinaryOperator op, Node left, Node right) {
    Node node;
    node.kind = NodeKind::Binary;
    node.binaryOperator = op;
    node.children.reserve(2);
    node.children.push_back(std::move(left));
    node.children.push_back(std::move(right));
    return node;
}

Node referenceNode(const FormulaToken& token) {
    const auto parsed = spreadsheet::parseFormulaReference(token.text, spreadsheet::ReferenceStyle::A1, {});
    if (!parsed)
        fail("malformed reference " + utf8(token.text));
    Reference r;
    if (!parsed->sheetPrefix.isEmpty())
        r.sheetName = sheetNameOfPrefix(parsed->sheetPrefix);
    r.firstRow = parsed->first.row;
    r.firstColumn = parsed->first.column;
    r.lastRow = parsed->last.row;
    r.lastColumn = parsed->last.column;
    r.firstRowAbsolute = parsed->first.rowAbsolute;
    r.firstColumnAbsolute = parsed->first.columnAbsolute;
    r.lastRowAbsolute = parsed->last.rowAbsolute;
    r.lastColumnAbsolute = parsed->last.columnAbsolute;
    if (parsed->isWholeColumns()) {
        r.wholeColumns = true;
        r.firstRow = 1;
        r.lastRow = spreadsheet::kMaxRows;
    } else if (parsed->isWholeRows()) {
        r.wholeRows = true;
        r.firstColumn = 1;
        r.lastColumn = spreadsheet::kMaxColumns;
    }
    // B3:A1 means A1:B3; each end keeps its own "$" marks.
    if (r.firstRow > r.lastRow) {
        std::swap(r.firstRow, r.lastRow);
        std::swap(r.firstRowAbsolute, r.lastRowAbsolute);
    }
    if (r.firstColumn > r.lastColumn) {
        std::swap(r.firstColumn, r.lastColumn);
        std::swap(r.firstColumnAbsolute, r.lastColumnAbsolute);
    }
    Node node;
    node.kind = NodeKind::Reference;
    node.reference = std::move(r);
    return node;
}

Node numberNode(const FormulaToken& token) {
    const std::string text = utf8(token.text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail("malformed number " + text);
    return constantNode(spreadsheet::CellValue::number(value));
}

Node textNode(const FormulaToken& token) {
    const QStringView quoted(token.text);
    if (quoted.size() < 2 || !quoted.endsWith(u'"'))
        fail("text without closing quote");
    return constantNode(spreadsheet::CellValue::text(
        quoted.mid(1, quoted.size() - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""))));
}

// "#DIV/0!", also after a sheet ("Sheet1!#REF!" is what remains of a deleted cell).
Node errorNode(const FormulaToken& token) {
    const qsizetype prefix = spreadsheet::sheetPrefixLength(token.text, 0);
    spreadsheet::CellError error{};
    if (!spreadsheet::parseErrorText(token.text.mid(prefix), error))
        fail("unknown error value");
    return constantNode(spreadsheet::CellValue::error(error));
}

Node nameNode(const FormulaToken& token) {
    if (token.text.contains(u'['))
        fail("table references are not supported");
    const qsizetype prefix = spreadsheet::sheetPrefixLength(token.text, 0);
    const QStringView name = QStringView(token.text).mid(prefix);
    if (prefix == 0 && name.compare(u"TRUE", Qt::CaseInsensitive) == 0)
        return constantNode(spreadsheet::CellValue::boolean(true));
    if (prefix == 0 && name.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        return constantNode(spreadsheet::CellValue::boolean(false));
    Node node;
    node.kind = NodeKind::Name;
    node.name = utf8(name);
    if (prefix > 0)
        node.reference.sheetName = sheetNameOfPrefix(QStringView(token.text).left(prefix));
    return node;
}

class Parser {
  public:
    explicit Parser(std::string_view text) {
        const QString formula = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        for (FormulaToken& token : spreadsheet::tokenizeFormula(formula, spreadsheet::ReferenceStyle::A1))
            if (token.kind != FormulaTokenKind::Whitespace)
                tokens_.push_back(std::move(token));
    }

    Node parseWhole() {
        if (tokens_.empty())
            fail("empty formula");
        Node root = parseComparison();
        if (!atEnd())
            fail("unexpected " + utf8(tokens_[next_].text));
        return root;
    }

  private:
    // Counts nesting for the lifetime of one recursive step.
    class NestingGuard {
      public:
        explicit NestingGuard(int& nesting) : nesting_(nesting) {
            if (++nesting_ > kMaxNesting)
                fail("formula nested too deeply");
        }
        ~NestingGuard() { --nesting_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

      private:
        int& nesting_;
    };

    bool atEnd() const { return next_ >= tokens_.size(); }
    bool nextIs(FormulaTokenKind kind) const { return !atEnd() && tokens_[next_].kind == kind; }
    const FormulaToken& take() {
        if (atEnd())
            fail("formula ends too early");
        return tokens_[next_++];
    }
    bool acceptOperator(QStringView op) {
        if (!nextIs(FormulaTokenKind::Operator) || tokens_[next_].text != op)
            return false;
        ++next_;
        return true;
    }
    void expect(FormulaTokenKind kind, const char* what) {
        if (!nextIs(kind))
            fail(std::string("expected ") + what);
        ++next_;
    }

    Node parseComparison() {
        const NestingGuard guard(nesting_);
        Node left = parseConcatenation();
        static const std::pair<QStringView, BinaryOperator> comparisons[] = {
            {u"=", BinaryOperator::Equal},   {u"<>", BinaryOperator::NotEqual},
            {u"<", BinaryOperator::Less},    {u"<=", BinaryOperator::LessEqual},
            {u">", BinaryOperator::Greater}, {u">=", BinaryOperator::GreaterEqual}};
        for (bool found = true; found;) {
            found = false;
            for (const auto& [text, op] : comparisons) {
                if (acceptOperator(text)) {
                    left = binaryNode(op, std::move(left), parseConcatenation());
                    found = true;
                    break;
                }
            }
        }
        return left;
    }

    Node parseConcatenation() {
        Node left = parseAdditive();
        while (acceptOperator(u"&"))
            left = binaryNode(BinaryOperator::Concatenate, std::move(left), parseAdditive());
        return left;
    }

    Node parseAdditive() {
        Node left = parseMultiplicative();
        for (;;) {
            if (acceptOperator(u"+")) {
                left = binaryNode(BinaryOperator::Add, std::move(left), parseMultiplicative());
            } else if (acceptOperator(u"-")) {
                left = binaryNode(BinaryOperator::Subtract, std::move(left), parseMultiplicative());
            } else {
                return left;
            }
        }
    }

    Node parseMultiplicative() {
        Node left = parsePower();
        for (;;) {
            if (acceptOperator(u"*")) {
                left = binaryNode(BinaryOperator::Multiply, std::move(left), parsePower());
            } else if (acceptOperator(u"/")) {
                left = binaryNode(BinaryOperator::Divide, std::move(left), parsePower());
            } else {
                return left;
            }
        }
    }

    // "^" groups from the left and binds looser than negation, as the spreadsheet does: -2^2 is 4.
    Node parsePower() {
        Node left = parsePercent();
        while (acceptOperator(u"^"))
            left = binaryNode(BinaryOperator::Power, std::move(left), parsePercent());
        return left;
    }

    Node parsePercent() {
        Node operand = parseUnary();
        while (acceptOperator(u"%"))
            operand = unaryNode(NodeKind::Percent, std::move(operand));
        return operand;
    }

    Node parseUnary() {
        const NestingGuard guard(nesting_);
        if (acceptOperator(u"-"))
            return unaryNode(NodeKind::Negate, parseUnary());
        if (acceptOperator(u"+"))
            return unaryNode(NodeKind::Identity, parseUnary());
        return parsePrimary();
    }

    Node parsePrimary() {
        const FormulaToken& token = take();
        switch (token.kind) {
            case FormulaTokenKind::OpenParen: {
                Node inner = parseComparison();
                expect(FormulaTokenKind::CloseParen, "')'");
                return inner;
            }
            case FormulaTokenKind::Number:
                return numberNode(token);
            case FormulaTokenKind::String:
                return textNode(token);
            case FormulaTokenKind::Error:
                return errorNode(token);
            case FormulaTokenKind::Reference:
                return referenceNode(token);
            case FormulaTokenKind::Name:
                return nameNode(token);
            case FormulaTokenKind::Function:
                return parseFunctionCall(token);
            case FormulaTokenKind::OpenBrace:
                fail("array constants are not supported");
            default:
                fail("unexpected " + utf8(token.text));
        }
    }

    Node parseFunctionCall(const FormulaToken& token) {
        const NestingGuard guard(nesting_);
        Node node;
        node.kind = NodeKind::Function;
        node.name = upperAscii(utf8(token.text));
        // Files mark functions newer than the original format with a prefix; the function is the same.
        for (std::string_view prefix : {"_XLFN.", "_XLWS."})
            if (node.name.starts_with(prefix))
                node.name.erase(0, prefix.size());
        expect(FormulaTokenKind::OpenParen, "'('");
        if (nextIs(FormulaTokenKind::CloseParen)) {
            ++next_;
            return node;
        }
        for (;;) {
            if (nextIs(FormulaTokenKind::Separator) || nextIs(FormulaTokenKind::CloseParen)) {
                Node missing;
                missing.kind = NodeKind::Missing;
                node.children.push_back(std::move(missing));
            } else {
                node.children.push_back(parseComparison());
            }
            if (nextIs(FormulaTokenKind::Separator) && tokens_[next_].text == u",") {
                ++next_;
                continue;
            }
            expect(FormulaTokenKind::CloseParen, "')' or ','");
            return node;
        }
    }

    std::vector<FormulaToken> tokens_;
    std::size_t next_ = 0;
    int nesting_ = 0;
};

}  // namespace

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::variant<Node, ParseError> parseFormula(std::string_view text) {
    try {
        return Parser(text).parseWhole();
    } catch (const ParseFailure& failure) {
        return ParseError{failure.message};
    }
}

}  // namespace embedded::formula
