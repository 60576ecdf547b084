#pragma once
// When a trial balance does not balance, the user may run the five checks of the check-and-repair window
// in a chain: chart format repair, chart data check, voucher format repair, voucher data check and voucher
// balance check, each announced in the progress window, while CheckBatchMode keeps each check's closing
// message to itself. Before a carry-forward the chain ends with the environment check as a sixth. The checks
// belong to the check-and-repair subsystem (src/checks), which the program gives here together with its
// progress window; a step left empty is skipped and the user is told so once.

#include <QString>
#include <functional>

namespace lanhe {
struct Session;
}

namespace balances {

struct DataCheckLinks {
    std::function<void()> chartFormatRepair;    // Form9200.Command2_Click
    std::function<void()> chartDataCheck;       // Form9200.Command1_Click
    std::function<void()> voucherFormatRepair;  // Form9200.Command3_Click
    std::function<void()> voucherDataCheck;     // Form9200.Command4_Click
    std::function<void()> voucherBalanceCheck;  // Form9200.Command5_Click
    std::function<void()> environmentCheck;     // Form9200.Command8_Click
    // The progress window Form9800: shown with the caption of the step about to run, closed at the end.
    std::function<void(const QString& caption)> showProgress;
    std::function<void()> closeProgress;
};

// The question the unbalanced trial balance asks ("错误提示", Yes and No).
QString unbalancedQuestion();
inline const QString UnbalancedQuestionTitle = QStringLiteral("错误提示");
// Told once when the chain met checks that are not there yet.
QString checksNotYetAvailableMessage();

// Asks whether to look for the cause; on Yes runs the chain. Returns whether the chain ran.
bool offerDataChecks(lanhe::Session& session, const DataCheckLinks& checks);
enum class CheckChainLength {
    DataChecks,            // the five checks of the data
    WithEnvironmentCheck,  // and the environment check after them
};

// The checks in order, CheckBatchMode on while they run and off again however the chain ends.
void runDataCheckChain(lanhe::Session& session, const DataCheckLinks& checks,
                       CheckChainLength length = CheckChainLength::DataChecks);

}  // namespace balances
