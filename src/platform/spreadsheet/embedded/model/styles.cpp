#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded::model {

std::string builtInNumberFormat(std::uint32_t id) {
    switch (id) {
        case 0:
            return "General";
        case 1:
            return "0";
        case 2:
            return "0.00";
        case 3:
            return "#,##0";
        case 4:
            return "#,##0.00";
        case 9:
            return "0%";
        case 10:
            return "0.00%";
        case 11:
            return "0.00E+00";
        case 12:
            return "# ?/?";
        case 13:
            return "# ?\?/?\?";
        case 14:
            return "yyyy/m/d";
        case 15:
            return "d-mmm-yy";
        case 16:
            return "d-mmm";
        case 17:
            return "mmm-yy";
        case 18:
            return "h:mm AM/PM";
        case 19:
            return "h:mm:ss AM/PM";
        case 20:
            return "h:mm";
        case 21:
            return "h:mm:ss";
        case 22:
            return "yyyy/m/d h:mm";
        case 37:
            return "#,##0 ;(#,##0)";
        case 38:
            return "#,##0 ;[Red](#,##0)";
        case 39:
            return "#,##0.00;(#,##0.00)";
        case 40:
            return "#,##0.00;[Red](#,##0.00)";
        // The accounting formats, as the Chinese spreadsheet shows them; their codes depend on the locale.
        case 41:
            return "_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ ";
        case 42:
            return "_ \xEF\xBF\xA5* #,##0_ ;_ \xEF\xBF\xA5* \\-#,##0_ ;_ \xEF\xBF\xA5* \"-\"_ ;_ @_ ";
        case 43:
            return "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ ";
        case 44:
            return "_ \xEF\xBF\xA5* #,##0.00_ ;_ \xEF\xBF\xA5* \\-#,##0.00_ ;_ \xEF\xBF\xA5* \"-\"??_ ;_ @_ ";
        case 45:
            return "mm:ss";
        case 46:
            return "[h]:mm:ss";
        case 47:
            return "mmss.0";
        case 48:
            return "##0.0E+0";
        case 49:
            return "@";
        default:
            return "General";
    }
}

std::string Styles::numberFormatCode(std::uint32_t style) const {
    if (style >= cellFormats_.size())
        return "General";
    const std::uint32_t id = cellFormats_[style].numberFormatId;
    if (auto it = numberFormats_.find(id); it != numberFormats_.end())
        return it->second;
    return builtInNumberFormat(id);
}

}  // namespace embedded::model
