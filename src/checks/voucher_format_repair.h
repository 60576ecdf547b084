#pragma once
// The voucher-sheet format repair (Form9200.Command3_Click, "格式修复2") on the workbook of the last binding:
// header, surplus rows, table, fills, borders, the marker column and the clean-ups of voucher_format_plan.h.
// Broken references are reported, not cut out; rows below the vouchers that still hold something are deleted
// only when the user says so; no workbook macro is run. The workbook is saved with its NAME.bak.

#include <functional>

#include "checks/check_operations.h"
#include "checks/repair_steps.h"

namespace lanhe {
struct BindingState;
}
namespace spreadsheet {
class Worksheet;
}

namespace checks {

inline const QString VoucherSheetProtectedMessage = QStringLiteral(
    "提示： 当前凭证表有保护，请在使用此格式修复功能前先手动取消凭证表保护，然后重新运行此功能。");
inline const QString VoucherSheetMissingMessage = QStringLiteral(
    "错误提示：  在当前excel账套文件中未找到 凭证表 "
    "工作表，请检查确认是否修改了工作表名称或删除了此表。此表不可以"
    "删除或修改名称，如果有修改请恢复。");
QString voucherHeaderMovedMessage();
// The four-section quantity format of J and K.
inline const QString QuantityNumberFormat =
    QStringLiteral("_ * #,##0.0000_ ;_ * -#,##0.0000_ ;_ * \"-\"??_ ;_ @_ ");

struct VoucherSheetRepair : SheetRepairResult {
    bool headerMovedDown = false;  // nothing past the header check was done: voucherHeaderMovedMessage()
};
// Asked before rows below the vouchers that still hold something are deleted; true deletes them. An empty
// question keeps them and counts them as left alone.
using DeleteFilledRowsQuestion = std::function<bool(const QString& question)>;

// The repair of the given voucher sheet alone: no message and no save; the extent it measures is assigned
// to `binding`. Steps the spreadsheet refuses are counted in `steps`.
VoucherSheetRepair repairVoucherSheet(spreadsheet::Worksheet& sheet, lanhe::BindingState& binding,
                                      GuardedSteps& steps, const DeleteFilledRowsQuestion& deleteFilledRows);

void runVoucherFormatRepair(lanhe::Session& session, const CheckWindowHooks& hooks = {});

}  // namespace checks
