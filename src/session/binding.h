#pragma once
// Binding the program to the running spreadsheet application and its open account-set workbook.

#include <QDate>
#include <QString>
#include <QStringList>

#include "session/session.h"
#include "workbook/voucher_extent.h"

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace lanhe {

// What operations say when there is no account-set workbook to work on.
inline const QString MissingWorkbookMessage = QStringLiteral(
    "提示： 你好，发现在打开本财务软件前，未打开与本软件关联的 Excel 数据文件，正确打开方式需要先打开 "
    "Excel数据文件，"
    "再打开本软件，以便可以提取 Excel 文件中的相关财务信息到软件列表中。");

enum class AttachFailure {
    None,
    NoSpreadsheet,    // no running application and none bound before, or no workbook at all
    NotAnAccountSet,  // the active workbook lacks "凭证表" or "账套基础信息表"
    UnreadableData,   // the voucher sheet or the info sheet holds something that cannot be read
};

struct AttachResult {
    AttachFailure failure = AttachFailure::None;
    // For the user: names the workbook, sheet, row and cell. Empty when bound.
    QString message;

    bool bound() const { return failure == AttachFailure::None; }
    explicit operator bool() const { return bound(); }
};

// Re-binds the spreadsheet application (through session.spreadsheetBackends) and its active workbook,
// then measures the voucher sheet and reads the unit name and standard. Shows no message. Only a
// workbook holding "凭证表" and "账套基础信息表" whose extent and settings read cleanly replaces the
// binding; on any failure session.binding keeps the previous binding whole. A workbook the program did
// not open is never closed. `today` stands in for the voucher years when there are no vouchers.
AttachResult AttachWorkbook(Session& session, const QDate& today = QDate::currentDate());

// Binds a session that has no spreadsheet of its own (the batch driver's, a benchmark's) to the workbook
// open in application: application becomes its only backend, running and started, and workbook is
// activated and bound as AttachWorkbook binds it.
AttachResult AttachWorkbookIn(Session& session, spreadsheet::Application& application,
                              spreadsheet::Workbook& workbook);

// The application binding would take now: the last of the automation names that answers, else the one
// bound before. nullptr when there is none.
spreadsheet::Application* runningSpreadsheet(const Session& session);

// Reloads workbooks changed on disk since they were loaded, before an operation re-binds. Returns the
// messages for the user.
QStringList refreshBeforeBinding(const Session& session);

// Whether the workbook holds a sheet of exactly this name ("凭证表 " with a blank is another sheet).
bool hasSheetNamedExactly(const spreadsheet::Workbook& workbook, QStringView name);
// A workbook the program works on: it holds both "凭证表" and "账套基础信息表".
bool isAccountSetWorkbook(const spreadsheet::Workbook& workbook);

// Writes the measured extent into the binding state, every field at once.
void assignVoucherExtent(BindingState& binding, const VoucherExtent& extent);

}  // namespace lanhe
