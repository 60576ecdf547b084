#include "accountset/new_account_set_plan.h"

#include <QFileInfo>

namespace accountset {

using workbook::StandardCode;
using workbook::WorkbookFormat;

std::optional<TemplateChoice> templateChoiceFromCode(QStringView code) {
    if (code.size() != 2)
        return std::nullopt;
    const QChar standardDigit = code[0];
    const QChar formatDigit = code[1];
    if (standardDigit < u'0' || standardDigit > u'3' || (formatDigit != u'1' && formatDigit != u'2'))
        return std::nullopt;
    return TemplateChoice{workbook::standardFromCode(standardDigit.digitValue() * 10),
                          formatDigit == u'1' ? WorkbookFormat::Xlsm : WorkbookFormat::Xls};
}

NewAccountSetFile planNewAccountSet(const TemplateChoice& choice, const QDateTime& now) {
    return {workbook::templateServerFileName(choice.standard, choice.format),
            workbook::accountSetFileName(choice.standard, choice.format, now)};
}

NewAccountSetFile planBlankWorkbook(WorkbookFormat format, const QDateTime& now) {
    // Named as the .xlsm is, whatever the format: only the extension tells the two apart.
    QString name =
        workbook::accountSetFileName(StandardCode::SmallEnterprise, WorkbookFormat::Xlsm, now, true);
    name.chop(workbook::workbookExtension(WorkbookFormat::Xlsm).size());
    return {workbook::templateServerFileName(StandardCode::SmallEnterprise, format),
            name.append(workbook::workbookExtension(format))};
}

QString freeFileName(const QString& wanted, const std::function<bool(const QString&)>& taken) {
    if (!taken(wanted))
        return wanted;
    const QFileInfo info(wanted);
    // The extension is everything after the last dot, so "(2)" lands before ".xlsm".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = wanted.left(wanted.size() - suffix.size());
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1(%2)%3").arg(stem).arg(number).arg(suffix);
        if (!taken(candidate))
            return candidate;
    }
}

}  // namespace accountset
