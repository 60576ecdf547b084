/*
 * Turns one month's trial balance into the lines that clear its profit-and-loss accounts, then
 * arranges those lines for the voucher sheet. planCarryForward runs a PassBuilder over the rows
 * for a known standard, and a second one for standard 10, both appending to the same plan. In a
 * pass, a first-level row opens a group with a closing line, leaf rows add transfer lines, and
 * closing the group fills in the closing amount or drops the line. A missing account becomes a
 * message in a plan that may still hold lines, so the message has to be looked at first.
 */
#include "vouchers/carry_forward.h"

namespace vouchers {
namespace {

using numeric::Decimal;

const QString kProfitAndLoss = QStringLiteral("损益类");
const QString kRestrictedProfitAndLoss = QStringLiteral("损益类（限定性）");
const QString kIncome = QStringLiteral("收入类");
const QString kExpense = QStringLiteral("费用类");

enum class Pass { Main, Restricted };

// Which closing account a closing line posts to; its code may be missing from the chart.
enum class ClosingTarget { Closing, Restricted, Surplus };

// One pass over the trial-balance rows, building closing lines and transfer lines group by group.
class PassBuilder {
  public:
    PassBuilder(const balances::TrialBalance& balance, Pass pass, int month, CarryForwardPlan& plan)
        : balance_(balance), pass_(pass), month_(QString::number(month)), plan_(plan) {}

    // Relies on each first-level account standing directly before its sub-accounts, because a
    // group lasts until the next first-level row that the pass takes. The last group has no
    // successor to close it, hence the call after the loop.
    void run() {
        const std::vector<balances::TrialBalanceRow>& rows = balance_.rows;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const balances::TrialBalanceRow& row = rows[index];
            const QString category = row.category.asText();
            if (!takes(category))
                continue;
            if (row.key.isFirstLevelAccount())
                openGroup(row, category);
            // A row is a leaf when the next row's key is not longer: 6602 before 660201 (4 < 6) is
            // a parent and gives no transfer, 660201 before 660202 or 6711 does. The next row
            // counts whatever its category, and the last row compares with 0. Transferring parents
            // as well would carry their sub-accounts' balances twice.
            const qsizetype nextKeyLength = index + 1 < rows.size() ? rows[index + 1].key.text().size() : 0;
            if (row.key.text().size() >= nextKeyLength && givesTransfer(category))
                addTransfer(row, category);
        }
        closeGroup();
    }

    bool hasMissingTarget() const { return missingTarget_.has_value(); }
    // Call only after hasMissingTarget() returned true; the optional is read unchecked.
    ClosingTarget missingTarget() const { return *missingTarget_; }

  private:
    // The restricted pass also takes plain 损益类 rows, so that a first-level account of that
    // category can open the group for restricted sub-accounts below it. givesTransfer then keeps
    // the plain rows themselves from being carried again.
    bool takes(const QString& category) const {
        if (pass_ == Pass::Restricted)
            return category == kRestrictedProfitAndLoss || category == kProfitAndLoss;
        return category == kProfitAndLoss || category == kIncome || category == kExpense;
    }
    bool givesTransfer(const QString& category) const {
        return pass_ == Pass::Main || category == kRestrictedProfitAndLoss;
    }

    void openGroup(const balances::TrialBalanceRow& row, const QString& category) {
        closeGroup();
        const balances::ClosingAccountVariables& accounts = balance_.closingAccounts;
        GeneratedVoucherLine closing;
        closing.summary = QStringLiteral("结转") + month_ + QStringLiteral("月份") + row.name;
        if (pass_ == Pass::Restricted) {
            closing.summary += QStringLiteral("（限定性）");
            closing.accountCode = accounts.restrictedAccountCode;
            target_ = ClosingTarget::Restricted;
        } else if (category == kIncome || category == kExpense) {
            closing.accountCode = accounts.surplusAccountCode;
            target_ = ClosingTarget::Surplus;
        } else {
            closing.accountCode = accounts.closingAccountCode;
            target_ = ClosingTarget::Closing;
        }
        // The closing line goes in before its amount is known, since it has to precede its
        // transfers. It is remembered by index because later push_backs may move the vector's
        // storage.
        closingIndex_ = plan_.lines.size();
        plan_.lines.push_back(closing);
        groupOpen_ = true;
        groupHasTransfer_ = false;
        groupNet_ = Decimal();
    }

