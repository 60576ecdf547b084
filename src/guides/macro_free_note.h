#pragma once
// What the pages about workbook macros and the WPS vba module mean on this computer: the spreadsheets the
// program works with run no workbook macro, and the program does that work itself.

#include <QString>

namespace guides {

inline const QString MacroFreeNote = QStringLiteral(
    "在本机：内置电子表格和 LibreOffice Calc 不运行账套文件中的宏，也不需要 vba 模块或 Office；"
    "科目名称填写、凭证录入辅助和各项计算都由本软件完成，直接打开账套文件即可使用。");

}  // namespace guides
