#include "gen/voucher_workbook.h"

#include <array>
#include <cstdio>
#include <string>

namespace bench {
namespace {

using embedded::model::Cell;
using embedded::model::CellKind;
using embedded::model::Workbook;

struct Account {
    const char* code;
    const char* name;
};

constexpr std::array<Account, 16> kAccounts = {{
    {"1001", "库存现金"},
    {"100201", "银行存款/工商银行"},
    {"100202", "银行存款/建设银行"},
    {"1122", "应收账款"},
    {"1403", "原材料"},
    {"1405", "库存商品"},
    {"1601", "固定资产"},
    {"2202", "应付账款"},
    {"2211", "应付职工薪酬"},
    {"222101", "应交税费/应交增值税"},
    {"4001", "实收资本"},
    {"5001", "生产成本"},
    {"6001", "主营业务收入"},
    {"6401", "主营业务成本"},
    {"6602", "管理费用"},
    {"6603", "财务费用"},
}};

constexpr std::array<const char*, 12> kSummaries = {"收到货款", "支付货款", "提取备用金", "报销差旅费",
                                                    "计提工资", "发放工资", "销售商品",   "采购原材料",
                                                    "结转成本", "支付电费", "收到投资款", "支付银行手续费"};
constexpr std::array<const char*, 5> kDepartments = {"财务部", "销售部", "生产部", "行政部", "采购部"};
constexpr std::array<const char*, 6> kPartners = {"华东贸易有限公司", "澜禾科技", "北方机械厂",
                                                  "南方物流",         "个人",     "市供电局"};
constexpr std::array<const char*, 3> kPeople = {"张会计", "李出纳", "王主管"};
constexpr std::array<const char*, kVoucherColumns> kHeaders = {
    "日期",     "凭证字号", "摘要",   "科目编码", "科目名称", "借方金额", "贷方金额",
    "数量",     "单价",     "币种",   "汇率",     "原币金额", "部门",     "项目",
    "往来单位", "结算方式", "票据号", "制单人",   "审核人",   "记账",     "附件数"};

// A small deterministic generator, so that every run benchmarks the same workbook.
class Random {
  public:
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int below(int limit) { return static_cast<int>(next() % static_cast<std::uint32_t>(limit)); }

  private:
    std::uint64_t state_ = 20240101;
};

class SheetFiller {
  public:
    SheetFiller(Workbook& workbook, embedded::model::Sheet& sheet) : workbook_(workbook), sheet_(sheet) {}

    void text(int row, int column, std::string_view value) {
        Cell& cell = sheet_.cellForWrite(row, column);
        cell.kind = CellKind::String;
        cell.stringIndex = workbook_.strings().intern(value);
    }
    void number(int row, int column, double value, std::uint32_t style = 0) {
        Cell& cell = sheet_.cellForWrite(row, column);
        cell.kind = CellKind::Number;
        cell.number = value;
        cell.style = style;
    }

  private:
    Workbook& workbook_;
    embedded::model::Sheet& sheet_;
};

}  // namespace

std::unique_ptr<Workbook> makeVoucherWorkbook(int rows) {
    auto workbook = std::make_unique<Workbook>();
    auto& styles = workbook->styles();
    styles.numberFormats()[176] = "yyyy-mm-dd";
    styles.numberFormats()[177] = "#,##0.00_ ";
    const auto dateStyle = static_cast<std::uint32_t>(styles.cellFormats().size());
    styles.cellFormats().push_back({176, 0, 0, 0, 0, {}, {}});
    const auto amountStyle = static_cast<std::uint32_t>(styles.cellFormats().size());
    styles.cellFormats().push_back({177, 0, 0, 0, 0, {}, {}});

    workbook->sheets().push_back(std::make_unique<embedded::model::Sheet>("凭证表"));
    workbook->sheets().push_back(std::make_unique<embedded::model::Sheet>("科目表"));
    embedded::model::Sheet& vouchers = *workbook->sheets()[0];
    vouchers.reserveRows(rows + 1);
    SheetFiller fill(*workbook, vouchers);
    for (int column = 1; column <= kVoucherColumns; ++column)
        fill.text(1, column, kHeaders[column - 1]);
    vouchers.columns().push_back({1, 1, 11, true, false, 0, false, dateStyle});
    vouchers.columns().push_back({3, 3, 24, true, false, 0, false, 0});

    Random random;
    const double firstDay = 45292;  // 2024-01-01
    int voucher = 0, linesLeft = 0;
    double day = firstDay;
    char number[32];
    for (int row = 2; row <= rows + 1; ++row) {
        if (linesLeft == 0) {
            ++voucher;
            linesLeft = 2 + random.below(4);
            if (random.below(3) == 0)
                day += 1;
        }
        --linesLeft;
        const Account& account = kAccounts[random.below(static_cast<int>(kAccounts.size()))];
        const bool debit = linesLeft % 2 == 1;
        const double amount = random.below(10000000) / 100.0;
        std::snprintf(number, sizeof number, "记-%04d", voucher % 10000);
        fill.number(row, 1, day, dateStyle);
        fill.text(row, 2, number);
        fill.text(row, 3, kSummaries[random.below(static_cast<int>(kSummaries.size()))]);
        fill.text(row, 4, account.code);
        fill.text(row, 5, account.name);
        fill.number(row, 6, debit ? amount : 0, amountStyle);
        fill.number(row, 7, debit ? 0 : amount, amountStyle);
        const double quantity = random.below(100000) / 100.0;
        fill.number(row, 8, quantity);
        fill.number(row, 9,
                    quantity > 0
                        ? static_cast<double>(static_cast<long long>(amount / quantity * 10000)) / 10000
                        : 0);
        fill.text(row, 10, "人民币");
        fill.number(row, 11, 1);
        fill.number(row, 12, amount, amountStyle);
        fill.text(row, 13, kDepartments[random.below(static_cast<int>(kDepartments.size()))]);
        std::snprintf(number, sizeof number, "项目%02d", random.below(40));
        fill.text(row, 14, number);
        fill.text(row, 15, kPartners[random.below(static_cast<int>(kPartners.size()))]);
        fill.text(row, 16, random.below(2) ? "转账" : "现金");
        fill.number(row, 17, 100000 + random.below(900000));
        fill.text(row, 18, kPeople[random.below(static_cast<int>(kPeople.size()))]);
        fill.text(row, 19, kPeople[random.below(static_cast<int>(kPeople.size()))]);
        fill.text(row, 20, "√");
        fill.number(row, 21, random.below(5));
    }

    embedded::model::Sheet& chart = *workbook->sheets()[1];
    SheetFiller chartFill(*workbook, chart);
    chartFill.text(1, 1, "科目编码");
    chartFill.text(1, 2, "科目名称");
    for (std::size_t i = 0; i < kAccounts.size(); ++i) {
        chartFill.text(static_cast<int>(i) + 2, 1, kAccounts[i].code);
        chartFill.text(static_cast<int>(i) + 2, 2, kAccounts[i].name);
    }
    workbook->names().push_back(
        {"凭证区域", "凭证表!$A$1:$U$" + std::to_string(rows + 1), std::nullopt, false});
    return workbook;
}

}  // namespace bench
