/*
 * Turns A1 formula text into the office's tokens and back through the formula parser of one
 * document. The constructor sets up that parser once and learns three opcodes from it, which
 * printing and checking later compare tokens with. Tokens from parse go to print, to the two
 * checks or to retargetSheet, which alone alters what it is given. Relative references are
 * offsets, so the base cell passed along decides which cells they mean.
 */
#include "platform/spreadsheet/libreoffice/formula_grammar.h"

#include <QStringList>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/AddressConvention.hpp>
#include <com/sun/star/sheet/ComplexReference.hpp>
#include <com/sun/star/sheet/FormulaLanguage.hpp>
#include <com/sun/star/sheet/FormulaMapGroup.hpp>
#include <com/sun/star/sheet/ReferenceFlags.hpp>
#include <com/sun/star/sheet/SingleReference.hpp>
#include <com/sun/star/sheet/XFormulaOpCodeMapper.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_value.h"

#include "platform/spreadsheet/common/formula_tokens.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// One name is asked for, so any answer but exactly one token counts as not found and gives -1.
sal_Int32 opCodeOf(const Reference<css::sheet::XFormulaOpCodeMapper>& mapper, const char* name) {
    const rtl::OUString names[] = {rtl::OUString::createFromAscii(name)};
    const auto tokens = mapper->getMappings(css::uno::Sequence<rtl::OUString>(names, 1),
                                            css::sheet::FormulaLanguage::XL_ENGLISH);
    return tokens.getLength() == 1 ? tokens[0].OpCode : -1;
}

// Whether the reference is flagged deleted, or lies off the sheet (a relative reference filled past an edge).
bool isBrokenReference(const css::sheet::FormulaToken& token, const css::table::CellAddress& base) {
    using namespace css::sheet::ReferenceFlags;
    const auto broken = [&](const css::sheet::SingleReference& reference) {
        if (reference.Flags & (COLUMN_DELETED | ROW_DELETED | SHEET_DELETED))
            return true;
        // A relative row is an offset from the base cell: base row 0 with RelativeRow -1 gives -1,
        // which is off the sheet. Valid rows run from 0 to kMaxRows - 1; columns follow the same
        // rule.
        const sal_Int32 row =
            (reference.Flags & ROW_RELATIVE) ? base.Row + reference.RelativeRow : reference.Row;
        const sal_Int32 column =
            (reference.Flags & COLUMN_RELATIVE) ? base.Column + reference.RelativeColumn : reference.Column;
        return row < 0 || row >= spreadsheet::kMaxRows || column < 0 || column >= spreadsheet::kMaxColumns;
    };
    css::sheet::SingleReference single;
    css::sheet::ComplexReference complex;
    // Extraction from the Any succeeds only for a matching type, so numbers, strings and operators
    // fall through both tests and count as unbroken.
    if (token.Data >>= single)
        return broken(single);
    if (token.Data >>= complex)
        return broken(complex.Reference1) || broken(complex.Reference2);
    return false;
}

// A string no formula holds: control characters around a number.
QString marker(qsizetype index) {
    // The closing character keeps marker 1 from matching the start of marker 10.
    return QChar(1) + QString::number(index) + QChar(1);
}

}  // namespace

