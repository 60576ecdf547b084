#pragma once
// The auxiliary-item sheets of an account set: "项目核算表" lists the items (an item code's first digit is
// its class), "项目核算科目期初余额表" the opening balance of each pair of account and item. Both have a
// title in row 1, their header in row 2 and data from row 3.

#include "platform/numeric/decimal.h"

#include <QStringView>

namespace templates {

enum class AuxItemColumn : int {
    Code = 1,        // A: the item code, kept as text
    Level = 2,       // B: 1 for a group of items, 2 for an item under it
    Name = 3,        // C
    EveryClass = 4,  // D: "是" = the item serves the accounts of every class
};

enum class AuxOpeningColumn : int {
    AccountCode = 1,  // A
    AccountName = 2,  // B: the account's full name
    Direction = 3,    // C: the account's balance direction
    AuxClass = 4,     // D: the account's auxiliary class (chart column G)
    ItemCode = 6,     // F: as text
    ItemName = 7,     // G
    Debit = 8,        // H: opening debit
    Credit = 9,       // I: opening credit
};

inline constexpr int AuxSheetHeaderRow = 2;
inline constexpr int AuxSheetFirstDataRow = 3;

// Header titles of the two sheets; empty for a column without one.
QStringView auxItemColumnTitle(AuxItemColumn column);
QStringView auxOpeningColumnTitle(AuxOpeningColumn column);

struct AuxItem {
    QStringView code;
    int level;
    QStringView name;
    bool everyClass = false;
};

struct AuxOpening {
    QStringView accountCode;
    QStringView itemCode;
    numeric::Decimal debit;
    numeric::Decimal credit;
};

}  // namespace templates
