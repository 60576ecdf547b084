/*
 * Fills four sheets that take no account data: a front page of instructions, an empty memo list,
 * an expense allocation form and a year calendar. The functions are independent of one another and
 * can run in any order, each on its own sheet. The first two hold only texts and formatting, while
 * the allocation form and the calendar also contain formulas, so their results follow the cells a
 * user changes.
 */
#include "templates/generator/other_data_sheets_writer.h"

#include "platform/spreadsheet/range.h"
#include "templates/generator/sheet_styling.h"

namespace templates::generator {
namespace {

using spreadsheet::RangeAddress;

constexpr int kFirstExpenseRow = 4;
constexpr int kLastExpenseRow = 20;

void writeLines(spreadsheet::Worksheet& sheet, int firstRow, const QStringList& lines) {
    int row = firstRow;
    for (const QString& line : lines)
        sheet.cell(row++, 1).setValue(line);
}

}  // namespace

void writeFrontSheet(spreadsheet::Worksheet& sheet) {
    sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("澜禾财务软件 Excel 账套"));
    styleTitle(sheet, {1, 1}, 20);
    // The empty QString keeps a blank line between the macro instructions and the notes on use.
    writeLines(sheet, 3,
               {QStringLiteral("本工作簿是澜禾财务软件的账套数据文件。"),
                QStringLiteral("如果打开后一直停留在本页，说明工作簿中的宏没有运行："),
                QStringLiteral("    1、微软 Excel：请在“文件—选项—信任中心”中启用宏，然后重新打开本文件；"),
                QStringLiteral("    2、金山 WPS：请先安装 VBA 模块并启用宏，然后重新打开本文件。"),
                QStringLiteral("启用宏后，打开本文件会自动转到“凭证表”。"), QString(),
                QStringLiteral("凭证在“凭证表”中录入，科目在“科目设置表”中维护；"),
                QStringLiteral("账簿、科目余额表和财务报表请在澜禾财务软件中生成。")});
    setColumnWidths(sheet, {90});
}

void writeMemoSheet(spreadsheet::Worksheet& sheet) {
    sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("备忘录"));
    styleTitle(sheet, {1, 1}, 14);
    const QStringList titles = {QStringLiteral("序号"),   QStringLiteral("日期"),     QStringLiteral("事项"),
                                QStringLiteral("经办人"), QStringLiteral("完成情况"), QStringLiteral("备注")};
    writeTexts(sheet, 2, 1, titles);
    styleHeader(sheet, RangeAddress{2, 1, 2, 6}, HeaderFill);
    sheet.range(RangeAddress{3, 2, 40, 2}).setNumberFormat(DateFormat);
    drawGrid(sheet, RangeAddress{3, 1, 40, 6}, GridColor);
    setColumnWidths(sheet, {6, 12, 50, 10, 12, 24});
}

void writeExpenseAllocationSheet(spreadsheet::Worksheet& sheet) {
    sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("费用分摊表"));
    styleTitle(sheet, {1, 1}, 14);
    sheet.range(QStringLiteral("A2"))
        .setValue(QStringLiteral(
            "说明：每行登记一项待分摊费用，C列填写费用项目后该行即为有效行；J、L、M、N列由公式计算。"));
    const QStringList titles = {
        QStringLiteral("序号"),         QStringLiteral("开始月份"),     QStringLiteral("费用项目"),
        QStringLiteral("分摊科目代码"), QStringLiteral("分摊科目名称"), QStringLiteral("待摊科目代码"),
        QStringLiteral("待摊科目名称"), QStringLiteral("费用总额"),     QStringLiteral("分摊月数"),
        QStringLiteral("每月分摊额"),   QStringLiteral("已分摊月数"),   QStringLiteral("已分摊金额"),
        QStringLiteral("未分摊余额"),   QStringLiteral("结束月份"),     QStringLiteral("部门"),
        QStringLiteral("核算项目"),     QStringLiteral("经办人"),       QStringLiteral("备注")};
    writeTexts(sheet, 3, 1, titles);
    styleHeader(sheet, RangeAddress{3, 1, 3, 18}, HeaderFill);
    // The formulas below name row 4 literally, so kFirstExpenseRow cannot change without them.
    // Like the register's formulas, they rely on relative references shifting down to row 20.
    constexpr int first = kFirstExpenseRow;
    constexpr int last = kLastExpenseRow;
    const auto formula = [&sheet](int column, const QString& text) {
        sheet.range(RangeAddress{first, column, last, column}).setFormula(text);
    };
    formula(10, QStringLiteral("=IF(OR(H4=\"\",I4<=0),0,ROUND(H4/I4,2))"));
    formula(12, QStringLiteral("=IF(I4<=0,0,IF(K4>=I4,H4,J4*K4))"));
    formula(13, QStringLiteral("=H4-L4"));
    // The starting month counts as the first, hence I4-1: a start in 2024-03 over 3 months ends on
    // 2024-05-31, shown as 2024-05. Without a start or a positive month count the cell looks
    // empty.
    formula(14, QStringLiteral("=IF(OR(B4=\"\",I4<=0),\"\",EOMONTH(B4,I4-1))"));
    for (const int column : {2, 14})
        sheet.range(RangeAddress{first, column, last, column}).setNumberFormat(QStringLiteral("yyyy-mm"));
    for (const int column : {8, 10, 12, 13})
        sheet.range(RangeAddress{first, column, last, column}).setNumberFormat(AmountFormat);
    drawGrid(sheet, RangeAddress{first, 1, last, 18}, GridColor);
    setColumnWidths(sheet, {6, 10, 20, 12, 18, 12, 18, 14, 8, 12, 10, 14, 14, 10, 10, 10, 10, 16});
}

