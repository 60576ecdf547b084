#pragma once
// The auxiliary items of "项目核算表" and their openings in "项目核算科目期初余额表", as the trial
// balance breaks an auxiliary account down by item. An item belongs to an account of class c when it
// serves every class ("是" in column D), or when its code begins with c and it is a leaf of the item tree.

#include "balances/balance_data_error.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace balances {

struct AuxItem {
    int row = 0;  // sheet row in "项目核算表"
    std::uint64_t code = 0;
    QString digits;  // the code's number in digits; its first digit is the item's class
    QString name;
    bool servesEveryClass = false;
    // No deeper item follows it: its level number (column B) is not less than the next row's.
    bool isLeaf = false;

    bool belongsToClass(int auxClass) const;
};

// Every item row from row 3 down to the first empty code cell; an item code that is no number stops the
// load with its row.
workbook::DataResult<std::vector<AuxItem>> loadAuxItems(const spreadsheet::CellBlockView& items);

struct AuxOpening {
    numeric::Decimal debit;   // column H
    numeric::Decimal credit;  // column I
};

class AuxOpenings {
  public:
    // Indexes the rows from row 3 down to the first empty account cell. Rows whose account cell holds no
    // code are openings of no chart account and are left aside; the rest are checked when asked for.
    static AuxOpenings index(const spreadsheet::CellBlockView& openings);

    // The opening of one account and item: nothing when the sheet has none. A second row for the same
    // pair, an unreadable item code on a row of the account or an amount that is no number is an error.
    workbook::DataResult<std::optional<AuxOpening>> find(std::uint64_t accountCode,
                                                         const AuxItem& item) const;

  private:
    struct Key {
        std::uint64_t account;
        std::uint64_t item;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::uint64_t>()(key.account) * 31u + std::hash<std::uint64_t>()(key.item);
        }
    };
    struct Rows {
        int first = 0;
        int second = 0;  // 0 when the pair has one row
    };

    spreadsheet::CellBlockView openings_;
    std::unordered_map<Key, Rows, KeyHash> rowsByPair_;
    // The first row of an account whose item code cannot be read.
    std::unordered_map<std::uint64_t, int> unreadableItemRow_;
};

}  // namespace balances
