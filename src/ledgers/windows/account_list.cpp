#include "ledgers/windows/account_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"

namespace lanhe {

namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using workbook::ChartColumn;

constexpr int FirstDataRow = 3;
constexpr int CodeColumn = 1;
constexpr int NameColumn = 3;
constexpr int QuantityFlagColumn = workbook::columnNumber(ChartColumn::QuantityFlag);

const CellValue& cellOrEmpty(const CellBlock& block, int row, int column) {
    static const CellValue empty;
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return empty;
    return block.at(row, column);
}

bool isEmptyCode(const CellValue& cell) {
    return cell.asText().trimmed().isEmpty();
}

std::optional<QString> codeDigits(const CellValue& cell) {
    const auto digits = workbook::codeDigitsFromCell(cell);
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

QString accountListEntry(const CellValue& code, const QString& quantityFlag, const CellValue& name) {
    const QString& separator =
        quantityFlag == QStringLiteral("是") ? QuantityEntrySeparator : PlainEntrySeparator;
    return code.asText() + separator + name.asText();
}

QString auxItemListEntry(const CellValue& code, const CellValue& name) {
    return code.asText() + PlainEntrySeparator + name.asText();
}

QString entryCode(const QString& entry) {
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

int lastListedChartRow(const CellBlock& chart) {
    int row = FirstDataRow;
    while (row <= chart.rows() && !isEmptyCode(chart.at(row, CodeColumn)))
        ++row;
    return row - 1;
}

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

    const int levelColumn = workbook::columnNumber(ChartColumn::Level);
    const int openingDebitColumn = workbook::columnNumber(ChartColumn::OpeningDebit);
    const int openingCreditColumn = workbook::columnNumber(ChartColumn::OpeningCredit);
    UsedBelowFlags flags;
    int nextCodeLength = 0;
    for (int row = chart.rows(); row >= FirstDataRow; --row) {
        const CellValue& code = chart.at(row, CodeColumn);
        if (isEmptyCode(code))
            continue;
        const int level = accountLevel(cellOrEmpty(chart, row, levelColumn));
        // An account is a parent when the next account below it (past any gap) has a longer code.
        const bool isLeaf = nextCodeLength == 0 || codeLength(code) >= nextCodeLength;
        nextCodeLength = codeLength(code);
        if (isLeaf) {
            const auto digits = codeDigits(code);
            const bool bookedOrOpened = (digits && booked.contains(*digits)) ||
                                        !cellOrEmpty(chart, row, openingDebitColumn).isEmpty() ||
                                        !cellOrEmpty(chart, row, openingCreditColumn).isEmpty();
            if (!bookedOrOpened)
                continue;
            used.usedRow[row] = true;
            // A leaf without a level is listed, but says nothing about the accounts above it.
            if (level >= 1)
                flags.markFrom(level);
        } else if (level >= 1 && level <= 5 && flags.at(level)) {
            used.usedRow[row] = true;
            flags.markFrom(level);
        }
    }
    return used;
}

QStringList accountEntries(const CellBlock& chart, const UsedAccounts& used, bool usedOnly) {
    QStringList entries;
    const int lastRow = lastListedChartRow(chart);
    for (int row = FirstDataRow; row <= lastRow; ++row) {
        if (usedOnly && !used.isUsed(row))
            continue;
        entries.push_back(accountListEntry(chart.at(row, CodeColumn),
                                           cellOrEmpty(chart, row, QuantityFlagColumn).asText(),
                                           cellOrEmpty(chart, row, NameColumn)));
    }
    return entries;
}

QStringList searchEntries(const CellBlock& source, const QString& text, bool auxItems) {
    QStringList entries;
    const int lastRow = lastListedChartRow(source);
    for (int row = FirstDataRow; row <= lastRow; ++row) {
        const CellValue& code = source.at(row, CodeColumn);
        const CellValue& name = cellOrEmpty(source, row, NameColumn);
        if (!code.asText().contains(text) && !name.asText().contains(text))
            continue;
        entries.push_back(
            auxItems ? auxItemListEntry(code, name)
                     : accountListEntry(code, cellOrEmpty(source, row, QuantityFlagColumn).asText(), name));
    }
    return entries;
}

QString badVoucherCodeMessage(int row) {
    return QStringLiteral(
               "   错误提示：发现凭证表 第 %1 行，第四列，科目代码位置，录入数据有错，"
               "可能非数值或有其他错误，请检查后重新录入。")
        .arg(row);
}

}  // namespace lanhe