    // Empties a leaf by posting its balance to the opposite side: a debit account holding 300 gets
    // a credit of 300 and lowers groupNet_ by 300, a credit account holding 1000 gets a debit of
    // 1000 and raises it by 1000. A leaf whose two balances are absent or zero adds no line.
    void addTransfer(const balances::TrialBalanceRow& row, const QString& category) {
        const Decimal debit = row.closingDebit.value_or(Decimal());
        const Decimal credit = row.closingCredit.value_or(Decimal());
        if (debit.isZero() && credit.isZero())
            return;
        GeneratedVoucherLine transfer;
        transfer.summary = month_ + QStringLiteral("月份");
        if (pass_ == Pass::Restricted)
            transfer.summary += QStringLiteral("损益结转（限定性）");
        else if (category == kIncome)
            transfer.summary += QStringLiteral("收入结转");
        else if (category == kExpense)
            transfer.summary += QStringLiteral("费用结转");
        else
            transfer.summary += QStringLiteral("损益结转");
        transfer.accountCode = row.key.accountCode().digits();
        if (row.direction == workbook::BalanceDirection::Debit) {
            transfer.credit = debit;
            groupNet_ -= debit;
        } else {
            transfer.debit = credit;
            groupNet_ += credit;
        }
        plan_.lines.push_back(transfer);
        groupHasTransfer_ = true;
        if (pass_ == Pass::Restricted)
            plan_.restrictedLinesBuilt = true;
    }

    // groupNet_ is the transfers' debits less their credits, and the closing line takes the
    // opposite side: after credits of 300 and 200 it is -500, so the closing line gets a debit of
    // 500. A net of exactly zero goes down as a credit of 0.
    void closeGroup() {
        if (!groupOpen_)
            return;
        groupOpen_ = false;
        GeneratedVoucherLine& closing = plan_.lines[closingIndex_];
        if (!groupHasTransfer_) {
            // Without transfers the closing line is still the plan's last line, so erasing it
            // shifts no other. Leaving here also keeps an account with nothing to carry from
            // reporting a missing target.
            plan_.lines.erase(plan_.lines.begin() + static_cast<std::ptrdiff_t>(closingIndex_));
            return;
        }
        if (groupNet_ >= Decimal())
            closing.credit = groupNet_;
        else
            closing.debit = -groupNet_;
        // A closing line without an account would post to nothing: the missing account is reported.
        if (closing.accountCode.isEmpty() && !missingTarget_)
            missingTarget_ = target_;
    }

    // The trial balance and the plan are held by reference and must outlive the builder.
    const balances::TrialBalance& balance_;
    Pass pass_;
    QString month_;
    CarryForwardPlan& plan_;
    bool groupOpen_ = false;
    bool groupHasTransfer_ = false;
    std::size_t closingIndex_ = 0;
    Decimal groupNet_;
    ClosingTarget target_ = ClosingTarget::Closing;
    std::optional<ClosingTarget> missingTarget_;
};

const QString kMissingPrefix = QStringLiteral("错误提示： 发现科目设置表中没有损益结转必需的科目： ");

QString missingTargetMessage(ClosingTarget target, int standard) {
    switch (target) {
        case ClosingTarget::Restricted:
            return missingClosingAccountMessage(10);
        case ClosingTarget::Surplus:
            return missingClosingAccountMessage(20);
        case ClosingTarget::Closing:
            break;
    }
    // Under the government standard a "损益类" account closes to 本年利润, which that chart lacks.
    return missingClosingAccountMessage(standard == 20 ? 0 : standard);
}

}  // namespace

