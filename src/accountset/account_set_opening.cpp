#include "accountset/account_set_opening.h"

#include <QFileInfo>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/macro_project.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/sheet_catalogue.h"

namespace accountset {
namespace {

using lanhe::Session;

const QString NewWorkbookNotOpenedMessage = QStringLiteral(
    "文件未能正确打开，要打开账套文件，需要当前电脑安装有微软office或金山wps程序，请先安装此应用程序后再试。"
    "财务软件程序将自动退出。");
const QString DamagedCodeUpgradeMessage = QStringLiteral(
    "提示，发现当前excel文件中的宏代码已经被破坏，无法正常运行。需要立即重新升级excel数据文件到最新的版本以恢"
    "复正常使用。请点击后续自动打开的窗口中的升级方案一，完成数据表升级过程，完成后请使用升级后的数据文件。");
const QString DamagedCodeAntivirusMessage = QStringLiteral(
    "提示，发现当前excel文件中的宏代码已经被破坏，无法正常运行宏。建议卸载或关闭360、电脑管家等杀毒软件后重新"
    "执行新建账套过程。");
const QString WpsMacroModuleMessage = QStringLiteral(
    "  提示：发现当前电脑wps程序尚未安装过vba模块，需要先安装vba模块才能正常运行excel账套文件中的宏程序，请点"
    "击确定关闭本提示，请按接下来的窗口中的操作步骤安装vba模块。");
const QString EnableMacrosMessage =
    QStringLiteral("  提示：发现当前excel账套文件可能尚未启用宏，请按提示启用宏。");

void call(const std::function<void()>& link) {
    if (link)
        link();
}

QString notAnAccountSetMessage(const QString& path) {
    return QStringLiteral(
               "提示：文件“%"
               "1”不是账套文件，其中没有工作表“凭证表”和“账套基础信息表”。请选择账套文件后再打开。")
        .arg(QFileInfo(path).fileName());
}

// The workbook's code counts as damaged only when its project is there and no component holds a line:
// what an antivirus program leaves of it. A project the spreadsheet cannot read, or a format without one,
// never blocks the opening.
bool macroCodeDamaged(spreadsheet::Workbook& workbook) {
    try {
        if (!workbook.hasMacroProject())
            return false;
        spreadsheet::MacroProject& project = workbook.macroProject();
        if (project.state() != spreadsheet::MacroProjectState::WithoutCode)
            return false;
        for (const spreadsheet::MacroComponent& component : project.components()) {
            if (component.lineCount >= 1)
                return false;
        }
        return true;
    } catch (const spreadsheet::SpreadsheetError&) {
        return false;
    }
}

void switchPrecisionAsDisplayedOff(spreadsheet::Workbook& workbook) {
    try {
        if (workbook.precisionAsDisplayed())
            workbook.setPrecisionAsDisplayed(false);
    } catch (const spreadsheet::SpreadsheetError&) {
        // Optional: the stored values are exact either way.
    }
}

// The opening macro of an account set leaves the front sheet for the voucher sheet; the built-in
// spreadsheet runs no macros, so the program takes that step itself.
void leaveFrontSheet(spreadsheet::Workbook& workbook) {
    try {
        spreadsheet::Worksheet* front = workbook.activeSheet();
        spreadsheet::Worksheet* vouchers = workbook.findSheet(workbook::VoucherSheet.toString());
        if (front != nullptr && front->name() == workbook::FrontSheet && vouchers != nullptr)
            vouchers->activate();
    } catch (const spreadsheet::SpreadsheetError&) {
        // The front-sheet test below then tells the user.
    }
}

}  // namespace

OpeningOutcome OpenAccountSetWorkbook(Session& session, const OpeningRequest& request,
                                      const OpeningLinks& links) {
    const bool newWorkbook = request.variant == OpeningVariant::NewWorkbook;
    call(links.hideCaller);

    // A workbook that cannot be opened or bound: the list and the sample go back to the welcome window
    // with the reason; a new workbook ends the program, as its window announces.
    auto notOpened = [&](const QString& reason) {
        if (newWorkbook) {
            ui::MessageBox(NewWorkbookNotOpenedMessage + QLatin1Char('\n') + reason);
            call(links.endProgram);
        } else {
            ui::MessageBox(reason);
            call(links.showCaller);
        }
        return OpeningOutcome::NotOpened;
    };

    spreadsheet::Workbook* workbook = nullptr;
    try {
        // The program's spreadsheet instance is started once and reused for every opening.
        spreadsheet::Application* application = session.spreadsheetBackends.startNew(request.backend);
        if (application == nullptr) {
            return notOpened(QStringLiteral("提示：无法启动电子表格程序，账套文件“%1”未能打开。")
                                 .arg(QFileInfo(request.path).fileName()));
        }
        workbook = application->open(request.path);
        workbook->activate();
    } catch (const spreadsheet::SpreadsheetError& error) {
        return notOpened(error.message());
    }

    // No spreadsheet runs the workbook's own macros (LibreOffice opens it with them switched off): the
    // program does what its opening macro did, and there is nothing to wait for.
    if (!macroCodeDamaged(*workbook))
        leaveFrontSheet(*workbook);
    if (request.variant != OpeningVariant::Sample)
        switchPrecisionAsDisplayedOff(*workbook);

    const lanhe::AttachResult attach = lanhe::AttachWorkbook(session);
    if (!attach.bound()) {
        return notOpened(attach.failure == lanhe::AttachFailure::UnreadableData
                             ? attach.message
                             : notAnAccountSetMessage(request.path));
    }
    if (links.accountSetOpened)
        links.accountSetOpened(QFileInfo(request.path).absoluteFilePath());
    // Every opening shows the account set; the panel comes up above it.
    if (session.binding.spreadsheetApp != nullptr)
        session.binding.spreadsheetApp->bringToFront();
    QString frontSheet =
        session.binding.attachActiveSheet != nullptr ? session.binding.attachActiveSheet->name() : QString();
    if (newWorkbook)
        call(links.opened);

    if (newWorkbook) {
        call(links.afterPause);
        // What the macros left in front after the pause is what counts for a new workbook.
        try {
            if (spreadsheet::Worksheet* active = workbook->activeSheet()) {
                session.binding.attachActiveSheet = active;
                frontSheet = active->name();
            }
        } catch (const spreadsheet::SpreadsheetError&) {
            // The sheet taken at binding stands.
        }
    }

    if (request.variant == OpeningVariant::Sample)
        call(links.showMainPanel);
    else
        call(links.showFloatingWindow);

    if (macroCodeDamaged(*workbook)) {
        if (request.variant == OpeningVariant::List) {
            ui::MessageBox(DamagedCodeUpgradeMessage);
            call(links.showWorkbookUpgrade);
        } else {
            ui::MessageBox(DamagedCodeAntivirusMessage);
        }
        return OpeningOutcome::MacroCodeDamaged;
    }
    if (frontSheet == workbook::FrontSheet) {
        if (session.binding.spreadsheetApp != nullptr &&
            session.binding.spreadsheetApp->caption().contains(QStringLiteral("WPS"), Qt::CaseSensitive)) {
            ui::MessageBox(WpsMacroModuleMessage);
            call(links.showMacroModulePrompt);
        } else {
            ui::MessageBox(EnableMacrosMessage);
        }
        return OpeningOutcome::MacrosDidNotRun;
    }
    if (request.variant != OpeningVariant::Sample)
        call(links.showMainPanel);
    return OpeningOutcome::HandedOver;
}

}  // namespace accountset
