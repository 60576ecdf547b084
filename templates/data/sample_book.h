#pragma once
// The books of the sample company while its year is written: vouchers are entered in date order, checked,
// numbered within their month, and kept with running balances per account, item and quantity, so that each
// business event can settle what is actually open.

#include "templates/data/chart_account.h"
#include "templates/data/sample_account_set.h"
#include "templates/data/voucher_line.h"

#include <QDate>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace templates::sample {

// What a voucher line carries besides its account and amount.
struct LineOptions {
    QStringView auxItem;
    numeric::Decimal quantity;   // J on a debit line, K on a credit line
    numeric::Decimal unitPrice;  // L
    numeric::Decimal foreign;    // H on a debit line, I on a credit line
    numeric::Decimal rate;       // L of a foreign-currency line
    int cashFlowItem = 0;        // Q
};

class SampleBook {
  public:
    SampleBook(std::span<const ChartAccount> chart, std::span<const ChartOpening> openings,
               std::span<const AuxOpening> auxOpenings);

    class Entry {
      public:
        Entry& debit(QStringView code, numeric::Decimal amount, const LineOptions& options = {});
        Entry& credit(QStringView code, numeric::Decimal amount, const LineOptions& options = {});
        // Books the voucher under the next number of its month. A voucher that does not balance, books on
        // an account that is not a leaf, or lacks the item of an auxiliary account is a fault of the
        // generator and throws std::logic_error.
        void post();

      private:
        friend class SampleBook;
        Entry(SampleBook& book, QDate date, QString summary, int attachments);
        Entry& add(QStringView code, numeric::Decimal debit, numeric::Decimal credit,
                   const LineOptions& options);

        SampleBook& book_;
        QDate date_;
        QString summary_;
        int attachments_;
        std::vector<VoucherLine> lines_;
    };

    // Opens a month: numbering starts again at 记-0001 and the month-start balances are taken.
    void beginMonth(int year, int month);
    // A voucher of this date, within the open month and not before the last one booked.
    Entry entry(QDate date, QString summary, int attachments = 1);

    // Net debit balance (debit minus credit) of an account with all its sub-accounts.
    numeric::Decimal balance(QStringView code) const;
    // The same as it stood when the open month began.
    numeric::Decimal monthStartBalance(QStringView code) const;
    numeric::Decimal itemBalance(QStringView code, QStringView item) const;
    numeric::Decimal quantity(QStringView code) const;
    // The net debit of the profit-and-loss leaves booked since the last carry-forward, by account.
    std::vector<std::pair<QStringView, numeric::Decimal>> openProfitAndLoss() const;

    std::span<const ChartAccount> chart() const { return chart_; }
    std::vector<VoucherLine> takeLines() { return std::move(lines_); }

  private:
    void book(std::vector<VoucherLine> lines);
    static numeric::Decimal sumUnder(const std::map<QString, numeric::Decimal>& balances, QStringView code);

    std::span<const ChartAccount> chart_;
    std::map<QString, numeric::Decimal> leafBalances_;
    std::map<QString, numeric::Decimal> monthStartBalances_;
    std::map<std::pair<QString, QString>, numeric::Decimal> itemBalances_;
    std::map<QString, numeric::Decimal> quantities_;
    std::vector<VoucherLine> lines_;
    int year_ = 0;
    int month_ = 0;
    QDate lastDate_;
    int nextNumber_ = 1;
};

}  // namespace templates::sample
