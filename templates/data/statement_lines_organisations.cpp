#include "templates/data/statement_tables.h"

namespace templates::statement_tables {
namespace {

// The non-profit balance sheet (会民非01表) with the line numbers of the national form.
constexpr StatementLine kBalanceSheet10[] = {
    asset(1, u"货币资金"),
    asset(2, u"短期投资"),
    asset(3, u"应收款项"),
    asset(4, u"预付账款"),
    asset(8, u"存货"),
    asset(9, u"待摊费用"),
    asset(15, u"一年内到期的长期债权投资"),
    asset(18, u"其他流动资产"),
    asset(20, u"流动资产合计", Total),
    asset(21, u"长期股权投资"),
    asset(24, u"长期债权投资"),
    asset(30, u"长期投资合计", Total),
    asset(31, u"固定资产原价"),
    asset(32, u"减：累计折旧"),
    asset(33, u"固定资产净值", Total),
    asset(34, u"在建工程"),
    asset(35, u"文物文化资产"),
    asset(38, u"固定资产清理"),
    asset(40, u"固定资产合计", Total),
    asset(41, u"无形资产"),
    asset(51, u"受托代理资产"),
    asset(60, u"资产总计", Total),
    claim(61, u"短期借款"),
    claim(62, u"应付款项"),
    claim(63, u"应付工资"),
    claim(65, u"应交税金"),
    claim(66, u"预收账款"),
    claim(71, u"预提费用"),
    claim(72, u"预计负债"),
    claim(74, u"一年内到期的长期负债"),
    claim(78, u"其他流动负债"),
    claim(80, u"流动负债合计", Total),
    claim(81, u"长期借款"),
    claim(84, u"长期应付款"),
    claim(88, u"其他长期负债"),
    claim(90, u"长期负债合计", Total),
    claim(91, u"受托代理负债"),
    claim(100, u"负债合计", Total),
    claim(101, u"非限定性净资产"),
    claim(105, u"限定性净资产"),
    claim(110, u"净资产合计", Total),
    claim(120, u"负债和净资产总计", Total),
};

// The statement of activities (会民非02表) with the national line numbers; both non-profit templates, one
// column per period and the one split into unrestricted and restricted amounts, use them.
constexpr StatementLine kActivityStatement10[] = {
    line(1, u"其中：捐赠收入"),
    line(2, u"会费收入"),
    line(3, u"提供服务收入"),
    line(4, u"商品销售收入"),
    line(5, u"政府补助收入"),
    line(6, u"投资收益"),
    line(9, u"其他收入"),
    line(11, u"收入合计", Total),
    line(12, u"（一）业务活动成本"),
    line(21, u"（二）管理费用"),
    line(24, u"（三）筹资费用"),
    line(28, u"（四）其他费用"),
    line(35, u"费用合计", Total),
    line(40, u"三、限定性净资产转为非限定性净资产", LineKind::Transfer),
    line(45, u"四、净资产变动额（若为净资产减少额，以“-”号填列）", Total),
};

// The government balance sheet (会政财01表), numbered in order. The builder shows a contra line positive
// only when its label names 累计折旧, so intangible assets appear at their net value.
constexpr StatementLine kBalanceSheet20[] = {
    asset(1, u"货币资金"),
    asset(2, u"短期投资"),
    asset(3, u"财政应返还额度"),
    asset(4, u"应收票据"),
    asset(5, u"应收账款净额"),
    asset(6, u"预付账款"),
    asset(7, u"应收股利"),
    asset(8, u"应收利息"),
    asset(9, u"其他应收款净额"),
    asset(10, u"存货"),
    asset(11, u"待摊费用"),
    asset(12, u"一年内到期的非流动资产"),
    asset(13, u"其他流动资产"),
    asset(14, u"流动资产合计", Total),
    asset(15, u"长期股权投资"),
    asset(16, u"长期债券投资"),
    asset(17, u"固定资产原值"),
    asset(18, u"减：固定资产累计折旧"),
    asset(19, u"固定资产净值", Total),
    asset(20, u"工程物资"),
    asset(21, u"在建工程"),
    asset(22, u"无形资产净值"),
    asset(23, u"研发支出"),
    asset(24, u"公共基础设施原值"),
    asset(25, u"减：公共基础设施累计折旧（摊销）"),
    asset(26, u"公共基础设施净值", Total),
    asset(27, u"政府储备物资"),
    asset(28, u"文物文化资产"),
    asset(29, u"保障性住房原值"),
    asset(30, u"减：保障性住房累计折旧"),
    asset(31, u"保障性住房净值", Total),
    asset(32, u"长期待摊费用"),
    asset(33, u"待处理财产损溢"),
    asset(34, u"其他非流动资产"),
    asset(35, u"非流动资产合计", Total),
    asset(36, u"受托代理资产"),
    asset(37, u"资产总计", Total),
    claim(38, u"短期借款"),
    claim(39, u"应交增值税"),
    claim(40, u"其他应交税费"),
    claim(41, u"应缴财政款"),
    claim(42, u"应付职工薪酬"),
    claim(43, u"应付票据"),
    claim(44, u"应付账款"),
    claim(45, u"应付政府补贴款"),
    claim(46, u"应付利息"),
    claim(47, u"预收账款"),
    claim(48, u"其他应付款"),
    claim(49, u"预提费用"),
    claim(50, u"一年内到期的非流动负债"),
    claim(51, u"其他流动负债"),
    claim(52, u"流动负债合计", Total),
    claim(53, u"长期借款"),
    claim(54, u"长期应付款"),
    claim(55, u"预计负债"),
    claim(56, u"其他非流动负债"),
    claim(57, u"非流动负债合计", Total),
    claim(58, u"受托代理负债"),
    claim(59, u"负债合计", Total),
    claim(60, u"累计盈余"),
    claim(61, u"专用基金"),
    claim(62, u"权益法调整"),
    claim(63, u"无偿调拨净资产"),
    claim(64, u"本期盈余"),
    claim(65, u"净资产合计", Total),
    claim(66, u"负债和净资产总计", Total),
};

// The government statement of income and expenses (会政财02表), numbered in order.
constexpr StatementLine kIncomeExpenseStatement20[] = {
    line(1, u"一、本期收入", Total),
    line(2, u"（一）财政拨款收入"),
    line(3, u"其中：政府性基金收入", Part),
    line(4, u"（二）事业收入"),
    line(5, u"（三）上级补助收入"),
    line(6, u"（四）附属单位上缴收入"),
    line(7, u"（五）经营收入"),
    line(8, u"（六）非同级财政拨款收入"),
    line(9, u"（七）投资收益"),
    line(10, u"（八）捐赠收入"),
    line(11, u"（九）利息收入"),
    line(12, u"（十）租金收入"),
    line(13, u"（十一）其他收入"),
    line(14, u"二、本期费用", Total),
    line(15, u"（一）业务活动费用"),
    line(16, u"（二）单位管理费用"),
    line(17, u"（三）经营费用"),
    line(18, u"（四）资产处置费用"),
    line(19, u"（五）上缴上级费用"),
    line(20, u"（六）对附属单位补助费用"),
    line(21, u"（七）所得税费用"),
    line(22, u"（八）其他费用"),
    line(23, u"三、本期盈余", Total),
};

// The village collective balance sheet, numbered in order; 内部往来 stands with the receivables.
constexpr StatementLine kBalanceSheet30[] = {
    asset(1, u"货币资金"),
    asset(2, u"短期投资"),
    asset(3, u"应收款项"),
    asset(4, u"存货"),
    asset(5, u"流动资产合计", Total),
    asset(6, u"牲畜（禽）资产"),
    asset(7, u"林木资产"),
    asset(8, u"农业资产合计", Total),
    asset(9, u"长期投资"),
    asset(10, u"固定资产原价"),
    asset(11, u"减：累计折旧"),
    asset(12, u"固定资产净值", Total),
    asset(13, u"固定资产清理"),
    asset(14, u"在建工程"),
    asset(15, u"固定资产合计", Total),
    asset(16, u"无形资产"),
    asset(17, u"资产总计", Total),
    claim(18, u"短期借款"),
    claim(19, u"应付款项"),
    claim(20, u"应付工资"),
    claim(21, u"应付福利费"),
    claim(22, u"流动负债合计", Total),
    claim(23, u"长期借款及应付款"),
    claim(24, u"一事一议资金"),
    claim(25, u"专项应付款"),
    claim(26, u"长期负债合计", Total),
    claim(27, u"负债合计", Total),
    claim(28, u"资本"),
    claim(29, u"公积公益金"),
    claim(30, u"未分配收益"),
    claim(31, u"所有者权益合计", Total),
    claim(32, u"负债和所有者权益总计", Total),
};

// The income part of the village collective 收益及收益分配表, numbered in order; the distribution part below
// it is taken from the accounts of 收益分配, which no income builder reads.
constexpr StatementLine kIncomeStatement30[] = {
    line(1, u"一、经营收入"),
    line(2, u"加：发包及上交收入"),
    line(3, u"投资收益"),
    line(4, u"减：经营支出"),
    line(5, u"管理费用"),
    line(6, u"二、经营收益", Total),
    line(7, u"加：农业税附加返还收入"),
    line(8, u"补助收入"),
    line(9, u"其他收入"),
    line(10, u"减：其他支出"),
    line(11, u"三、本年收益", Total),
};

}  // namespace

std::span<const StatementLine> balanceSheet10() {
    return kBalanceSheet10;
}
std::span<const StatementLine> activityStatement10() {
    return kActivityStatement10;
}
std::span<const StatementLine> balanceSheet20() {
    return kBalanceSheet20;
}
std::span<const StatementLine> incomeExpenseStatement20() {
    return kIncomeExpenseStatement20;
}
std::span<const StatementLine> balanceSheet30() {
    return kBalanceSheet30;
}
std::span<const StatementLine> incomeStatement30() {
    return kIncomeStatement30;
}

}  // namespace templates::statement_tables
