/*
 * Turns the account name of a counterpart line into a cash-flow item number by searching it for
 * keywords. There is one table for each pairing of standard and direction; paymentItem and
 * receiptItem pick the table and its fallback, and firstMatch walks the rows from the top. Since
 * the first matching row wins, the order of rows is part of the rules. No state is changed, so
 * equal arguments give equal items.
 */
#include "statements/cash_flow_keywords.h"

#include <span>
#include <vector>

namespace statements {
namespace {

using numeric::Decimal;

// Rows with longer, more specific words must stand before rows whose keywords are contained in
// them. In the small-enterprise payments 制造费用 gives 3 only because that row precedes the one with
// 费用, which gives 6; likewise 固定资产清理 gives 10 ahead of 固定资产 with 12.
struct KeywordRow {
    int item;
    // The views point at string literals, which live as long as the program, so nothing here owns
    // text.
    std::vector<QStringView> keywords;
    // The counterpart's debit must be above this for the row to match (interest paid); 0 for none.
    int debitAbove = 0;
};

// Cash paid out, small-enterprise items.
const KeywordRow kSmallEnterprisePayments[] = {
    {4,
     {u"社会保障费", u"住房补贴", u"津贴", u"社保", u"奖金", u"生育保险", u"劳动保护费", u"医保",
      u"医疗保险金", u"公积金", u"待业保险", u"职工保险", u"养老保险", u"社会保险", u"福利费", u"薪酬",
      u"工资"}},
    {5,
     {u"防洪费",     u"残保金", u"残疾人保障金", u"矿产资源补偿费", u"契税",       u"消费税", u"河道基金",
      u"教育费附加", u"城建税", u"资源税",       u"土地使用税",     u"车船使用税", u"房产税", u"土地增值税",
      u"印花税",     u"所得税", u"其他应交款",   u"应缴税费",       u"税费",       u"税金"}},
    {17, {u"利息", u"借款费用"}, 200},
    {15, {u"实收资本"}},
    {3,
     {u"存货", u"劳务费", u"产成品", u"开发成本", u"工程施工", u"进项税", u"主营业务成本", u"制造费用",
      u"生产成本", u"应付票据", u"应付帐款", u"应付账款", u"库存商品", u"在产品", u"低值易", u"周转材",
      u"原材料", u"预付"}},
    {6, {u"费用", u"支出", u"内部往来", u"其他应付", u"其他应收"}},
    {11, {u"投资"}},
    {10, {u"固定资产清理"}},
    {12, {u"无形资产", u"在建工程", u"工程物资", u"固定资产"}},
    {16, {u"长期应付款", u"长期借款", u"短期借款"}},
    {18, {u"应付股利", u"应付利润", u"利润分配"}},
};

// Cash received, small-enterprise items.
const KeywordRow kSmallEnterpriseReceipts[] = {
    {1,
     {u"销项税", u"其他业务收入", u"主营业务收入", u"预收帐款", u"预收账款", u"坏帐准备", u"坏账准备",
      u"应收帐款", u"应收账款", u"应收票据", u"产成品", u"开发成本", u"工程施工", u"制造费用", u"生产成本",
      u"库存商品"}},
    {9, {u"应收股利", u"应收利息", u"投资收益"}},
    {8, {u"投资"}},
    {10, {u"累计折旧", u"无形资产", u"在建工程", u"工程物资", u"固定资产", u"固定资产清理"}},
    {14, {u"长期应付款", u"长期借款", u"短期借款", u"应付票据"}},
    {15, {u"资本公积", u"股本", u"实收资本"}},
    {2,
     {u"营业外收入", u"周转材料", u"费用", u"内部往来", u"其他应付", u"其他应收", u"低值易", u"原材料",
      u"预付"}},
    // A transfer from another cash account: both of its lines cancel out on the same line.
    {6, {u"其他货币资金", u"银行存款", u"现金"}},
};

// Cash paid out, non-profit items.
const KeywordRow kNonProfitPayments[] = {
    {14, {u"捐赠支出"}},
    {15,
     {u"社会保障费", u"住房补贴", u"津贴", u"社保", u"奖金", u"生育保险", u"劳动保护费", u"医保",
      u"医疗保险金", u"住房公积金", u"待业保险", u"职工保险", u"养老保险", u"社会保险", u"福利费", u"薪酬",
      u"工资"}},
    {52, {u"利息", u"借款费用"}, 500},
    {16,
     {u"业务活动成本", u"存货", u"劳务费", u"产成品", u"开发成本", u"工程施工", u"进项税", u"主营业务成本",
      u"制造费用", u"生产成本", u"应付票据", u"应付帐款", u"应付账款", u"库存商品", u"在产品", u"低值易",
      u"周转材", u"原材料", u"预付"}},
    {19, {u"费用", u"支出", u"内部往来", u"其他应付", u"其他应收"}},
    {36, {u"投资"}},
    {27, {u"固定资产清理"}},
    {35, {u"无形资产", u"在建工程", u"工程物资", u"固定资产"}},
    {39, {u"受托代理资产", u"文物文化资产"}},
    {51, {u"长期应付款", u"长期借款", u"短期借款"}},
    {55, {u"募款活动费"}},
};

// Cash received, non-profit items.
const KeywordRow kNonProfitReceipts[] = {
    {1, {u"捐赠"}},
    {2, {u"会费"}},
    {3, {u"服务"}},
    {4,
     {u"销售", u"销项税", u"其他业务收入", u"主营业务收入", u"预收帐款", u"预收账款", u"坏帐准备",
      u"坏账准备", u"应收帐款", u"应收账款", u"应收票据", u"存货", u"产成品", u"开发成本", u"工程施工",
      u"制造费用", u"生产成本", u"库存商品"}},
    {5, {u"政府补助收入"}},
    {8, {u"其他收入"}},
    {26, {u"应收股利", u"应收利息", u"投资收益"}},
    {25, {u"投资"}},
    {27, {u"累计折旧", u"无形资产", u"在建工程", u"工程物资", u"固定资产", u"固定资产清理"}},
    {45, {u"长期应付款", u"长期借款", u"短期借款", u"应付票据"}},
    {30, {u"资本公积", u"股本", u"实收资本"}},
    {8,
     {u"营业外收入", u"周转材料", u"费用", u"内部往来", u"其他应付", u"其他应收", u"低值易", u"原材料",
      u"预付"}},
    {19, {u"其他货币资金", u"银行存款", u"现金"}},
};

// A keyword may stand anywhere in the name. An empty name contains none of them and so ends at the
// fallback.
bool containsAny(QStringView name, const std::vector<QStringView>& keywords) {
    for (const QStringView keyword : keywords) {
        if (name.contains(keyword))
            return true;
    }
    return false;
}

// The debit is null for receipts, which have no amount condition; a row with a limit could then
// never match.
int firstMatch(std::span<const KeywordRow> rows, int fallback, QStringView name, const Decimal* debit) {
    for (const KeywordRow& row : rows) {
        if (!containsAny(name, row.keywords))
            continue;
        // The limit is in whole currency units and must be exceeded, and a row that fails it does
        // not end the search. For a small-enterprise payment, 利息支出 with a debit of 200 passes over
        // item 17 and reaches 支出, giving 6; with 200.01 it gives 17.
        if (row.debitAbove != 0 && (debit == nullptr || *debit <= Decimal::fromInteger(row.debitAbove)))
            continue;
        return row.item;
    }
    return fallback;
}

}  // namespace

// The debit is expected in currency units, not in the cents the identification calculates with.
int paymentItem(CashFlowStandard standard, QStringView counterpartName, const Decimal& counterpartDebit) {
    if (standard == CashFlowStandard::NonProfit)
        return firstMatch(kNonProfitPayments, 19, counterpartName, &counterpartDebit);
    // The fallback 6 is also the item of a table row, yet that row is still needed: it stops a
    // name such as 其他应付款 from being tested against the later rows.
    return firstMatch(kSmallEnterprisePayments, 6, counterpartName, &counterpartDebit);
}

int receiptItem(CashFlowStandard standard, QStringView counterpartName) {
    if (standard == CashFlowStandard::NonProfit)
        return firstMatch(kNonProfitReceipts, 8, counterpartName, nullptr);
    return firstMatch(kSmallEnterpriseReceipts, 2, counterpartName, nullptr);
}

}  // namespace statements
