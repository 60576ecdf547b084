#include "templates/data/chart_tables.h"

namespace templates::chart_tables {
namespace {

using enum workbook::AccountCategory;
using enum workbook::BalanceDirection;
// Lines in V (village forms 30), X (older forms 02) and Z (small-enterprise forms 03).
using R = ReportLines;

// The members of the collective, whose current accounts 内部往来 keeps.
constexpr QStringView MemberClass = u"4-成员";

// The chart of the village collective economic organisations' accounting system. Its national codes have
// three digits; an account set keeps four at the first level, so each code takes a 0 before its last digit
// (101 现金 is 1001), which keeps the order and leaves the cash accounts at 1001 and 1002.
constexpr ChartRow kVillageCollectiveRows[] = {
    top(u"1001", u"现金", Asset, Debit, R{1, 1, 1}),
    top(u"1002", u"银行存款", Asset, Debit, R{1, 1, 1}),
    sub(u"100201", u"基本存款账户"),
    top(u"1101", u"短期投资", Asset, Debit, R{2, 2, 2}),
    top(u"1102", u"应收款", Asset, Debit, R{3, 6, 4}, auxiliary(CustomerClass)),
    top(u"1103", u"内部往来", Asset, Debit, R{3, 7, 8}, auxiliary(MemberClass)),
    top(u"1201", u"库存物资", Asset, Debit, R{4, 9, 9}, quantity()),
    top(u"1301", u"牲畜（禽）资产", Asset, Debit, R{6, 26, 24}),
    sub(u"130101", u"幼畜及育肥畜"),
    sub(u"130102", u"产役畜"),
    top(u"1302", u"林木资产", Asset, Debit, R{7, 26, 24}),
    sub(u"130201", u"经济林木"),
    sub(u"130202", u"非经济林木"),
    top(u"1401", u"长期投资", Asset, Debit, R{9, 14, 17}),
    top(u"1501", u"固定资产", Asset, Debit, R{10, 17, 18}),
    top(u"1502", u"累计折旧", Asset, Credit, R{11, 18, 19}),
    top(u"1503", u"固定资产清理", Asset, Debit, R{13, 22, 23}),
    top(u"1504", u"在建工程", Asset, Debit, R{14, 21, 21}),
    top(u"1601", u"无形资产", Asset, Debit, R{16, 24, 25}),

    top(u"2001", u"短期借款", Liability, Credit, R{18, 29, 31}),
    top(u"2002", u"应付款", Liability, Credit, R{19, 31, 33}, auxiliary(SupplierClass)),
    top(u"2101", u"应付工资", Liability, Credit, R{20, 33, 35}),
    top(u"2102", u"应付福利费", Liability, Credit, R{21, 34, 35}),
    top(u"2201", u"长期借款及应付款", Liability, Credit, R{23, 42, 42}),
    top(u"2301", u"一事一议资金", Liability, Credit, R{24, 44, 45}),
    top(u"2401", u"专项应付款", Liability, Credit, R{25, 44, 45}),

    top(u"3001", u"资本", Equity, Credit, R{28, 47, 48}),
    top(u"3101", u"公积公益金", Equity, Credit, R{29, 49, 50}),
    top(u"3201", u"本年收益", Equity, Credit, R{30, 50, 51}),
    top(u"3202", u"收益分配", Equity, Credit, R{30, 50, 51}),
    sub(u"320201", u"各项分配"),
    sub(u"32020101", u"提取公积公益金"),
    sub(u"32020102", u"提取应付福利费"),
    sub(u"32020103", u"外来投资分利"),
    sub(u"32020104", u"农户分配"),
    sub(u"32020105", u"其他"),
    sub(u"320202", u"未分配收益"),

    top(u"4001", u"生产（劳务）成本", Cost, Debit, R{4, 9, 9}),

    top(u"5001", u"经营收入", ProfitAndLoss, Credit, R{1, 1, 1}),
    sub(u"500101", u"产品物资销售收入"),
    sub(u"500102", u"出租收入"),
    sub(u"500103", u"劳务收入"),
    top(u"5002", u"经营支出", ProfitAndLoss, Debit, R{4, 2, 2}),
    top(u"5101", u"发包及上交收入", ProfitAndLoss, Credit, R{2, 1, 1}),
    sub(u"510101", u"承包金"),
    sub(u"510102", u"企业上交利润"),
    top(u"5201", u"农业税附加返还收入", ProfitAndLoss, Credit, R{7, 11, 22}),
    top(u"5202", u"补助收入", ProfitAndLoss, Credit, R{8, 11, 22}),
    top(u"5301", u"其他收入", ProfitAndLoss, Credit, R{9, 12, 22}),
    top(u"5401", u"管理费用", ProfitAndLoss, Debit, R{5, 7, 14}),
    sub(u"540101", u"干部报酬"),
    sub(u"540102", u"办公费"),
    sub(u"540103", u"差旅费"),
    sub(u"540104", u"折旧费"),
    sub(u"540105", u"其他"),
    top(u"5501", u"其他支出", ProfitAndLoss, Debit, R{10, 13, 24}),
    top(u"5601", u"投资收益", ProfitAndLoss, Credit, R{3, 10, 20}),
};

}  // namespace

std::span<const ChartRow> villageCollective() {
    return kVillageCollectiveRows;
}

}  // namespace templates::chart_tables