void writeCalendarSheet(spreadsheet::Worksheet& sheet) {
    sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("日历"));
    styleTitle(sheet, {1, 1}, 16);
    sheet.range(QStringLiteral("A2")).setValue(QStringLiteral("年份："));
    // All the day formulas refer to C2, so typing a year over this formula moves the whole
    // calendar to that year.
    sheet.range(QStringLiteral("C2")).setFormula(QStringLiteral("=YEAR(TODAY())"));
    sheet.range(QStringLiteral("C2")).setNumberFormat(QStringLiteral("0"));
    const QStringList weekdays = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                  QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                  QStringLiteral("六")};
    for (int month = 1; month <= 12; ++month) {
        // Months stand three across. A block uses 8 rows (title, weekdays, six weeks) and 7
        // columns, plus one of each as a gap, hence steps of 9 and 8: May lands at row 4+1*9 = 13,
        // column 1+1*8 = 9.
        const int top = 4 + (month - 1) / 3 * 9;
        const int left = 1 + (month - 1) % 3 * 8;
        sheet.cell(top, left).setValue(QStringLiteral("%1月").arg(month));
        styleTitle(sheet, {top, left}, 12);
        writeTexts(sheet, top + 1, left, weekdays);
        styleHeader(sheet, RangeAddress{top + 1, left, top + 1, left + 6}, HeaderFill);
        // The Sunday on or before the first of the month: serial 1 (1900-01-01) counts as a Sunday.
        const QString first = QStringLiteral("DATE($C$2,%1,1)").arg(month);
        // For March 2024 the first is serial 45352, a Friday; MOD(45351,7) is 5, so the grid
        // starts at 45347, Sunday 25 February.
        const QString start = QStringLiteral("(%1-MOD(%1-1,7))").arg(first);
        // Six weeks are needed when a long month starts late in the week: 31 days from a Saturday
        // reach cell 37, beyond the 35 of five weeks.
        for (int week = 0; week < 6; ++week) {
            for (int day = 0; day < 7; ++day) {
                const QString date = QStringLiteral("%1+%2").arg(start).arg(week * 7 + day);
                // Days of the neighbouring months fail the MONTH test and show as empty text, so
                // the cells before the first and after the last day look blank.
                sheet.cell(top + 2 + week, left + day)
                    .setFormula(QStringLiteral("=IF(MONTH(%1)=%2,DAY(%1),\"\")").arg(date).arg(month));
            }
        }
        drawGrid(sheet, RangeAddress{top + 2, left, top + 7, left + 6}, GridColor);
    }
    // Columns 8 and 16 are the gaps between blocks and are kept narrow; the third block ends at
    // column 23.
    for (int column = 1; column <= 23; ++column)
        sheet.structure().setColumnWidth(column, column, column % 8 == 0 ? 2 : 5);
}

}  // namespace templates::generator
