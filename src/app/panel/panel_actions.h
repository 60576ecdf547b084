#pragma once
// The windows and operations of other subsystems that the main panel starts. Each starts as a stub that
// tells the user, in one message, that it comes in a later version; the subsystem that builds it provides
// the real action here at program start, and the panel's handlers need not change.

#include <QString>
#include <functional>
#include <map>

namespace lanhe {

enum class PanelAction {
    // Windows.
    SettingsHub,                // Form9900
    AccountPicker,              // Form9098
    AccountBrowser,             // Form9100, maximised by the books tab's view switch
    CarryForward,               // Form9902
    CheckAndRepair,             // Form9200
    ImportFromOtherProgram,     // Form9032
    CloudServiceAdvert,         // Form9016
    CloudServicePictureAdvert,  // Form9010
    VoucherList,                // Form9090
    ServicePage,                // Form9912
    AuditServicePage,           // Form9300
    ControlInstaller,           // Form9030
    FirstUseGuide,              // Form9007
    Reinitialisation,           // Form9500
    DepreciationVoucher,        // Form9028
    TrialBalanceOptions,        // Form9026: shows it, or closes it when it is open
    ReportExport,               // Form9080
    FinancialIndicators,        // Form9082
    FloatingWindow,             // Form9001
    // Windows the settings hub opens.
    VoucherProtection,     // Form9906
    VoucherPaperStyle,     // Form9040
    VoucherRenumbering,    // Form9904
    QuickEntryGuide,       // Form9901
    VoucherPrintSettings,  // Form9008: signatories and taxpayer number
    OlderWorkbookCopy,     // Form9910
    WorkbookUpgrade,       // Form9911
    AccountNameRefresh,    // Form9914
    // Operations on the workbook.
    PrintPreviewVouchers,        // Label41_Click
    PrintVouchers,               // Label71_Click
    InsertFixedAssetRows,        // Label55_Click
    DeleteFixedAssetRows,        // Label56_Click
    TrialBalanceSheet,           // Command2_Click
    AccountSummarySheet,         // Command8_Click
    MonthlyTrialBalanceSheet,    // Command19_Click
    BalanceSheet,                // Command4_Click
    OldSystemBalanceSheet,       // Command9_Click
    TaxBalanceSheet,             // Command13_Click
    IncomeStatement,             // Command6_Click
    OldSystemIncomeStatement,    // Command10_Click
    TaxIncomeStatement,          // Command14_Click
    TaxIncomeStatement04,        // Command22_Click
    IncomeExpenseDetail,         // Command16_Click: the panel never shows its button
    CashFlowStatement,           // Command1_Click
    NonProfitCashFlowStatement,  // Command12_Click
    LedgerBuilder,               // List1_Click: the ledger of the account the list or a hotkey names
    EarlierLedgerBuilder,        // sanlanzhang: no control leads to it
    BackupLedgerBuilder,         // List1Clickbeifen: no control leads to it
    ReportLineReset,             // Form9900.Command15_Click: the chart's report lines from its template
    UsedAccountMarks,            // Form9900.Command16_Click: marks the chart's accounts the vouchers use
};

// What the user calls the action, for the stub's message: "账簿", "报表导出".
QString actionTitle(PanelAction action);
// The stub's one message.
QString notYetAvailableMessage(const QString& title);

class PanelActions {
  public:
    using Action = std::function<void()>;

    // Replaces the stub (or an earlier action).
    void provide(PanelAction action, Action run);
    bool isProvided(PanelAction action) const;

    // Whether the action's window is open and visible, for callers that leave showing the panel to it. A
    // window whose subsystem provides no test is not open.
    void provideVisibility(PanelAction action, std::function<bool()> isVisible);
    bool isWindowVisible(PanelAction action) const;

    // Runs the action and returns true; for an action nobody provided, shows the stub's message and returns
    // false, so that the caller leaves the panel as it is.
    bool run(PanelAction action) const;

  private:
    std::map<PanelAction, Action> actions_;
    std::map<PanelAction, std::function<bool()>> visibility_;
};

}  // namespace lanhe
