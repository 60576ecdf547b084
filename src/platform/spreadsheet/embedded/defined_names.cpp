#include "platform/spreadsheet/embedded/defined_names.h"

#include "platform/spreadsheet/common/formula_notation.h"

namespace embedded {
namespace {

constexpr spreadsheet::CellAddress kNameBase{1, 1};

bool sameName(const std::string& stored, const QString& name) {
    return QString::fromStdString(stored).compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

model::DefinedName* findWorkbookName(model::Workbook& workbook, const QString& name) {
    for (model::DefinedName& defined : workbook.names())
        if (!defined.localSheet && sameName(defined.name, name))
            return &defined;
    return nullptr;
}

const model::DefinedName* findWorkbookName(const model::Workbook& workbook, const QString& name) {
    return findWorkbookName(const_cast<model::Workbook&>(workbook), name);
}

spreadsheet::DefinedName describeName(const model::DefinedName& name) {
    const QString refersTo = QLatin1Char('=') + QString::fromStdString(name.refersTo);
    return {QString::fromStdString(name.name), refersTo, spreadsheet::formulaToR1C1(refersTo, kNameBase),
            name.hidden};
}

std::optional<spreadsheet::SheetRange> namedRange(const model::Workbook& workbook, int sheetIndex,
                                                  const QString& name) {
    const model::DefinedName* found = nullptr;
    for (const model::DefinedName& defined : workbook.names())
        if (defined.localSheet == sheetIndex && sameName(defined.name, name))
            found = &defined;
    if (!found)
        found = findWorkbookName(workbook, name);
    if (!found)
        return std::nullopt;
    return spreadsheet::parseA1Reference(QString::fromStdString(found->refersTo));
}

}  // namespace embedded
