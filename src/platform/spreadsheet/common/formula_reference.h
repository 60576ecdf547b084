#pragma once
// One cell or range reference inside a formula, in A1 ("'a b'!$A$1:B2", "2:5") or R1C1 ("R[1]C[2]",
// "C3") notation, with the "$" or bracket marks that say which parts move when the formula is copied.

#include "platform/spreadsheet/address.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace spreadsheet {

enum class ReferenceStyle : std::uint8_t { A1, R1C1 };

struct ReferenceEnd {
    int row = 0;     // 0 when the reference names whole columns
    int column = 0;  // 0 when it names whole rows
    bool rowAbsolute = false;
    bool columnAbsolute = false;
    friend bool operator==(const ReferenceEnd&, const ReferenceEnd&) = default;
};

struct FormulaReference {
    QString sheetPrefix;  // as written, with its "!": "'a b'!", "凭证表!"; empty when the formula's own sheet
    ReferenceEnd first;
    ReferenceEnd last;     // equals first for a single cell
    bool isRange = false;  // written with ":"
    bool isWholeRows() const { return first.column == 0; }
    bool isWholeColumns() const { return first.row == 0; }
};

// Length of the sheet prefix ("Sheet1!", "'O''Brien'!", "[1]Sheet1!", "Sheet1:Sheet3!") at pos; 0 if none.
qsizetype sheetPrefixLength(QStringView formula, qsizetype pos);

// Length of the reference that starts at pos, with its sheet prefix; 0 when none does (a name, a function,
// a cell beyond the sheet such as "XFE1").
qsizetype matchReference(QStringView formula, qsizetype pos, ReferenceStyle style);

// A reference token read in absolute terms; relative R1C1 parts are resolved against base. nullopt when the
// text is no reference or a relative part leaves the sheet.
std::optional<FormulaReference> parseFormulaReference(QStringView text, ReferenceStyle style,
                                                      CellAddress base);

// The reference written in the style; relative parts in R1C1 are offsets from base.
QString formulaReferenceText(const FormulaReference& reference, ReferenceStyle style, CellAddress base);

}  // namespace spreadsheet
