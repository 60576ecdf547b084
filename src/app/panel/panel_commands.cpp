/*
 * Runs the panel's commands and turns their failures into message boxes and plain return values.
 * launchWindow runs a registered action and brings the launcher back when nothing opened,
 * runWorkbookMacro reduces a macro's outcome to true or to false with a message, and
 * goToReportSheet works on the workbook inside an operation frame.
 */
#include "app/panel/panel_commands.h"

#include <QWidget>
#include <exception>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"

namespace lanhe {

QString windowFailedMessage(PanelAction action, const QString& reason) {
    return QStringLiteral("提示：“%1”窗口未能打开，原因：%2").arg(actionTitle(action), reason);
}

bool launchWindow(const PanelActions& actions, PanelAction action, QWidget& launcher, LaunchOrder order) {
    // Remembers whether this call did the hiding, so that a launcher that was already hidden is
    // not made to appear when the window fails to open.
    const bool hidFirst = order == LaunchOrder::HideThenOpen && launcher.isVisible();
    if (hidFirst)
        launcher.hide();
    // Stays false when the action throws, so an exception and an action that reports false both
    // reach the restoring branch below.
    bool opened = false;
    try {
        opened = actions.run(action);
    } catch (const std::exception& error) {
        ui::MessageBox(windowFailedMessage(action, QString::fromUtf8(error.what())));
    }
    if (!opened) {
        if (hidFirst)
            launcher.show();
        return false;
    }
    if (order == LaunchOrder::OpenThenHide)
        launcher.hide();
    return true;
}

QString macrosNotEnabledMessage(const QString& applicationCaption) {
    // The match is case-sensitive and may fall anywhere in the caption; a caption without it gets
    // the general text.
    if (applicationCaption.contains(QLatin1String("WPS"), Qt::CaseSensitive)) {
        return QStringLiteral(
            "  "
            "提示：发现当前excel账套文件尚未启用宏，请按提示启用宏，如因wps程序下未安装vba模块造成不能启用宏"
            "的，请先安装vba模块。");
    }
    return QStringLiteral("  提示：发现当前excel账套文件可能尚未启用宏，请按提示启用宏。");
}

QString macrosNotAvailableMessage(const QString& macro) {
    return QStringLiteral(
               "提示：当前使用的表格程序不能运行账套文件中的宏“%1”，请在 LibreOffice "
               "中打开账套文件后再使用本功能。")
        .arg(macro);
}

bool runWorkbookMacro(spreadsheet::Application& application, const QString& macro) {
    spreadsheet::MacroResult result;
    try {
        result = application.runMacro(macro);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // An error thrown by the call is shown with its own message, while the statuses below get
        // the texts written for macros.
        ui::MessageBox(error.message());
        return false;
    }
    switch (result.status) {
        case spreadsheet::MacroResult::Status::Ran:
            return true;
        case spreadsheet::MacroResult::Status::Failed:
            ui::MessageBox(macrosNotEnabledMessage(application.caption()));
            return false;
        case spreadsheet::MacroResult::Status::NotAvailable:
            ui::MessageBox(macrosNotAvailableMessage(macro));
            return false;
    }
    // Reached only when the status is none of the three values above; it then counts as not run,
    // without a message.
    return false;
}

void goToReportSheet(Session& session, QStringView sheetName) {
    OperationFrame frame(session, {.bind = false});
    if (!frame.ready())
        return;
    try {
        spreadsheet::Worksheet* sheet = frame.workbook().findSheet(sheetName.toString());
        // A report never built, or one the workbook keeps very hidden, is nothing to bring forward.
        if (sheet == nullptr || sheet->visibility() == spreadsheet::SheetVisibility::VeryHidden)
            return;
        // A hidden sheet is made visible first, so that the selection below falls on a sheet the
        // user can see.
        if (sheet->visibility() == spreadsheet::SheetVisibility::Hidden)
            sheet->setVisibility(spreadsheet::SheetVisibility::Visible);
        sheet->range(QStringLiteral("A1")).select();
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The frame learns of the failure before the message box waits for the user.
        frame.fail();
        ui::MessageBox(error.message());
    }
}

}  // namespace lanhe
