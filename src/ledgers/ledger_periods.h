#pragma once
// The months of a ledger pass: where the books open, and the month and year-to-date sums that close each
// month. A voucher line of a new month closes the month before with its month-total and year-to-date
// rows; a line of a new year starts the year's sums afresh.

#include "ledgers/ledger_error.h"
#include "ledgers/ledger_request.h"
#include "ledgers/ledger_row.h"
#include "workbook/voucher_date.h"

#include <utility>
#include <variant>
#include <vector>

namespace ledgers {

// The month of the voucher sheet's first line, where the openings of the books stand; books without
// voucher lines open in January of startYear.
std::variant<lanhe::VoucherDay, workbook::DataError> firstVoucherMonth(const LedgerSources& sources,
                                                                       int startYear);

// `Sums` is a pass's own set of sums with a clear() that empties it. `TotalRow` makes the figures of a
// total row from a set of sums (amounts, balance); its kind and month are set here.
template <typename Sums>
class PeriodTotals {
  public:
    // The month the opening row stands in.
    void startAt(int year, int month) {
        year_ = year;
        month_ = month;
    }

    // Moves to the month of a voucher line; a month left behind is closed first into rows.
    template <typename TotalRow>
    void enter(int year, int month, std::vector<LedgerRow>& rows, const TotalRow& totalRow) {
        if (monthHasLines_ && (year != year_ || month != month_)) {
            closeMonth(rows, totalRow);
            if (year != year_)
                yearSums_.clear();
        }
        year_ = year;
        month_ = month;
        monthHasLines_ = true;
    }

    // At the end of the pass: the last month with lines is closed.
    template <typename TotalRow>
    void finish(std::vector<LedgerRow>& rows, const TotalRow& totalRow) {
        if (monthHasLines_)
            closeMonth(rows, totalRow);
    }

    Sums& month() { return monthSums_; }
    Sums& year() { return yearSums_; }

  private:
    template <typename TotalRow>
    void closeMonth(std::vector<LedgerRow>& rows, const TotalRow& totalRow) {
        for (const auto& [kind, sums] :
             {std::pair<LedgerRowKind, const Sums*>{LedgerRowKind::MonthTotal, &monthSums_},
              std::pair<LedgerRowKind, const Sums*>{LedgerRowKind::YearTotal, &yearSums_}}) {
            LedgerRow total = totalRow(*sums);
            total.kind = kind;
            total.year = year_;
            total.month = month_;
            rows.push_back(std::move(total));
        }
        monthSums_.clear();
        monthHasLines_ = false;
    }

    Sums monthSums_, yearSums_;
    // The month the last row belongs to, and whether a voucher line of it is still to be closed.
    int year_ = 0;
    int month_ = 0;
    bool monthHasLines_ = false;
};

}  // namespace ledgers
