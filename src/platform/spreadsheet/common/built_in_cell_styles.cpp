#include "platform/spreadsheet/common/built_in_cell_styles.h"

namespace spreadsheet {
namespace {

constexpr BuiltInCellStyle kBuiltInCellStyles[] = {
    {"Normal", "常规", "Default", 0, nullptr, false},
    {"Comma", "千位分隔", "Comma", 3, "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ ", true},
};

}  // namespace

const BuiltInCellStyle* builtInCellStyle(const QString& name) {
    for (const BuiltInCellStyle& style : kBuiltInCellStyles)
        if (name.compare(QLatin1String(style.englishName), Qt::CaseInsensitive) == 0 ||
            name == QString::fromUtf8(style.localName))
            return &style;
    return nullptr;
}

}  // namespace spreadsheet