FormulaGrammar::FormulaGrammar(const Reference<css::frame::XModel>& document) {
    officeCall(QStringLiteral("准备公式解析器"), [&] {
        const Reference<css::lang::XMultiServiceFactory> factory(document, UNO_QUERY_THROW);
        sheets_.set(Reference<css::sheet::XSpreadsheetDocument>(document, UNO_QUERY_THROW)->getSheets(),
                    UNO_QUERY_THROW);
        parser_.set(factory->createInstance("com.sun.star.sheet.FormulaParser"), UNO_QUERY_THROW);
        const Reference<css::sheet::XFormulaOpCodeMapper> mapper(
            factory->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"), UNO_QUERY_THROW);
        const Reference<css::beans::XPropertySet> properties(parser_, UNO_QUERY_THROW);
        // English names first: changing it afterwards would rebuild the map.
        properties->setPropertyValue("CompileEnglish", Any(true));
        properties->setPropertyValue("FormulaConvention", Any(css::sheet::AddressConvention::XL_A1));
        properties->setPropertyValue(
            "OpCodeMap", Any(mapper->getAvailableMappings(css::sheet::FormulaLanguage::XL_ENGLISH,
                                                          css::sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
        openParenthesis_ = opCodeOf(mapper, "(");
        // A name the office does not know parses to the token it keeps for unknown names.
        const FormulaTokens probe =
            parser_->parseFormula("LANHE_NO_SUCH_FUNCTION()", css::table::CellAddress(0, 0, 0));
        if (probe.getLength() > 0)
            unknownName_ = probe[0].OpCode;
        // A plain number yields the opcode that carries constants; print reuses it to put strings
        // in place of broken references.
        const FormulaTokens number = parser_->parseFormula("1", css::table::CellAddress(0, 0, 0));
        if (number.getLength() > 0)
            push_ = number[0].OpCode;
    });
}

FormulaTokens FormulaGrammar::parse(const QString& a1Formula, const css::table::CellAddress& base) const {
    // The parser gets the formula's body only: "=SUM(A1)" is passed on as "SUM(A1)", and text
    // without the sign goes through unchanged.
    const QString body = a1Formula.startsWith(QLatin1Char('=')) ? a1Formula.mid(1) : a1Formula;
    return officeCall(QStringLiteral("解析公式“%1”").arg(a1Formula),
                      [&] { return parser_->parseFormula(toOUString(body), base); });
}

std::optional<QString> FormulaGrammar::print(const FormulaTokens& tokens,
                                             const css::table::CellAddress& base) const {
    // A constant token without a value stands for an error constant; it is looked for before the
    // office is asked to print anything.
    for (const css::sheet::FormulaToken& token : tokens)
        if (token.OpCode == push_ && !token.Data.hasValue())
            return std::nullopt;
    // The parser leaves references into deleted cells out; each is printed as a marker string first and
    // then written as the spreadsheet shows it: "#REF!", after the sheet's name when the sheet is still
    // there.
    FormulaTokens printed = tokens;
    QStringList replacements;
    // getArray gives this sequence a buffer of its own before the writes below, so the caller's
    // tokens keep their references.
    css::sheet::FormulaToken* each = printed.getArray();
    for (sal_Int32 i = 0; i < printed.getLength(); ++i) {
        const std::optional<QString> deleted = deletedReferenceText(each[i], base);
        if (!deleted)
            continue;
        // The size of the list before the append is the index the replacement is about to get, so
        // marker i belongs to replacements[i].
        each[i].OpCode = push_;
        each[i].Data <<= toOUString(marker(replacements.size()));
        replacements.append(*deleted);
    }
    QString text = officeCall(QStringLiteral("读取公式"), [&] {
        return QLatin1Char('=') + toQString(parser_->printFormula(printed, base));
    });
    // A string constant is printed in quotes, so these are replaced along with the marker:
    // =SUM("marker 0",5) becomes =SUM(#REF!,5).
    for (qsizetype i = 0; i < replacements.size(); ++i)
        text.replace(QLatin1Char('"') + marker(i) + QLatin1Char('"'), replacements[i]);
    return text;
}

std::optional<QString> FormulaGrammar::deletedReferenceText(const css::sheet::FormulaToken& token,
                                                            const css::table::CellAddress& base) const {
    using css::sheet::ReferenceFlags::SHEET_3D;
    using css::sheet::ReferenceFlags::SHEET_DELETED;
    using css::sheet::ReferenceFlags::SHEET_RELATIVE;
    if (!isBrokenReference(token, base))
        return std::nullopt;
    css::sheet::SingleReference first;
    css::sheet::ComplexReference complex;
    sal_Int32 flags = 0;
    // For a range the first corner supplies the sheet, but the flags of both corners are combined,
    // so a deleted sheet at either end is noticed below.
    if (token.Data >>= first) {
        flags = first.Flags;
    } else if (token.Data >>= complex) {
        first = complex.Reference1;
        flags = complex.Reference1.Flags | complex.Reference2.Flags;
    }
    const QString error = spreadsheet::errorText(spreadsheet::CellError::Ref);
    // A deleted sheet has no name left to show, and a reference not flagged SHEET_3D gets none
    // either.
    if ((flags & SHEET_DELETED) || !(first.Flags & SHEET_3D))
        return error;
    // A relative sheet counts from the formula's own: base sheet 2 with RelativeSheet -1 means
    // sheet 1, which then indexes the list of names.
    const sal_Int32 sheet = (first.Flags & SHEET_RELATIVE) ? base.Sheet + first.RelativeSheet : first.Sheet;
    const QStringList names = officeCall(QStringLiteral("读取工作表名称"), [&] {
        QStringList all;
        for (const rtl::OUString& name : sheets_->getElementNames())
            all.append(toQString(name));
        return all;
    });
    if (sheet < 0 || sheet >= names.size())
        return error;
    return spreadsheet::quotedSheetName(names[sheet]) + QLatin1Char('!') + error;
}

// An unknown name alone is not enough: the opening parenthesis must be the very next token. Fewer
// than two tokens give false.
bool FormulaGrammar::callsUnknownFunction(const FormulaTokens& tokens) const {
    for (sal_Int32 i = 0; i + 1 < tokens.getLength(); ++i)
        if (tokens[i].OpCode == unknownName_ && tokens[i + 1].OpCode == openParenthesis_)
            return true;
    return false;
}

// Applies the same test as print does for its #REF! texts, so the two agree as long as both get
// the same base.
bool FormulaGrammar::refersToDeletedCells(const FormulaTokens& tokens,
                                          const css::table::CellAddress& base) const {
    for (const css::sheet::FormulaToken& token : tokens)
        if (isBrokenReference(token, base))
            return true;
    return false;
}

bool FormulaGrammar::retargetSheet(FormulaTokens& tokens, sal_Int32 from, sal_Int32 to) {
    bool changed = false;
    const auto retarget = [&](css::sheet::SingleReference& reference) {
        // References with a relative sheet are left alone, since their sheet follows from the
        // formula's own position and not from this number.
        if (!(reference.Flags & css::sheet::ReferenceFlags::SHEET_RELATIVE) && reference.Sheet == from) {
            reference.Sheet = to;
            changed = true;
        }
    };
    css::sheet::FormulaToken* each = tokens.getArray();
    for (sal_Int32 i = 0; i < tokens.getLength(); ++i) {
        css::sheet::SingleReference single;
        css::sheet::ComplexReference complex;
        if (each[i].Data >>= single) {
            retarget(single);
            // The extracted reference is a copy, so it has to be stored back in the token or the
            // new sheet would be lost.
            each[i].Data <<= single;
        } else if (each[i].Data >>= complex) {
            retarget(complex.Reference1);
            retarget(complex.Reference2);
            each[i].Data <<= complex;
        }
    }
    return changed;
}

// Works on the text with the program's own tokenizer, so it needs no document and can be asked
// before parse is tried.
bool holdsErrorConstant(const QString& a1Formula) {
    for (const spreadsheet::FormulaToken& token :
         spreadsheet::tokenizeFormula(a1Formula, spreadsheet::ReferenceStyle::A1))
        if (token.kind == spreadsheet::FormulaTokenKind::Error)
            return true;
    return false;
}

}  // namespace libreoffice
