#pragma once
// The public checks of the check-and-repair window, runnable whether or not the window is shown: each works
// on the workbook of the last binding, shows its findings, says it has ended unless a chain is running
// (CheckBatchMode), and leaves the workbook's values exactly as they were.

#include <QString>
#include <functional>
#include <vector>

#include "checks/check_finding.h"

namespace lanhe {
struct Session;
}
namespace spreadsheet {
class Workbook;
}

namespace checks {

// What a check asks of the window around it; every hook may be empty.
struct CheckWindowHooks {
    std::function<void()> placeNearCorner;          // check placement
    std::function<void(bool running)> busyCaption;  // "进行中..." on the check's own button
    std::function<void()> openWorkbookUpgrade;      // Form9911, after the macro notice
};

void runChartDataCheck(lanhe::Session& session, const CheckWindowHooks& hooks = {});       // Command1_Click
void runVoucherDataCheck(lanhe::Session& session, const CheckWindowHooks& hooks = {});     // Command4_Click
void runVoucherBalanceCheck(lanhe::Session& session, const CheckWindowHooks& hooks = {});  // Command5_Click
void runEnvironmentCheck(lanhe::Session& session, const CheckWindowHooks& hooks = {});     // Command8_Click

// The findings of the checks without showing them, for a listing: chart, vouchers, balance, env.
enum class CheckKind { Chart, Vouchers, Balance, Environment };
std::vector<CheckFinding> collectFindings(spreadsheet::Workbook& workbook, int standard, CheckKind kind);

}  // namespace checks
