/*
 * Supplies the fixed wording of the import's dialogs as functions that return a string and show
 * nothing themselves. The journal reader collects the column messages in its result and the import
 * run shows them; the run fetches the sheet, confirmation, start and closing texts directly.
 * Messages that differ only in a column title share one of two templates in the unnamed namespace.
 */
#include "migration/import_messages.h"

namespace migration {

QString voucherSheetNotEmptyMessage() {
    return QStringLiteral(
        "当前 excel账套数据表中的 凭证表 "
        "中已有数据，为防止误操作覆盖原有数据，程序将停止操作，如需要继续操作请手动清空"
        "凭证表数据（保留标题行），或新建一个空白账套后操作。");
}

QString importConfirmQuestion() {
    return QStringLiteral(
        "    数据导入过程将覆盖当前打开的excel数据文件中的 科目设置表 中的所有数据。\r\n\r\n"
        "     请确保当前账套文件为空白账套文件，或当前账套文件科目设置表数据已经备份。\r\n\r\n"
        "     确认无误请点是继续导入，如需中断导入过程请选择否");
}

QString importStartMessage() {
    return QStringLiteral(
        "导入开始，用时一般几十秒左右，请耐心等待，完成后会有提示。中途有提示时，请点击选择确定或是。");
}

QString importDoneMessage() {
    return QStringLiteral("导入完成");
}

QString missingBalanceSheetMessage() {
    return QStringLiteral(
        "错误提示：  "
        "在当前excel账套文件中未找到【余额表导入用】工作表，请检查确认此表是否存在，要导入其他财务软件的余额"
        "表"
        "数据，需要将从其他财务软件导出的excel格式的余额表复制到本账套文件中的一个空白excel工作表中，并将工作"
        "表名称修改为"
        "【余额表导入用】(不含括号）,软件才可以按步骤往下进行。复制数据可以在工作表名称上点击鼠标右键，使用 "
        "移动或复制工作表"
        " 功能。");
}

QString noCodeColumnMessage() {
    return QStringLiteral(
        "错误提示： 在要导入的数据表中未识别到 科目编码 "
        "列，请保留原始数据的标题行，并保证标题行在第一行，如果标题行之前有空白"
        "行请先手动删除，如果标题行为两行的请整理为一行，保证数据行从第二行开始。如果科目编码列标题为其他名称"
        "可以手工修改列标题"
        "为 科目编码 后重试，仍有问题可以联系客服解决。");
}

namespace {
// The marker stands twice in the text and one arg call fills both places: 科目名称 is named as the
// missing column and again as the title to rename it to.
QString missingColumn(const QString& column) {
    return QStringLiteral(
               "错误提示： 在要导入的数据表中未识别到 %1 "
               "列，请保留原始数据的标题行，如源数据标题行名称为其他名称，"
               "可以手工修改为 %1 后再试，仍有问题可以联系客服解决。")
        .arg(column);
}
// Two markers, because what is missing and the title to type in its place can differ, as they do
// for the direction column. The two-argument arg replaces both in one pass.
QString missingJournalColumn(const QString& what, const QString& header) {
    return QStringLiteral(
               "错误提示： 在要导入的数据表中未识别到 %1 "
               "列，请保留原始数据的标题行，如列标题名称为其他名称，可手动修改为"
               " %2 后再重新操作，仍有问题可以联系客服解决。")
        .arg(what, header);
}
}  // namespace

QString noNameColumnMessage() {
    return missingColumn(QStringLiteral("科目名称"));
}
QString noOpeningDebitColumnMessage() {
    return missingColumn(QStringLiteral("期初借方"));
}
QString noOpeningCreditColumnMessage() {
    return missingColumn(QStringLiteral("期初贷方"));
}
QString noOpeningBalanceColumnMessage() {
    return missingColumn(QStringLiteral("期初余额"));
}

QString missingJournalSheetMessage() {
    return QStringLiteral(
        "错误提示：  "
        "在当前excel账套文件中未找到【序时账导入用】工作表，请检查确认此表是否存在，要导入其他财务软件的序时"
        "账"
        "数据，需要将从其他财务软件导出的excel格式的序时账数据，复制到本账套文件中的一个空白excel工作表中，并"
        "将工作表名称修改为"
        "【序时账导入用】(不含括号）,软件才可以按步骤往下进行。(复制数据可以在工作表名称上点击鼠标右键，使用 "
        "移动或复制工作表 "
        "功能。");
}

QString noDateColumnMessage() {
    return QStringLiteral(
        "错误提示： 在 序时账导入用 源数据表中，未识别到 日期 "
        "列，请保留原始数据的标题行，如列标题名称为其他名称，可手动修改为 "
        "日期 后再重新操作，仍有问题可以联系客服解决。");
}

// Meant for a journal with month and day columns but neither a date nor a year column: the rows
// cannot supply the year, so reading stops.
QString noYearColumnMessage() {
    return QStringLiteral(
        "错误提示：在 序时账导入用 源数据表中，未找到 年度列 只有月 和 日 列，请手动增加一列，列标题修改为 "
        "年 ，并将各行年度数据"
        "填充完整后，重新执行本操作过程。");
}

QString noVoucherNumberColumnMessage() {
    return missingJournalColumn(QStringLiteral("凭证号数"), QStringLiteral("凭证号数"));
}
QString noSummaryColumnMessage() {
    return missingJournalColumn(QStringLiteral("摘要"), QStringLiteral("摘要"));
}
QString noJournalCodeColumnMessage() {
    return missingJournalColumn(QStringLiteral("科目编码"), QStringLiteral("科目编码"));
}
// readJournal adds this when there is neither a direction nor a credit column. It is a warning
// there, and the rows are still read.
QString noDirectionColumnMessage() {
    return missingJournalColumn(QStringLiteral("方向 列和 贷方发生额"),
                                QStringLiteral("方向（或借方发生额或借方发生额）"));
}

// The number is the row within the block, not a count of vouchers: with the header in row 3, the
// first line below it is reported as 4.
QString incompleteYearMonthDayMessage(int sheetRow) {
    return QStringLiteral(
               "错误提示： 发现 序时账导入用 工作表中第 %1 "
               "行，年月日列有填写不完整情况，请补充完整后重新运行本过程。")
        .arg(sheetRow);
}

// Belongs to the check made just before the vouchers are written, when the chart stage has already
// run; voucherSheetNotEmptyMessage belongs to the one before the confirmation.
QString journalVoucherSheetNotEmptyMessage() {
    return QStringLiteral(
        "当前数据表中的 凭证表 "
        "中已有数据，为防止误操作覆盖原有数据，程序将停止操作，如需要继续操作请手动清空凭证表数据（保留"
        "标题行），或新建一个空白账套后操作。");
}

}  // namespace migration
