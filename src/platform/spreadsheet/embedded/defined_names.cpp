#include "platform/spreadsheet/embedded/defined_names.h"

#include "platform/spreadsheet/formula_notation.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

constexpr spreadsheet::CellAddress kNameBase{1, 1};

bool sameName(const std::string& stored, const QString& name) {
    return QString::fromStdString(stored).compare(name, Qt::CaseInsensitive) == 0;
}

bool allowedFirst(QChar ch) {
    return ch.isLetter() || ch == QLatin1Char('_') || ch == QLatin1Char('\\');
}
bool allowedNext(QChar ch) {
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('.') ||
           ch == QLatin1Char('\\') || ch.isSurrogate();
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

QString refersToA1(const QString& refersToR1C1) {
    const QString formula =
        refersToR1C1.startsWith(QLatin1Char('=')) ? refersToR1C1 : QLatin1Char('=') + refersToR1C1;
    return spreadsheet::formulaToA1(formula, kNameBase);
}

void checkDefinedName(const QString& name) {
    const auto refuse = [&](const QString& why) {
        throw spreadsheet::SpreadsheetError(QStringLiteral("名称“%1”无效：%2").arg(name, why));
    };
    if (name.isEmpty())
        refuse(QStringLiteral("名称不能为空。"));
    if (name.size() > 255)
        refuse(QStringLiteral("名称不能超过 255 个字符。"));
    if (!allowedFirst(name.front()))
        refuse(QStringLiteral("名称必须以字母、汉字、下划线或反斜杠开头。"));
    for (const QChar ch : name)
        if (!allowedNext(ch))
            refuse(QStringLiteral("名称不能含有空格或字符“%1”。").arg(ch));
    const bool rowOrColumnLetter = name.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0 ||
                                   name.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    if (rowOrColumnLetter || spreadsheet::parseA1Cell(name) || spreadsheet::parseR1C1Range(name, kNameBase))
        refuse(QStringLiteral("名称不能与单元格地址相同。"));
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
