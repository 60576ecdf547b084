#include "templates/data/chart_tables.h"

namespace templates::chart_tables {
namespace {

using enum workbook::AccountCategory;
using enum workbook::BalanceDirection;
// Lines in V (non-profit forms 10 and 11), X (balance sheet 02, statement of activities 11) and Z (03).
using R = ReportLines;

// The chart of the non-profit organisations' accounting system. Net assets keep the equity category.
// Income that donors or grantors restrict is kept in first-level accounts of its own, as the restricted
// category may not share a first-level account with unrestricted income.
constexpr ChartRow kNonProfitRows[] = {
    top(u"1001", u"现金", Asset, Debit, R{1, 1, 1}),
    top(u"1002", u"银行存款", Asset, Debit, R{1, 1, 1}),
    sub(u"100201", u"基本存款账户"),
    sub(u"100202", u"美元账户", foreignCurrency(u"美元")),
    top(u"1009", u"其他货币资金", Asset, Debit, R{1, 1, 1}),
    top(u"1101", u"短期投资", Asset, Debit, R{2, 2, 2}),
    top(u"1102", u"短期投资跌价准备", Asset, Credit, R{2, 2, 2}),
    top(u"1111", u"应收票据", Asset, Debit, R{3, 3, 3}, auxiliary(CustomerClass)),
    top(u"1121", u"应收账款", Asset, Debit, R{3, 6, 4}, auxiliary(CustomerClass)),
    top(u"1122", u"其他应收款", Asset, Debit, R{3, 7, 8}, auxiliary(StaffClass)),
    top(u"1131", u"坏账准备", Asset, Credit, R{3, 6, 4}),
    top(u"1141", u"预付账款", Asset, Debit, R{4, 8, 5}, auxiliary(SupplierClass)),
    top(u"1201", u"存货", Asset, Debit, R{8, 9, 9}, quantity()),
    top(u"1202", u"存货跌价准备", Asset, Credit, R{8, 9, 9}),
    top(u"1301", u"待摊费用", Asset, Debit, R{9, 10, 14}),
    top(u"1401", u"长期股权投资", Asset, Debit, R{21, 14, 17}),
    top(u"1402", u"长期债权投资", Asset, Debit, R{24, 15, 16}),
    top(u"1421", u"长期投资减值准备", Asset, Credit, R{21, 14, 17}),
    top(u"1501", u"固定资产", Asset, Debit, R{31, 17, 18}),
    top(u"1502", u"累计折旧", Asset, Credit, R{32, 18, 19}),
    top(u"1505", u"在建工程", Asset, Debit, R{34, 21, 21}),
    top(u"1506", u"文物文化资产", Asset, Debit, R{35, 26, 28}),
    top(u"1509", u"固定资产清理", Asset, Debit, R{38, 22, 23}),
    top(u"1601", u"无形资产", Asset, Debit, R{41, 24, 25}),
    top(u"1701", u"受托代理资产", Asset, Debit, R{51, 26, 28}),

    top(u"2101", u"短期借款", Liability, Credit, R{61, 29, 31}),
    top(u"2201", u"应付票据", Liability, Credit, R{62, 30, 32}, auxiliary(SupplierClass)),
    top(u"2202", u"应付账款", Liability, Credit, R{62, 31, 33}, auxiliary(SupplierClass)),
    top(u"2203", u"预收账款", Liability, Credit, R{66, 32, 34}, auxiliary(CustomerClass)),
    top(u"2204", u"应付工资", Liability, Credit, R{63, 33, 35}),
    top(u"2206", u"应交税金", Liability, Credit, R{65, 36, 36}),
    sub(u"220601", u"应交增值税"),
    sub(u"220602", u"应交个人所得税"),
    sub(u"220603", u"应交企业所得税"),
    sub(u"220604", u"其他"),
    top(u"2209", u"其他应付款", Liability, Credit, R{62, 38, 39}),
    top(u"2301", u"预提费用", Liability, Credit, R{71, 39, 40}),
    top(u"2401", u"预计负债", Liability, Credit, R{72, 40, 45}),
    top(u"2501", u"长期借款", Liability, Credit, R{81, 42, 42}),
    top(u"2502", u"长期应付款", Liability, Credit, R{84, 43, 43}),
    top(u"2601", u"受托代理负债", Liability, Credit, R{91, 44, 45}),

    top(u"3101", u"非限定性净资产", Equity, Credit, R{101, 50, 51}),
    top(u"3102", u"限定性净资产", Equity, Credit, R{105, 48, 49}),

    top(u"4101", u"捐赠收入", ProfitAndLoss, Credit, R{1, 1, 22}),
    top(u"4102", u"限定性捐赠收入", RestrictedProfitAndLoss, Credit, R{1, 1, 22}),
    top(u"4201", u"会费收入", ProfitAndLoss, Credit, R{2, 2, 1}),
    top(u"4301", u"提供服务收入", ProfitAndLoss, Credit, R{3, 3, 1}),
    top(u"4401", u"政府补助收入", ProfitAndLoss, Credit, R{5, 5, 22}),
    top(u"4402", u"限定性政府补助收入", RestrictedProfitAndLoss, Credit, R{5, 5, 22}),
    top(u"4501", u"商品销售收入", ProfitAndLoss, Credit, R{4, 4, 1}),
    top(u"4601", u"投资收益", ProfitAndLoss, Credit, R{6, 6, 20}),
    top(u"4901", u"其他收入", ProfitAndLoss, Credit, R{9, 9, 22}),
    top(u"5101", u"业务活动成本", ProfitAndLoss, Debit, R{12, 12, 2}),
    top(u"5201", u"管理费用", ProfitAndLoss, Debit, R{21, 21, 14}),
    sub(u"520101", u"工资福利"),
    sub(u"520102", u"办公费"),
    sub(u"520103", u"折旧费"),
    sub(u"520104", u"其他"),
    top(u"5301", u"筹资费用", ProfitAndLoss, Debit, R{24, 24, 18}),
    top(u"5401", u"其他费用", ProfitAndLoss, Debit, R{28, 28, 24}),
};

}  // namespace

std::span<const ChartRow> nonProfit() {
    return kNonProfitRows;
}

}  // namespace templates::chart_tables
