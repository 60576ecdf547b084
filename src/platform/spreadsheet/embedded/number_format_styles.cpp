#include "platform/spreadsheet/embedded/number_format_styles.h"

#include <algorithm>

#include "platform/spreadsheet/number_format.h"

namespace embedded {
namespace {

constexpr std::uint32_t kFirstCustomFormatId = 164;
constexpr std::uint32_t kLastBuiltInFormatId = 49;

// Readers in another locale show their own accounting formats under these ids, so our codes for them are
// written out in full.
bool isLocaleDependent(std::uint32_t id) {
    return id >= 41 && id <= 44;
}

// The xf must say it applies its number format, or some readers take the one of its cell style instead.
void applyNumberFormat(std::string& attributes) {
    for (const char* off : {" applyNumberFormat=\"0\"", " applyNumberFormat=\"false\""}) {
        const auto at = attributes.find(off);
        if (at != std::string::npos)
            attributes.erase(at, std::char_traits<char>::length(off));
    }
    if (attributes.find(" applyNumberFormat=") == std::string::npos)
        attributes += " applyNumberFormat=\"1\"";
}

}  // namespace

std::uint32_t numberFormatId(model::Styles& styles, const std::string& code) {
    for (const auto& [id, custom] : styles.numberFormats())
        if (custom == code)
            return id;
    if (code == "General")
        return 0;
    for (std::uint32_t id = 1; id <= kLastBuiltInFormatId; ++id)
        if (!isLocaleDependent(id) && model::builtInNumberFormat(id) == code)
            return id;
    std::uint32_t id = kFirstCustomFormatId;
    if (!styles.numberFormats().empty())
        id = std::max(id, styles.numberFormats().rbegin()->first + 1);
    styles.numberFormats()[id] = code;
    return id;
}

QString NumberFormatStyles::formatCode(const model::Styles& styles, std::uint32_t style) const {
    return QString::fromStdString(styles.numberFormatCode(style));
}

bool NumberFormatStyles::lookUpDateStyle(const model::Styles& styles, std::uint32_t style) {
    if (style >= dateStyles_.size())
        dateStyles_.resize(std::max<std::size_t>(style + 1, styles.cellFormats().size()));
    const bool isDate = spreadsheet::isDateFormat(formatCode(styles, style));
    dateStyles_[style] = isDate ? Yes : No;
    return isDate;
}

std::uint32_t NumberFormatStyles::withNumberFormat(model::Styles& styles, std::uint32_t style,
                                                   const QString& code) {
    const std::uint32_t formatId = numberFormatId(styles, code.toStdString());
    auto& formats = styles.cellFormats();
    if (style >= formats.size())
        style = 0;
    if (formats[style].numberFormatId == formatId)
        return style;
    if (auto it = derived_.find({style, formatId}); it != derived_.end())
        return it->second;
    model::CellFormat format = formats[style];
    format.numberFormatId = formatId;
    applyNumberFormat(format.otherAttributes);
    auto existing = std::find(formats.begin(), formats.end(), format);
    if (existing == formats.end())
        existing = formats.insert(formats.end(), std::move(format));
    const auto result = static_cast<std::uint32_t>(existing - formats.begin());
    derived_[{style, formatId}] = result;
    return result;
}

void NumberFormatStyles::clear() {
    dateStyles_.clear();
    derived_.clear();
}

}  // namespace embedded
