#include "platform/spreadsheet/cell_value.h"

#include <array>
#include <charconv>
#include <cmath>

namespace spreadsheet {
namespace {

constexpr std::array<const char*, 8> errorTexts = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                                   "#NAME?", "#NUM!",   "#N/A",    "#GETTING_DATA"};

}  // namespace

QString errorText(CellError error) { return QString::fromLatin1(errorTexts[static_cast<std::size_t>(error)]); }

bool parseErrorText(const QString& text, CellError& error) {
    for (std::size_t i = 0; i < errorTexts.size(); ++i) {
        if (text.compare(QLatin1String(errorTexts[i]), Qt::CaseInsensitive) == 0) {
            error = static_cast<CellError>(i);
            return true;
        }
    }
    return false;
}

const QString& CellValue::toText() const {
    static const QString empty;
    return isText() ? std::get<QString>(data_) : empty;
}

QString CellValue::asText() const {
    switch (type()) {
        case Type::Empty:
            return {};
        case Type::Number: {
            const double v = std::get<double>(data_);
            if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
            return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
        }
        case Type::Text:
            return std::get<QString>(data_);
        case Type::Boolean:
            return std::get<bool>(data_) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case Type::Error:
            return errorText(std::get<CellError>(data_));
    }
    return {};
}

}  // namespace spreadsheet
