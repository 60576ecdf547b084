#include "balances/data_check_chain.h"

#include "platform/ui/message_box.h"
#include "session/check_batch_scope.h"
#include "session/session.h"

#include <QScopeGuard>
#include <vector>

namespace balances {
namespace {

struct CheckStep {
    QString caption;
    const std::function<void()>* check;
};

}  // namespace

QString unbalancedQuestion() {
    return QStringLiteral(
               "    当前生成的科目余额表：借贷合计不平。  是否需要运行数据检查功能以查找原因。"
               "在数据检查过程中如果有数据错误提示，请按提示处理。") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("    如需运行数据检查,请选择是，如需结束，请选择否。") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("    是否继续进行后续检查？");
}

QString checksNotYetAvailableMessage() {
    return QStringLiteral(
        "提示：科目设置表和凭证表的格式修复功能将在后续版本中提供，本次检查已跳过格式修复。");
}

bool offerDataChecks(lanhe::Session& session, const DataCheckLinks& checks) {
    if (ui::MessageBox(unbalancedQuestion(), ui::Buttons::YesNo, UnbalancedQuestionTitle) != ui::Answer::Yes)
        return false;
    runDataCheckChain(session, checks);
    return true;
}

void runDataCheckChain(lanhe::Session& session, const DataCheckLinks& checks, CheckChainLength length) {
    std::vector<CheckStep> steps = {
        {QStringLiteral("  正在进行科目设置表格式修复..."), &checks.chartFormatRepair},
        {QStringLiteral("  正在进科目设置表数据检查..."), &checks.chartDataCheck},
        {QStringLiteral("  正在进行凭证表格式修复..."), &checks.voucherFormatRepair},
        {QStringLiteral("  正在进行凭证表数据检查..."), &checks.voucherDataCheck},
        {QStringLiteral("  正在进行凭证表平衡检查..."), &checks.voucherBalanceCheck},
    };
    if (length == CheckChainLength::WithEnvironmentCheck)
        steps.push_back({QStringLiteral("  正在进行运行环境检查..."), &checks.environmentCheck});
    bool missing = false;
    {
        lanhe::CheckBatchScope batch(session.checkBatchMode);
        const auto progressClosed = qScopeGuard([&checks] {
            if (checks.closeProgress)
                checks.closeProgress();
        });
        for (const CheckStep& step : steps) {
            if (checks.showProgress)
                checks.showProgress(step.caption);
            if (*step.check)
                (*step.check)();
            else
                missing = true;  // deliberately skipped: the check is not built yet
        }
    }
    if (missing)
        ui::MessageBox(checksNotYetAvailableMessage());
}

}  // namespace balances
