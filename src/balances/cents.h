#pragma once
// An amount already rounded to the cent, counted in whole cents. Every voucher amount is rounded before
// the balance computations add it, so their sums are whole cents and a 64-bit count adds a million lines
// exactly and far faster than the general decimal. Sums stay below the amounts a cell holds to the exact
// cent (workbook::ExactCentsLimit): a sum beyond it throws rather than lose cents when shown.

#include "platform/numeric/decimal.h"
#include "workbook/cell_readers.h"

#include <cstdint>
#include <optional>

namespace balances {

class Cents {
  public:
    constexpr Cents() = default;
    static constexpr Cents fromCount(std::int64_t cents) { return Cents(cents); }
    // A value with at most two fractional digits; nothing when its cents do not fit in 64 bits.
    static std::optional<Cents> fromRoundedDecimal(numeric::Decimal rounded);

    constexpr std::int64_t count() const { return count_; }
    constexpr bool isZero() const { return count_ == 0; }
    // Within the amounts a cell holds to the exact cent.
    constexpr bool isExact() const { return withinLimit(count_); }
    numeric::Decimal toDecimal() const;

    // Throws numeric::DecimalOverflow rather than wrap.
    Cents& operator+=(Cents other) {
        if (__builtin_add_overflow(count_, other.count_, &count_) || !withinLimit(count_))
            throw numeric::DecimalOverflow();
        return *this;
    }
    Cents& operator-=(Cents other) {
        if (__builtin_sub_overflow(count_, other.count_, &count_) || !withinLimit(count_))
            throw numeric::DecimalOverflow();
        return *this;
    }

    friend constexpr bool operator==(Cents, Cents) = default;

  private:
    static constexpr std::int64_t kLimit = workbook::ExactCentsLimit * 100;
    static constexpr bool withinLimit(std::int64_t count) { return count < kLimit && count > -kLimit; }

    constexpr explicit Cents(std::int64_t cents) : count_(cents) {}

    std::int64_t count_ = 0;
};

// A debit and a credit side summed together, as every balance column pair is.
struct CentsPair {
    Cents debit;
    Cents credit;

    void add(Cents lineDebit, Cents lineCredit) {
        debit += lineDebit;
        credit += lineCredit;
    }
    void add(const CentsPair& other) { add(other.debit, other.credit); }
    bool isZero() const { return debit.isZero() && credit.isZero(); }
};

}  // namespace balances
