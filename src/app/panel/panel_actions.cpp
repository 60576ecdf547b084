/*
 * Starts panel actions through two maps keyed by PanelAction: one holds the function to run, the
 * other a test of whether the action's window is showing. provide and provideVisibility fill them,
 * and run and isWindowVisible only look up. The maps are independent, so an action can be runnable
 * without having a visibility test. When no callable function is found, run builds its message
 * from actionTitle and notYetAvailableMessage.
 */
#include "app/panel/panel_actions.h"

#include "platform/ui/message_box.h"

namespace lanhe {

// The switch has no default, so a compiler that warns about unhandled enumerators can point to a
// new action without a title. Titles are not unique and cannot serve as keys.
QString actionTitle(PanelAction action) {
    switch (action) {
        case PanelAction::SettingsHub:
            return QStringLiteral("常用设置");
        case PanelAction::AccountPicker:
            return QStringLiteral("科目选择");
        case PanelAction::AccountBrowser:
            return QStringLiteral("切换视图");
        case PanelAction::CarryForward:
            return QStringLiteral("期末损益结转");
        case PanelAction::CheckAndRepair:
            return QStringLiteral("数据检查与格式修复");
        case PanelAction::ImportFromOtherProgram:
            return QStringLiteral("其他财务软件导入");
        case PanelAction::CloudServiceAdvert:
        case PanelAction::CloudServicePictureAdvert:
            return QStringLiteral("云记账服务介绍");
        case PanelAction::VoucherList:
            return QStringLiteral("凭证列表");
        case PanelAction::ServicePage:
            return QStringLiteral("软件问题处理流程");
        case PanelAction::AuditServicePage:
            return QStringLiteral("审计、验资报告服务");
        case PanelAction::ControlInstaller:
            return QStringLiteral("控件安装");
        case PanelAction::FirstUseGuide:
            return QStringLiteral("首次使用功能导航");
        case PanelAction::Reinitialisation:
            return QStringLiteral("新建账套");
        case PanelAction::DepreciationVoucher:
            return QStringLiteral("折旧计提");
        case PanelAction::TrialBalanceOptions:
            return QStringLiteral("科目余额表选项");
        case PanelAction::ReportExport:
            return QStringLiteral("报表导出");
        case PanelAction::FinancialIndicators:
            return QStringLiteral("财务指标表");
        case PanelAction::FloatingWindow:
            return QStringLiteral("悬浮窗");
        case PanelAction::PrintPreviewVouchers:
            return QStringLiteral("凭证打印预览");
        case PanelAction::PrintVouchers:
            return QStringLiteral("凭证一键打印");
        case PanelAction::InsertFixedAssetRows:
            return QStringLiteral("固定资产表插入行");
        case PanelAction::DeleteFixedAssetRows:
            return QStringLiteral("固定资产表删除行");
        case PanelAction::TrialBalanceSheet:
            return QStringLiteral("科目余额表");
        case PanelAction::AccountSummarySheet:
            return QStringLiteral("科目汇总表");
        case PanelAction::MonthlyTrialBalanceSheet:
            return QStringLiteral("科目余额表02");
        // The variants share one title, so the message for an unprovided TaxBalanceSheet names
        // “资产负债表”, just as for BalanceSheet.
        case PanelAction::BalanceSheet:
        case PanelAction::OldSystemBalanceSheet:
        case PanelAction::TaxBalanceSheet:
            return QStringLiteral("资产负债表");
        case PanelAction::IncomeStatement:
        case PanelAction::OldSystemIncomeStatement:
        case PanelAction::TaxIncomeStatement:
        case PanelAction::TaxIncomeStatement04:
            return QStringLiteral("利润表");
        case PanelAction::IncomeExpenseDetail:
            return QStringLiteral("收支明细表");
        case PanelAction::CashFlowStatement:
        case PanelAction::NonProfitCashFlowStatement:
            return QStringLiteral("现金流量表");
        case PanelAction::VoucherProtection:
            return QStringLiteral("凭证表保护");
        case PanelAction::VoucherPaperStyle:
            return QStringLiteral("凭证打印纸选项");
        case PanelAction::VoucherRenumbering:
            return QStringLiteral("整理凭证号");
        case PanelAction::QuickEntryGuide:
            return QStringLiteral("快速录入说明");
        case PanelAction::VoucherPrintSettings:
            return QStringLiteral("凭证设置");
        case PanelAction::OlderWorkbookCopy:
            return QStringLiteral("excel文件备用升级方案");
        case PanelAction::WorkbookUpgrade:
            return QStringLiteral("Excel文件升级向导");
        case PanelAction::AccountNameRefresh:
            return QStringLiteral("更新、补全科目名称");
        case PanelAction::LedgerBuilder:
        case PanelAction::EarlierLedgerBuilder:
        case PanelAction::BackupLedgerBuilder:
            return QStringLiteral("明细账");
        case PanelAction::ReportLineReset:
            return QStringLiteral("智能重设报表行次");
        case PanelAction::UsedAccountMarks:
            return QStringLiteral("标记是否为已使用科目");
    }
    // Reached only for a value without a case above. The message would then show empty quotation
    // marks.
    return {};
}

QString notYetAvailableMessage(const QString& title) {
    return QStringLiteral("提示：“%1”功能将在后续版本中提供。").arg(title);
}

// The last registration for an action wins. An empty function is stored like any other, and run
// then treats the action as not provided.
void PanelActions::provide(PanelAction action, Action run) {
    actions_[action] = std::move(run);
}

// Tests only that an entry exists, not that its function can be called. run makes that stricter
// test itself.
bool PanelActions::isProvided(PanelAction action) const {
    return actions_.count(action) != 0;
}

void PanelActions::provideVisibility(PanelAction action, std::function<bool()> isVisible) {
    visibility_[action] = std::move(isVisible);
}

bool PanelActions::isWindowVisible(PanelAction action) const {
    const auto found = visibility_.find(action);
    // The order guards each step: the entry must exist before it is read, and the function must be
    // non-empty, since calling an empty std::function throws. The test is asked afresh on each
    // call, so the answer follows the window's present state.
    return found != visibility_.end() && found->second && found->second();
}

// True means the action was called and returned, not that its work succeeded. An exception from
// the action passes through to the caller.
bool PanelActions::run(PanelAction action) const {
    // find is used because operator[] would insert an empty entry and is not available in a const
    // method.
    const auto found = actions_.find(action);
    if (found == actions_.end() || !found->second) {
        ui::MessageBox(notYetAvailableMessage(actionTitle(action)));
        return false;
    }
    // The function runs from its place in the map, so an action must not replace its own entry
    // while it is running.
    found->second();
    return true;
}

}  // namespace lanhe
