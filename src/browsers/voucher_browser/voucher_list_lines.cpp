/*
 * Turns the voucher sheet's cell block into list lines plus a fingerprint of the cells they came
 * from. The block is first checked for gaps, then read row by row until a date cell ends the data,
 * each row feeding both the line list and the hash. Equal sheets give equal fingerprints within a
 * run, so a caller can compare two readings without comparing their lines.
 */
#include "browsers/voucher_browser/voucher_list_lines.h"

#include <QHash>
#include <algorithm>
#include <cstring>

#include "workbook/sheet_view.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace browsers {
namespace {

using spreadsheet::CellValue;
using workbook::VoucherColumn;

// A block narrower than the wanted column yields an empty cell instead of a read past its edge.
CellValue cellOf(const spreadsheet::CellBlockView& block, int row, VoucherColumn column) {
    const int number = workbook::columnNumber(column);
    return number <= block.columns() ? block.at(row, number) : CellValue();
}

// FNV-1a over the cells' types and texts: cheap beside reading the sheet, and any edit of the columns
// shown changes it.
class Fingerprint {
  public:
    void add(const CellValue& cell) {
        // The type goes in before the value, and a date adds 16, so a date and a plain number
        // holding the same double feed different words. An empty cell adds this word alone.
        mix(static_cast<std::uint64_t>(cell.type()) + (cell.isDate() ? 16 : 0));
        if (cell.isNumber()) {
            const double value = cell.toNumber();
            std::uint64_t bits = 0;
            static_assert(sizeof bits == sizeof value);
            std::memcpy(&bits, &value, sizeof bits);
            mix(bits);
        } else if (cell.isText()) {
            mix(qHash(cell.toText()));
        } else if (cell.isBoolean() || cell.isError()) {
            mix(qHash(cell.asText()));
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    void mix(std::uint64_t word) {
        // Takes the word's eight bytes lowest first, with the xor before the multiplication as
        // FNV-1a requires.
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// The day is ignored: number 12 on 5 March and on 28 March of one year is the same voucher, while
// number 12 in April is another.
bool sameVoucher(const VoucherListLine& a, const VoucherListLine& b) {
    return a.date.year() == b.date.year() && a.date.month() == b.date.month() &&
           a.voucherNumber == b.voucherNumber;
}

// Returns nullopt on success. After a gap the result is empty; after an unreadable date it still
// holds the lines above that row, without their fingerprint, so use it only on success.
std::optional<VoucherListReadError> readVoucherListLines(const spreadsheet::CellBlockView& block,
                                                         VoucherListLines& result) {
    result = {};
    if (const std::optional<workbook::VoucherGap> gap = workbook::findVoucherGap(block))
        return VoucherListReadError{gap->firstRow, gap};
    Fingerprint fingerprint;
    // Both end rows count, hence the + 1: rows 5 to 10 make 6 lines. The max keeps a block that
    // ends above the first data row from turning negative and becoming a huge size.
    result.lines.reserve(
        static_cast<std::size_t>(std::max(0, block.rows() - workbook::VoucherFirstDataRow + 1)));
    for (int row = workbook::VoucherFirstDataRow; row <= block.rows(); ++row) {
        // cellOf returns by value; binding to a const reference keeps the cell alive for the whole
        // pass, which the pointers taken below rely on.
        const CellValue& dateCell = cellOf(block, row, VoucherColumn::Date);
        if (workbook::endsData(dateCell))
            break;
        const std::optional<lanhe::VoucherDay> day = lanhe::voucherDay(dateCell);
        if (!day)
            return VoucherListReadError{row, std::nullopt};
        VoucherListLine line;
        line.sheetRow = row;
        line.date = QDate(day->year, day->month, day->day);
        const CellValue& number = cellOf(block, row, VoucherColumn::VoucherNumber);
        line.voucherNumber = number.isText() ? number.toText() : number.asText();
        line.summary = cellOf(block, row, VoucherColumn::Summary);
        line.accountCode = cellOf(block, row, VoucherColumn::AccountCode);
        line.accountName = cellOf(block, row, VoucherColumn::AccountName);
        line.debit = cellOf(block, row, VoucherColumn::Debit);
        line.credit = cellOf(block, row, VoucherColumn::Credit);
        for (const CellValue* cell :
             std::initializer_list<const CellValue*>{&dateCell, &number, &line.summary, &line.accountCode,
                                                     &line.accountName, &line.debit, &line.credit})
            fingerprint.add(*cell);
        // Moved only after hashing, because the fingerprint loop points into this line's cells.
        result.lines.push_back(std::move(line));
    }
    result.fingerprint = fingerprint.value();
    return std::nullopt;
}

}  // namespace browsers
