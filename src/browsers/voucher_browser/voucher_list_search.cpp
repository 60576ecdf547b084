/*
 * Prepares one search string per voucher line when constructed and answers the find and both
 * filters by substring tests on those strings. Results are indices into the span of lines, in
 * sheet order, not sheet rows. The span is held, not copied, so the lines must outlive the search
 * object and stay unchanged. The two free functions at the end work on the same indices: one
 * alternates the bands of the shown lines, the other collects the lines to mark for a located
 * voucher.
 */
#include "browsers/voucher_browser/voucher_list_search.h"

#include "browsers/voucher_browser/voucher_list_texts.h"

namespace browsers {
namespace {

constexpr QChar kSeparator(0x1f);
// Counts the starting line itself, so at most 800 lines follow it.
constexpr std::size_t kMostLocatedLines = 801;

// The amount as shown without its separators and trailing zeros: "1,234.50" is also found as "1234.5".
QString withoutSeparators(const QString& shown) {
    // An empty amount, or a text that ends in something other than a digit, adds no second form.
    if (shown.isEmpty() || !shown.back().isDigit())
        return {};
    QString plain = shown;
    plain.remove(QLatin1Char(','));
    // Zeros are cut only behind a decimal point: "1,200.00" goes through "1200.00" and "1200." to
    // "1200", while a plain "1200" keeps its zeros.
    if (plain.contains(QLatin1Char('.'))) {
        while (plain.endsWith(QLatin1Char('0')))
            plain.chop(1);
        if (plain.endsWith(QLatin1Char('.')))
            plain.chop(1);
    }
    return plain;
}

QString searchTextOf(const VoucherListLine& line) {
    const QString debit = standardAmountText(line.debit);
    const QString credit = standardAmountText(line.credit);
    const QString parts[] = {
        listDateText(line.date),
        line.voucherNumber,
        listCellText(line.summary),
        listCellText(line.accountCode),
        listCellText(line.accountName),
        debit,
        credit,
        withoutSeparators(debit),
        withoutSeparators(credit),
    };
    qsizetype length = 0;
    for (const QString& part : parts)
        length += part.size() + 1;
    QString joined;
    joined.reserve(length);
    for (const QString& part : parts) {
        joined += part;
        // Keeps a match from running across two cells: number "12" followed by summary "34" is not
        // found by "1234".
        joined += kSeparator;
    }
    return joined;
}

}  // namespace

VoucherListSearch::VoucherListSearch(std::span<const VoucherListLine> lines) : lines_(lines) {
    searchTexts_.reserve(static_cast<qsizetype>(lines.size()));
    for (const VoucherListLine& line : lines)
        searchTexts_.append(searchTextOf(line));
}

bool VoucherListSearch::contains(std::size_t line, const QString& text) const {
    if (text.isEmpty())
        return true;
    // Such a text could otherwise match across the border between two parts.
    if (text.contains(kSeparator))
        return false;
    return searchTexts_.at(static_cast<qsizetype>(line)).contains(text);
}

std::vector<std::size_t> VoucherListSearch::matchingLines(const QString& text) const {
    std::vector<std::size_t> found;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        if (contains(line, text))
            found.push_back(line);
    return found;
}

std::vector<std::size_t> VoucherListSearch::matchingVoucherLines(const QString& text) const {
    std::vector<std::size_t> found;
    std::size_t first = 0;
    while (first < lines_.size()) {
        std::size_t end = first + 1;
        // A voucher is a run of adjacent lines here; equal lines further down would form a group
        // of their own.
        while (end < lines_.size() && sameVoucher(lines_[end], lines_[first]))
            ++end;
        bool hit = false;
        for (std::size_t line = first; line < end && !hit; ++line)
            hit = contains(line, text);
        if (hit)
            for (std::size_t line = first; line < end; ++line)
                found.push_back(line);
        first = end;
    }
    return found;
}

std::optional<std::size_t> VoucherListSearch::findNext(const QString& text,
                                                       std::optional<std::size_t> current) const {
    // With the last line current, start equals the size, the first loop does nothing and the
    // search goes on at the top.
    const std::size_t start = current ? *current + 1 : 0;
    for (std::size_t line = start; line < lines_.size(); ++line)
        if (contains(line, text))
            return line;
    if (!current)
        return std::nullopt;
    // Runs over the whole list, the current line included, so a sole match on the current line is
    // found again.
    for (std::size_t line = 0; line < lines_.size(); ++line)
        if (contains(line, text))
            return line;
    return std::nullopt;
}

std::vector<bool> voucherBands(std::span<const VoucherListLine> lines, std::span<const std::size_t> shown) {
    std::vector<bool> bands(shown.size(), false);
    bool coloured = false;
    for (std::size_t row = 1; row < shown.size(); ++row) {
        // Compares neighbours among the shown lines, so the bands still alternate when a filter
        // leaves vouchers out. Shown vouchers 1, 1, 2, 3 give false, false, true, false.
        if (!sameVoucher(lines[shown[row]], lines[shown[row - 1]]))
            coloured = !coloured;
        bands[row] = coloured;
    }
    return bands;
}

std::vector<std::size_t> locatedVoucherLines(std::span<const VoucherListLine> lines, std::size_t line) {
    std::vector<std::size_t> located;
    if (line >= lines.size())
        return located;
    // Goes downwards only: lines of the voucher above the given one are not collected.
    for (std::size_t next = line; next < lines.size() && located.size() < kMostLocatedLines; ++next) {
        if (!sameVoucher(lines[next], lines[line]))
            break;
        located.push_back(next);
    }
    return located;
}

}  // namespace browsers
