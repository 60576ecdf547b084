#pragma once
// Names of new account-set workbooks. The two-digit template code says which template the workbook came
// from: its first digit is the standard (code / 10), its second the file format.

#include "workbook/standard_code.h"

#include <QDateTime>
#include <QString>

namespace workbook {

enum class WorkbookFormat : int {
    Xlsm = 1,  // macro-enabled workbook
    Xls = 2,   // the older binary format
};

// "01" for a small-enterprise .xlsm, "12" for a non-profit .xls, ...
QString workbookTemplateCode(StandardCode standard, WorkbookFormat format);
// ".xlsm" or ".xls".
QStringView workbookExtension(WorkbookFormat format);

// The name the template server gives the blank workbook of a standard and format:
// "01lanheshujubiao2010.xlsm" for the small-enterprise .xlsm, "32lanheshujubiao2003.xls" for the village
// collective .xls, ...
QString templateServerFileName(StandardCode standard, WorkbookFormat format);

// The file name (without folder) under which a new account set is stored in the program folder:
// "01澜禾财务基础数据表20240131093015.xlsm"; a blank workbook of re-initialisation carries "  空白" before
// the extension.
QString accountSetFileName(StandardCode standard, WorkbookFormat format, const QDateTime& created,
                           bool blank = false);

}  // namespace workbook
