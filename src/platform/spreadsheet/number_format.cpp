#include "platform/spreadsheet/number_format.h"

#include "platform/spreadsheet/common/format_code.h"
#include "platform/spreadsheet/common/format_dates.h"
#include "platform/spreadsheet/common/format_numbers.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>

namespace spreadsheet {
namespace {

using format::ParsedFormat;
using format::Section;
using format::SectionKind;
using format::TokenKind;

// Workbooks use a few dozen codes; the bound only guards against a caller feeding endless distinct codes.
constexpr qsizetype kMaxCachedFormats = 1024;

const QString kUnshowableDate = QStringLiteral("########");

// Cells in a row or column mostly share one code, hence the shortcut for the code of the previous call.
std::shared_ptr<const ParsedFormat> parsedFormat(const QString& code) {
    thread_local QHash<QString, std::shared_ptr<const ParsedFormat>> cache;
    thread_local QString lastCode;
    thread_local std::shared_ptr<const ParsedFormat> last;
    if (last && code == lastCode)
        return last;
    auto found = cache.constFind(code);
    if (found == cache.constEnd()) {
        if (cache.size() >= kMaxCachedFormats)
            cache.clear();
        found = cache.insert(code, std::make_shared<const ParsedFormat>(format::parseFormatCode(code)));
    }
    lastCode = code;
    last = found.value();
    return last;
}

bool isEmptySection(const Section& section) {
    return section.tokens.empty();
}

// The section a number falls into, and whether the section shows the number's sign itself.
struct Choice {
    const Section* section = nullptr;
    bool carriesSign = false;
};

Choice chooseSection(const ParsedFormat& parsed, double value) {
    const auto& sections = parsed.numberSections;
    const bool conditional =
        std::any_of(sections.begin(), sections.end(), [](const Section& s) { return s.condition.present(); });
    if (conditional) {
        for (const Section& section : sections) {
            if (section.condition.present() && section.condition.matches(value)) {
                return {&section, section.condition.onlyNegative()};
            }
        }
        for (const Section& section : sections) {
            if (!section.condition.present())
                return {&section, false};
        }
        return {};
    }
    if (sections.size() == 1 || value > 0)
        return {&sections[0], false};
    if (value < 0)
        return {&sections[1], true};
    return {sections.size() >= 3 ? &sections[2] : &sections[0], false};
}

QString formatNumber(const ParsedFormat& parsed, double value) {
    if (!std::isfinite(value))
        return errorText(CellError::Num);
    if (parsed.numberSections.empty())
        return format::generalText(value);
    const Choice choice = chooseSection(parsed, value);
    if (!choice.section)
        return kUnshowableDate;
    const Section& section = *choice.section;
    if (isEmptySection(section))
        return {};
    const bool minus = value < 0 && !choice.carriesSign;
    if (section.kind == SectionKind::Date) {
        if (minus)
            return kUnshowableDate;
        return format::renderDateSection(section, std::fabs(value)).value_or(kUnshowableDate);
    }
    const QString text = format::renderNumberSection(section, std::fabs(value));
    return minus ? u'-' + text : text;
}

QString formatText(const ParsedFormat& parsed, const QString& text) {
    if (!parsed.textSection)
        return text;
    QString out;
    for (const auto& token : parsed.textSection->tokens) {
        if (token.kind == TokenKind::TextPlaceholder) {
            out += text;
        } else if (token.kind == TokenKind::Skip) {
            out += u' ';
        } else {
            out += token.text;
        }
    }
    return out;
}

}  // namespace

QString formatDisplayText(const CellValue& value, const QString& formatCode) {
    switch (value.type()) {
        case CellValue::Type::Empty:
            return {};
        case CellValue::Type::Number:
            return formatNumber(*parsedFormat(formatCode), value.toNumber());
        case CellValue::Type::Text:
            return formatText(*parsedFormat(formatCode), value.toText());
        case CellValue::Type::Boolean:
        case CellValue::Type::Error:
            return value.asText();
    }
    return {};
}

bool isDateFormat(const QString& formatCode) {
    return parsedFormat(formatCode)->isDate;
}

}  // namespace spreadsheet
