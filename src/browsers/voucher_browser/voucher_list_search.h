#pragma once
// Find and the two filters of the voucher list. A line contains the search text when one of its shown
// texts (date, voucher number, summary, account code and name, the two amounts) holds it as a run of the
// same characters; an amount is also found as typed without separators ("1234.5" finds 1,234.50). An
// empty search text is in every line.

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "browsers/voucher_browser/voucher_list_lines.h"

namespace browsers {

class VoucherListSearch {
  public:
    explicit VoucherListSearch(std::span<const VoucherListLine> lines);

    bool contains(std::size_t line, const QString& text) const;

    // "筛选1": the lines that contain the text, in sheet order.
    std::vector<std::size_t> matchingLines(const QString& text) const;
    // "筛选2": every line of each voucher that has a line containing the text, in sheet order.
    std::vector<std::size_t> matchingVoucherLines(const QString& text) const;
    // "查找": the first line after the current one that contains the text, wrapping once to the top; from
    // the top when there is no current line. Nothing when no line contains it.
    std::optional<std::size_t> findNext(const QString& text, std::optional<std::size_t> current) const;

  private:
    std::span<const VoucherListLine> lines_;
    // The texts of each line joined by a separator no search text can hold.
    QStringList searchTexts_;
};

// For each shown line, whether it lies in a coloured band: the first voucher of the list is white, the
// next coloured, and so on, a voucher ending where the month or the voucher number changes.
std::vector<bool> voucherBands(std::span<const VoucherListLine> lines, std::span<const std::size_t> shown);

// The line and the following lines of its voucher, at most 801 in all: what a located voucher colours.
std::vector<std::size_t> locatedVoucherLines(std::span<const VoucherListLine> lines, std::size_t line);

}  // namespace browsers