// The accounts that the standard itself needs are checked even when no line was built, and their
// message wins over a target that the main pass found missing.
CarryForwardPlan planCarryForward(const balances::TrialBalance& balance, int standard, int month) {
    CarryForwardPlan plan;
    const bool known = standard == 0 || standard == 10 || standard == 20 || standard == 30;
    std::optional<ClosingTarget> missing;
    if (known) {
        PassBuilder main(balance, Pass::Main, month, plan);
        main.run();
        if (main.hasMissingTarget())
            missing = main.missingTarget();
    }
    const balances::ClosingAccountVariables& accounts = balance.closingAccounts;
    if (standard == 10) {
        // Both accounts are required before the restricted pass starts, so its closing lines
        // always have a code to post to.
        if (accounts.restrictedAccountCode.isEmpty() || accounts.closingAccountCode.isEmpty()) {
            plan.missingAccountMessage = missingClosingAccountMessage(10);
            return plan;
        }
        PassBuilder restricted(balance, Pass::Restricted, month, plan);
        restricted.run();
        if (restricted.hasMissingTarget() && !missing)
            missing = restricted.missingTarget();
    } else if (standard == 20) {
        if (accounts.surplusAccountCode.isEmpty()) {
            plan.missingAccountMessage = missingClosingAccountMessage(20);
            return plan;
        }
    } else if (accounts.closingAccountCode.isEmpty()) {
        plan.missingAccountMessage = missingClosingAccountMessage(standard);
        return plan;
    }
    // By now the standard's own accounts are present. What can still be missing is the target of a
    // category foreign to the standard, such as a 损益类 account under standard 20.
    if (missing)
        plan.missingAccountMessage = missingTargetMessage(*missing, standard);
    return plan;
}

// The balance sums net() over the lines consumed, the held one included, so it is back at zero
// when a run is complete. For credit 1000, debit 600, debit 400, the credit is held at -1000, the
// debits go out at -400 and 0, and then the credit follows. If the lines end there, the check
// after the loop writes it.
std::vector<GeneratedVoucherLine> writingOrder(const std::vector<GeneratedVoucherLine>& lines) {
    std::vector<GeneratedVoucherLine> ordered;
    ordered.reserve(lines.size());
    std::optional<std::size_t> held;
    std::size_t next = 0;
    Decimal balance;
    // Compared after rounding, so that fractions below a cent do not keep a run open.
    const auto settled = [&balance] { return numeric::roundAmount(balance).isZero(); };
    while (next < lines.size()) {
        if (held && settled()) {
            ordered.push_back(lines[*held]);
            held.reset();
            continue;
        }
        std::size_t taken = next++;
        // Only a credit met at a zero balance is held. Credits inside a run, such as transfers
        // after an expense account's closing debit, keep their place, and a credit that is the
        // very last line has nothing to wait for.
        if (!held && settled() && numeric::roundAmount(lines[taken].net()) < Decimal() &&
            next < lines.size()) {
            held = taken;
            balance += lines[taken].net();
            taken = next++;
        }
        ordered.push_back(lines[taken]);
        balance += lines[taken].net();
    }
    // A run that never balances keeps its opening credit at the voucher's end rather than losing it.
    if (held)
        ordered.push_back(lines[*held]);
    return ordered;
}

QString nothingToCarryMessage() {
    return QStringLiteral("提示： 未找到需要结转的损益科目余额，可能已经结转过或损益科目在结转前无余额。");
}

QString missingClosingAccountMessage(int standard) {
    switch (standard) {
        case 10:
            return kMissingPrefix + QStringLiteral(
                                        "限定性净资产 或 非限定性净资产 "
                                        "科目，请在科目设置表中添加此科目后再重新运行本过程。");
        case 20:
            return kMissingPrefix +
                   QStringLiteral("本期盈余 科目，请在科目设置表中添加此科目后再运行本过程。");
        case 30:
            return kMissingPrefix +
                   QStringLiteral("本年收益 科目，请在科目设置表中添加此科目后再运行本过程。");
        default:
            return kMissingPrefix +
                   QStringLiteral("本年利润 科目，请在科目设置表中添加此科目后再运行本过程。");
    }
}

QString restrictedSubAccountsNotice() {
    return QStringLiteral(
        "  提示：   用户在 限定性净资产 一级科目下增设了下级明细科目，但本软件与限定性收支有关的损益结转到了 "
        "限定性净资产 一级科目，需要用户根据需要手动修改到 限定性净资产 的 明细科目。");
}

}  // namespace vouchers
