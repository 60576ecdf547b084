#pragma once
// Running a workbook's macro by name through the office's scripting framework. The office runs Basic and
// the VBA it imported from .xlsm/.xls files, when its macro security lets it; otherwise the caller hears that
// macros are not available and falls back on its own code.

#include <QString>
#include <memory>
#include <vector>

#include "platform/spreadsheet/application_settings.h"

namespace libreoffice {

class LibreOfficeWorkbook;

// macro is "账套.xlsm!初始化" or a bare name, which is looked for in the active workbook.
spreadsheet::MacroResult runWorkbookMacro(const std::vector<std::unique_ptr<LibreOfficeWorkbook>>& workbooks,
                                          LibreOfficeWorkbook* active, const QString& macro);

}  // namespace libreoffice
