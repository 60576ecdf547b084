#pragma once
// The formulas the program writes and reads are in the spreadsheet's English A1 notation ("=SUM(凭证表!A1:A3,
// 5)"); the office's own API notation differs (";" between arguments, "$凭证表.A1"). The document's formula
// parser, set to that notation, turns texts into the office's tokens and back, so no text is converted by
// hand.

#include <QString>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/FormulaToken.hpp>
#include <com/sun/star/sheet/XFormulaParser.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <optional>

namespace libreoffice {

using FormulaTokens = css::uno::Sequence<css::sheet::FormulaToken>;

class FormulaGrammar {
  public:
    explicit FormulaGrammar(const css::uno::Reference<css::frame::XModel>& document);

    // a1Formula with its leading "="; base is the cell that holds it (0-based, as the office counts).
    FormulaTokens parse(const QString& a1Formula, const css::table::CellAddress& base) const;
    // The formula with its leading "="; std::nullopt when the tokens hold an error constant, which the
    // parser cannot print.
    std::optional<QString> print(const FormulaTokens& tokens, const css::table::CellAddress& base) const;
    // Whether the formula calls a function the office does not know (it then shows #NAME?).
    bool callsUnknownFunction(const FormulaTokens& tokens) const;
    // Whether the formula refers to cells or a sheet that were deleted, or to cells off the sheet.
    bool refersToDeletedCells(const FormulaTokens& tokens, const css::table::CellAddress& base) const;
    // Points the references into sheet `from` (by position, not relative) at sheet `to`; true when any did.
    static bool retargetSheet(FormulaTokens& tokens, sal_Int32 from, sal_Int32 to);

  private:
    // "#REF!" or "账页!#REF!" for a reference into deleted cells; std::nullopt for any other token.
    std::optional<QString> deletedReferenceText(const css::sheet::FormulaToken& token,
                                                const css::table::CellAddress& base) const;

    css::uno::Reference<css::sheet::XFormulaParser> parser_;
    css::uno::Reference<css::container::XNameAccess> sheets_;
    sal_Int32 unknownName_ = -1;
    sal_Int32 openParenthesis_ = -1;
    sal_Int32 push_ = 0;
};

// Whether the formula holds an error constant (#N/A, #DIV/0! ...) outside strings, which the office's
// parser does not read; such formulas go through the office's own notation.
bool holdsErrorConstant(const QString& a1Formula);

}  // namespace libreoffice
