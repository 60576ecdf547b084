#pragma once
// One cell's value as the spreadsheet hands it over: empty, a number, a text, a truth value or an error.
// Dates are numbers (serial days of the 1900 date system); a value read from a cell with a date format says
// so, so that callers can tell a date from an amount.

#include <QString>
#include <cstdint>
#include <variant>

namespace spreadsheet {

enum class CellError : std::uint8_t { Null, Div0, Value, Ref, Name, Num, NA, GettingData };

// "#DIV/0!" and its kin, and back. Unknown texts give std::nullopt-like false through the bool overload.
QString errorText(CellError error);
bool parseErrorText(const QString& text, CellError& error);

class CellValue {
  public:
    enum class Type : std::uint8_t { Empty, Number, Text, Boolean, Error };

    CellValue() = default;
    CellValue(const CellValue&) = default;
    CellValue(CellValue&&) = default;
    // Only a value that is kept can be assigned to: one a view hands out is a copy, and writing into it
    // would change nothing.
    CellValue& operator=(const CellValue&) & = default;
    CellValue& operator=(CellValue&&) & = default;
    ~CellValue() = default;
    static CellValue number(double value) { return CellValue(value, false); }
    static CellValue date(double serial) { return CellValue(serial, true); }
    static CellValue text(QString value) { return CellValue(std::move(value)); }
    static CellValue boolean(bool value) { return CellValue(value); }
    static CellValue error(CellError value) { return CellValue(value); }

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isError() const { return type() == Type::Error; }
    // A number read from a cell whose format shows a date.
    bool isDate() const { return isNumber() && isDate_; }

    double toNumber() const { return isNumber() ? std::get<double>(data_) : 0.0; }
    const QString& toText() const;
    bool toBoolean() const { return isBoolean() && std::get<bool>(data_); }
    CellError toError() const { return isError() ? std::get<CellError>(data_) : CellError::Value; }

    // The value as the spreadsheet would turn it into text in a formula: numbers with up to 15 significant
    // digits ("0.3" for 0.1+0.2, "1E+20"), TRUE/FALSE, the error text, "" for empty.
    QString asText() const;

    friend bool operator==(const CellValue& a, const CellValue& b) {
        return a.data_ == b.data_ && a.isDate() == b.isDate();
    }

  private:
    explicit CellValue(double value, bool isDate) : data_(value), isDate_(isDate) {}
    explicit CellValue(QString value) : data_(std::move(value)) {}
    explicit CellValue(bool value) : data_(value) {}
    explicit CellValue(CellError value) : data_(value) {}

    std::variant<std::monostate, double, QString, bool, CellError> data_;
    bool isDate_ = false;
};

}  // namespace spreadsheet
