#pragma once
// Which template file a new account set is fetched from and the name it gets in the program folder. Pure:
// the caller supplies the clock and says which names are taken.

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

#include "workbook/account_set_file.h"
#include "workbook/standard_code.h"

namespace accountset {

struct TemplateChoice {
    workbook::StandardCode standard = workbook::StandardCode::SmallEnterprise;
    workbook::WorkbookFormat format = workbook::WorkbookFormat::Xlsm;
    friend bool operator==(const TemplateChoice&, const TemplateChoice&) = default;
};

// "01", "11", "21", "31" (.xlsm) and "02", "12", "22", "32" (.xls); nothing for any other text.
std::optional<TemplateChoice> templateChoiceFromCode(QStringView code);

struct NewAccountSetFile {
    QString serverFileName;  // "01lanheshujubiao2010.xlsm"
    QString fileName;        // "01澜禾财务基础数据表20240131093015.xlsm"
};

// A new account set of the chosen standard and format, created at `now` (local time).
NewAccountSetFile planNewAccountSet(const TemplateChoice& choice, const QDateTime& now);

// The blank small-enterprise workbook the standard window offers instead of clearing the open one: both
// formats carry the prefix 01 and "  空白" before the extension.
NewAccountSetFile planBlankWorkbook(workbook::WorkbookFormat format, const QDateTime& now);

// The wanted name when it is free, else the first free one of "name(2).ext", "name(3).ext", ...: two
// account sets created within the same second never share a file.
QString freeFileName(const QString& wanted, const std::function<bool(const QString&)>& taken);

}  // namespace accountset
