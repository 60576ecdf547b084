#include "balances/balance_data_error.h"

#include <QLocale>

#include "platform/spreadsheet/address.h"
#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace balances {
namespace {

const QString kPrefix = workbook::ComputationErrorPrefix.toString();
const QString kPleaseMend = workbook::PleaseMendAndRerun.toString();

QString shown(const spreadsheet::CellValue& cell) {
    return QStringLiteral("“%1”").arg(cell.asText());
}

workbook::DataError at(QStringView sheet, int row, int column, QString message) {
    return workbook::dataErrorAt(sheet, row, column, std::move(message));
}

// A fault in one cell: where it is, what it holds and why it cannot be used.
workbook::DataError cellFault(QStringView sheet, int row, int column, const spreadsheet::CellValue& cell,
                              QStringView what, QStringView why) {
    return at(sheet, row, column,
              kPrefix + workbook::cellPlace(sheet, row, column) + QStringLiteral("的") + what.toString() +
                  shown(cell) + why.toString() + kPleaseMend);
}

}  // namespace

workbook::DataError missingSheetError(QStringView sheet) {
    return at(sheet, 0, 0,
              kPrefix + QStringLiteral("在当前工作簿中未找到工作表") + workbook::cellPlace(sheet, 0, 0) +
                  QStringLiteral("，请打开正确的账套文件后重新运行本计算过程！"));
}

workbook::DataError duplicateChartCodeError(int row, const spreadsheet::CellValue& code) {
    const int column = workbook::columnNumber(workbook::ChartColumn::Code);
    return at(workbook::ChartSheet, row, column,
              QStringLiteral("提示，计算过程遇到错误，可能以下科目代码 在科目设置表中的第一列 有重复：    ") +
                  code.asText() +
                  QStringLiteral("（%1）").arg(workbook::cellPlace(workbook::ChartSheet, row, column)));
}

workbook::DataError unusableChartCodeError(int row, const spreadsheet::CellValue& code,
                                           workbook::AccountCodeError reason) {
    return cellFault(workbook::ChartSheet, row, workbook::columnNumber(workbook::ChartColumn::Code), code,
                     u"科目代码",
                     QString(QStringLiteral("无法使用：") + workbook::accountCodeErrorText(reason)));
}

workbook::DataError chartAmountError(int row, int column, const spreadsheet::CellValue& cell) {
    return cellFault(workbook::ChartSheet, row, column, cell, u"年初余额", u"不是数字");
}

workbook::DataError reportLineError(int row, int column, const spreadsheet::CellValue& cell) {
    return cellFault(workbook::ChartSheet, row, column, cell, u"报表项目行次", u"不是整数");
}

workbook::DataError balanceRangeError(int row, QStringView code) {
    return at(workbook::ChartSheet, row, 0,
              kPrefix + workbook::cellPlace(workbook::ChartSheet, row, 0) +
                  QStringLiteral("科目 %1 的余额或累加到它的合计超出了能精确到分的范围（绝对值须小于 %2）")
                      .arg(code, QLocale(QLocale::English).toString(workbook::ExactCentsLimit)) +
                  kPleaseMend);
}

workbook::DataError voucherCodeError(int row, const spreadsheet::CellValue& code,
                                     workbook::AccountCodeError reason) {
    return cellFault(workbook::VoucherSheet, row,
                     workbook::columnNumber(workbook::VoucherColumn::AccountCode), code, u"科目代码",
                     QString(QStringLiteral("无法使用：") + workbook::accountCodeErrorText(reason)));
}

workbook::DataError voucherAccountError(int row, const spreadsheet::CellValue& code,
                                        VoucherAccountFault fault) {
    return cellFault(workbook::VoucherSheet, row,
                     workbook::columnNumber(workbook::VoucherColumn::AccountCode), code, u"科目代码",
                     fault == VoucherAccountFault::NotInChart
                         ? u"在【科目设置表】中没有，凭证只能记到科目设置表中的末级科目上"
                         : u"不是末级科目，它在【科目设置表】中还有下级科目，凭证只能记到末级科目上");
}

workbook::DataError voucherAmountError(int row, int column, const spreadsheet::CellValue& amount) {
    return cellFault(workbook::VoucherSheet, row, column, amount, u"金额", u"不是数字");
}

workbook::DataError voucherItemError(int row, const spreadsheet::CellValue& item) {
    return cellFault(workbook::VoucherSheet, row, workbook::columnNumber(workbook::VoucherColumn::AuxItem),
                     item, u"核算项目代码", u"不是数字");
}

workbook::DataError auxItemCodeError(int row, const spreadsheet::CellValue& code) {
    return cellFault(workbook::AuxItemSheet, row, 1, code, u"辅助核算项目代码", u"不是数字");
}

workbook::DataError duplicateAuxItemError(int row) {
    workbook::DataError error =
        at(workbook::AuxItemSheet, row, 1,
           QStringLiteral("    提示：  发现【项目核算表】中已录入的辅助核算项目代码 第 ") +
               QString::number(row) +
               QStringLiteral(" 行，与之前行的代码有重复，请检查修改后重新运行本计算过程！ ") +
               QStringLiteral("\r\n") +
               QStringLiteral("    "
                              "本计算过程将终止，并会在点击确定之后转到excel文件的【项目核算表】中存在重复代"
                              "码的出错位置。"));
    error.title = QStringLiteral("录入的数据 的错误提示：");
    error.auxItemDuplicateStop = true;
    return error;
}

workbook::DataError duplicateAuxOpeningError(int row, int firstRow, QStringView accountCode,
                                             QStringView itemCode) {
    return at(workbook::AuxOpeningSheet, row, 0,
              kPrefix + workbook::cellPlace(workbook::AuxOpeningSheet, row, 0) +
                  QStringLiteral("与第 %1 行").arg(firstRow) +
                  QStringLiteral("都是科目 %1、核算项目 %2 的期初余额，同一科目和项目只能有一行期初余额")
                      .arg(accountCode, itemCode) +
                  kPleaseMend);
}

workbook::DataError auxOpeningItemError(int row, const spreadsheet::CellValue& item) {
    return cellFault(workbook::AuxOpeningSheet, row, 6, item, u"核算项目代码", u"不是数字");
}

workbook::DataError auxOpeningAmountError(int row, int column, const spreadsheet::CellValue& amount) {
    return cellFault(workbook::AuxOpeningSheet, row, column, amount, u"期初余额", u"不是数字");
}

}  // namespace balances
