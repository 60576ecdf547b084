#include "workbook/info_sheet.h"

#include "workbook/voucher_sheet.h"

#include <algorithm>
#include <cassert>

namespace workbook {
namespace {

using spreadsheet::CellValue;

std::vector<InfoCell> buildInfoCells() {
    using enum InfoSetting;
    using enum InfoValueKind;
    const CellValue none;
    return {
        {UnitName, u"UnitName", 3, 1, Text, u"核算单位名称", none},
        {EnterpriseHead, u"EnterpriseHead", 4, 1, Text, u"单位负责人", none},
        {AccountingHead, u"AccountingHead", 5, 1, Text, u"会计机构负责人", none},
        {ReportPreparer, u"ReportPreparer", 6, 1, Text, u"制表人", none},
        {TaxpayerId, u"TaxpayerId", 7, 1, Text, u"纳税人识别号", none},
        {FinanceHeadName, u"FinanceHeadName", 11, 1, Text, u"凭证签字：财务主管", none},
        {BookkeeperName, u"BookkeeperName", 12, 1, Text, u"凭证签字：记账", none},
        {ReviewerName, u"ReviewerName", 13, 1, Text, u"凭证签字：审核", none},
        {CashierName, u"CashierName", 14, 1, Text, u"凭证签字：出纳", none},
        {VoucherPreparerName, u"VoucherPreparerName", 15, 1, Text, u"凭证签字：制单", none},
        {SignatoryExtra, u"SignatoryExtra", 16, 1, Text, u"凭证签字：其他", none},
        {PrintWithoutBrandText, u"PrintWithoutBrandText", 17, 1, Flag, u"打印凭证不显示软件名称（1=不显示）",
         none},
        {ReservedC19, u"ReservedC19", 19, 1, Text, u"保留", none},
        {VoucherWordPrefix, u"VoucherWordPrefix", 20, 1, Text, u"凭证字",
         CellValue::text(DefaultVoucherWordPrefix.toString())},
        {VoucherPaperStyle, u"VoucherPaperStyle", 22, 1, Choice, u"凭证纸张样式（1-7）",
         CellValue::number(1)},
        {VoucherSheetProtected, u"VoucherSheetProtected", 24, 1, Flag, u"凭证表已保护（1=是）", none},
        {VoucherProtectionPassword, u"VoucherProtectionPassword", 25, 1, Text, u"凭证保护密码（不保存）",
         none},
        {VoucherProtectedToRow, u"VoucherProtectedToRow", 26, 1, RowNumber, u"凭证保护截止行", none},
        {ReservedC27, u"ReservedC27", 27, 1, TruthValue, u"保留", CellValue::boolean(true)},
        {LedgerStartYear, u"LedgerStartYear", 33, 1, Year, u"账簿起始年度（空=首张凭证年度）", none},
        {LedgerEndYear, u"LedgerEndYear", 34, 1, Year, u"账簿截止年度（空=末张凭证年度）", none},
        {LedgerFormat, u"LedgerFormat", 35, 1, Choice, u"账簿格式（1三栏式 2数量金额式 3外币式 4多栏式）",
         CellValue::number(1)},
        {UsedAccountsOnly, u"UsedAccountsOnly", 38, 1, Flag, u"只显示已使用的科目（1=是）", none},
        {VouchersStartedFlag, u"VouchersStartedFlag", 41, 1, Flag, u"已开始录入凭证（1=是）", none},
        {AccountingStandardCode, u"AccountingStandardCode", 53, 1, InfoValueKind::Standard,
         u"会计制度代码（空或0小企业 10民间非营利 20政府 30村集体）", none},
        {AccountingStandardCopy, u"AccountingStandardCopy", 54, 1, InfoValueKind::Standard,
         u"会计制度代码（副本）", none},
        {IncomeStatement03Headers, u"IncomeStatement03Headers", 55, 1, Flag,
         u"利润表03本期金额在前并带列标题（1=是）", none},
        {CashFlowHeaders, u"CashFlowHeaders", 56, 1, Flag, u"现金流量表本期金额在前并带列标题（1=是）", none},
        {NonProfitCashFlowHeaders, u"NonProfitCashFlowHeaders", 57, 1, Flag,
         u"民间非营利现金流量表本期金额在前并带列标题（1=是）", none},
        {LedgerGridWidths, u"LedgerGridWidths", 74, 8, Twips, u"账簿表格列宽（缇）", none},
        {VoucherGridWidths, u"VoucherGridWidths", 82, 7, Twips, u"凭证列表列宽（缇）", none},
        {MainWindowTitle, u"MainWindowTitle", 91, 1, Text, u"主窗口标题（空=默认标题）", none},
        {ReservedC100, u"ReservedC100", 100, 1, Text, u"保留", none},
        {FloatButtonTop, u"FloatButtonTop", 101, 1, Twips, u"浮动按钮位置：上（缇）", none},
        {FloatButtonLeft, u"FloatButtonLeft", 102, 1, Twips, u"浮动按钮位置：左（缇）", none},
    };
}

}  // namespace

std::span<const InfoCell> infoCells() {
    static const std::vector<InfoCell> cells = buildInfoCells();
    return cells;
}

const InfoCell& infoCell(InfoSetting setting) {
    const std::span<const InfoCell> cells = infoCells();
    const auto found = std::find_if(cells.begin(), cells.end(),
                                    [setting](const InfoCell& cell) { return cell.setting == setting; });
    assert(found != cells.end());
    return *found;
}

spreadsheet::CellAddress infoCellAddress(InfoSetting setting, int index) {
    const InfoCell& cell = infoCell(setting);
    assert(index >= 0 && index < cell.count);
    return {cell.row + index, InfoSettingsColumn};
}

std::vector<std::pair<spreadsheet::CellAddress, spreadsheet::CellValue>> initialInfoValues(
    StandardCode standard) {
    std::vector<std::pair<spreadsheet::CellAddress, spreadsheet::CellValue>> values;
    for (const InfoCell& cell : infoCells()) {
        if (cell.kind == InfoValueKind::Standard) {
            // The small-enterprise standard is the empty cell; the others are written as numbers.
            if (standard != StandardCode::SmallEnterprise) {
                values.emplace_back(infoCellAddress(cell.setting),
                                    spreadsheet::CellValue::number(codeNumber(standard)));
            }
        } else if (!cell.initialValue.isEmpty()) {
            for (int i = 0; i < cell.count; ++i)
                values.emplace_back(infoCellAddress(cell.setting, i), cell.initialValue);
        }
    }
    return values;
}

}  // namespace workbook
