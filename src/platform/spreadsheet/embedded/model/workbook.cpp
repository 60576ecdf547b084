#include "platform/spreadsheet/embedded/model/workbook.h"

#include <QString>

namespace embedded::model {

bool sameSheetName(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b)
        return true;
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

Sheet* Workbook::sheetByName(std::string_view name) {
    for (auto& sheet : sheets_)
        if (sameSheetName(sheet->name(), name))
            return sheet.get();
    return nullptr;
}

const Sheet* Workbook::sheetByName(std::string_view name) const {
    return const_cast<Workbook*>(this)->sheetByName(name);
}

int Workbook::sheetIndex(const Sheet* sheet) const {
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].get() == sheet)
            return static_cast<int>(i);
    return -1;
}

}  // namespace embedded::model
