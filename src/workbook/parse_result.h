#pragma once
// A value read from the workbook, or the reason it could not be read. Rules such as "this cell holds an
// account code" hand the reason back as a value, so that the caller names the sheet, row and column.

#include <cassert>
#include <utility>
#include <variant>

namespace workbook {

template <typename T, typename Error>
class ParseResult {
  public:
    ParseResult(T value) : data_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
    ParseResult(Error error) : data_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const {
        assert(ok());
        return std::get<0>(data_);
    }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }

    Error error() const {
        assert(!ok());
        return std::get<1>(data_);
    }

  private:
    std::variant<T, Error> data_;
};

}  // namespace workbook
