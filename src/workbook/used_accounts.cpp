#include "workbook/used_accounts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_view.h"

namespace workbook {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

constexpr int FirstDataRow = 3;
constexpr int CodeColumn = columnNumber(ChartColumn::Code);

bool isEmptyCode(const CellValue& cell) {
    return cell.asText().trimmed().isEmpty();
}

std::optional<QString> codeDigits(const CellValue& cell) {
    const auto digits = codeDigitsFromCell(cell);
    if (!digits)
        return std::nullopt;
    return *digits;
}

// The code's length as the roll-up compares it: its digits, or the text as typed for a code that is none.
int codeLength(const CellValue& cell) {
    if (const auto digits = codeDigits(cell))
        return static_cast<int>(digits->size());
    return static_cast<int>(cell.asText().trimmed().size());
}

// Column B: 1 to 6 as a number or a text of digits; anything else is no level.
int accountLevel(const CellValue& cell) {
    double value = 0;
    if (cell.isNumber()) {
        value = cell.toNumber();
    } else {
        bool ok = false;
        value = cell.asText().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    if (value != std::floor(value) || value < 1 || value > 6)
        return 0;
    return static_cast<int>(value);
}

bool isZeroCode(const QString& digits) {
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

// An opening cell the user filled in: a 0 counts, one or more blanks alone do not.
bool filledIn(const CellValue& cell) {
    return !cell.isEmpty() && !(cell.isText() && cell.toText().trimmed().isEmpty());
}

// The flags of the roll-up: flag k means a used account lies below the next level-k account met going up.
class UsedBelowFlags {
  public:
    bool at(int level) const { return level >= 1 && level <= 5 && flags_[level - 1]; }
    // Levels above `level` have a used account below them; `level` and deeper start afresh.
    void markFrom(int level) {
        for (int k = 1; k <= 5; ++k)
            flags_[k - 1] = k < level;
    }

  private:
    std::array<bool, 5> flags_{};
};

}  // namespace

UsedAccounts markUsedAccounts(const CellBlock& chart, const CellBlock& voucherCodes) {
    UsedAccounts used;
    used.usedRow.assign(static_cast<std::size_t>(chart.rows()) + 1, false);

    std::unordered_set<QString> booked;
    for (int row = FirstDataRow; row <= voucherCodes.rows(); ++row) {
        const CellValue& cell = voucherCodes.at(row, 1);
        if (isEmptyCode(cell))
            continue;
        const auto digits = codeDigits(cell);
        if (!digits) {
            used.badVoucherRows.push_back(row);
            continue;
        }
        if (!isZeroCode(*digits))
            booked.insert(*digits);
    }

    const int levelColumn = columnNumber(ChartColumn::Level);
    const int openingDebitColumn = columnNumber(ChartColumn::OpeningDebit);
    const int openingCreditColumn = columnNumber(ChartColumn::OpeningCredit);
    UsedBelowFlags flags;
    int nextCodeLength = 0;
    for (int row = chart.rows(); row >= FirstDataRow; --row) {
        const CellValue& code = chart.at(row, CodeColumn);
        if (isEmptyCode(code))
            continue;
        const int level = accountLevel(cellAt(chart, row, levelColumn));
        // An account is a parent when the next account below it (past any gap) has a longer code.
        const bool isLeaf = nextCodeLength == 0 || codeLength(code) >= nextCodeLength;
        nextCodeLength = codeLength(code);
        const auto digits = codeDigits(code);
        const bool ownUse = (digits && booked.contains(*digits)) ||
                            (isLeaf && (filledIn(cellAt(chart, row, openingDebitColumn)) ||
                                        filledIn(cellAt(chart, row, openingCreditColumn))));
        const bool usedBelow = !isLeaf && level >= 1 && level <= 5 && flags.at(level);
        if (!ownUse && !usedBelow)
            continue;
        used.usedRow[row] = true;
        // An account without a level is used itself, but says nothing about the accounts above it.
        if (level >= 1)
            flags.markFrom(level);
    }
    return used;
}

}  // namespace workbook
