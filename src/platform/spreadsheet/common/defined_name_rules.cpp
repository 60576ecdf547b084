#include "platform/spreadsheet/common/defined_name_rules.h"

#include "platform/spreadsheet/common/formula_notation.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {
namespace {

constexpr CellAddress kNameBase{1, 1};

bool allowedFirst(QChar ch) {
    return ch.isLetter() || ch == QLatin1Char('_') || ch == QLatin1Char('\\');
}
bool allowedNext(QChar ch) {
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('.') ||
           ch == QLatin1Char('\\') || ch.isSurrogate();
}

}  // namespace

QString refersToA1(const QString& refersToR1C1) {
    const QString formula =
        refersToR1C1.startsWith(QLatin1Char('=')) ? refersToR1C1 : QLatin1Char('=') + refersToR1C1;
    return formulaToA1(formula, kNameBase);
}

void checkDefinedName(const QString& name) {
    const auto refuse = [&](const QString& why) {
        throw SpreadsheetError(QStringLiteral("名称“%1”无效：%2").arg(name, why));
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
    if (rowOrColumnLetter || parseA1Cell(name) || parseR1C1Range(name, kNameBase))
        refuse(QStringLiteral("名称不能与单元格地址相同。"));
}

}  // namespace spreadsheet
