#include "platform/spreadsheet/libreoffice/libreoffice_application.h"

#include <QFileInfo>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "platform/spreadsheet/libreoffice/document_view.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/office_mode.h"
#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/libreoffice/stale_lock_file.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/libreoffice/workbook_files.h"
#include "platform/spreadsheet/libreoffice/workbook_macros.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using spreadsheet::SpreadsheetError;

LibreOfficeApplication::LibreOfficeApplication(QString pipeName) : pipeName_(std::move(pipeName)) {}

LibreOfficeApplication::~LibreOfficeApplication() {
    // The documents stay open in the office: they are the user's. Only this side lets go of them.
    retireAll();
}

bool LibreOfficeApplication::attach() {
    if (isAttached())
        return true;
    try {
        if (auto connection = OfficeConnection::connect(pipeName_)) {
            attach(std::move(connection));
            return true;
        }
    } catch (const SpreadsheetError&) {
        // The UNO runtime could not load: to binding, that is an office that does not answer.
    }
    return false;
}

void LibreOfficeApplication::attach(std::unique_ptr<OfficeConnection> connection) {
    retireAll();
    connection_ = std::move(connection);
    if (connection_) {
        pipeName_ = connection_->pipeName();
        forgetLostOffice();
    }
    officeHeadless_ = connection_ && (!installedOfficeDrawsWindows() || officeOnPipeIsHeadless(pipeName_));
}

bool LibreOfficeApplication::isAttached() const {
    if (connection_ && connection_->isAlive())
        return true;
    if (connection_)
        loseOffice();  // the office went away: what this side knew of it is stale
    return false;
}

void LibreOfficeApplication::startOffice(const QString& workbookPath, bool workbookFollows) {
    if (!attach()) {
        OfficeLaunch launch;
        launch.pipeName = pipeName_;
        launch.emptyDocument = workbookPath.isEmpty() && !workbookFollows;
        // An office without windows starts only so (the settings offer it only for a Calc with windows;
        // a reconnect may still meet one).
        launch.headless = !installedOfficeDrawsWindows();
        attach(libreoffice::startOffice(launch));
    }
    if (!workbookPath.isEmpty())
        open(workbookPath);
}

OfficeConnection& LibreOfficeApplication::connection() const {
    if (!isAttached())
        throw SpreadsheetError(
            QStringLiteral("提示：没有连接到 LibreOffice，或 LibreOffice 已经退出。请打开账套后重新连接。"));
    return *connection_;
}

void LibreOfficeApplication::retireAll() const {
    workbooks_.retireAll();
    connection_.reset();
}

void LibreOfficeApplication::loseOffice() const {
    retireAll();
    officeLost_ = true;
    lostWorkbookPath_ = openedWorkbookPath_;
}

void LibreOfficeApplication::reconnect() {
    const QString path = lostWorkbookPath_;
    forgetLostOffice();
    startOffice(path);
}

void LibreOfficeApplication::forgetLostOffice() {
    officeLost_ = false;
    accountSetClosed_ = false;
    lostWorkbookPath_.clear();
}

QString LibreOfficeApplication::lostOfficeQuestion() const {
    if (accountSetClosed_ && !officeLost_)
        return QStringLiteral("提示：账套“%1”已在 LibreOffice 中关闭。\n要重新打开该账套吗？")
            .arg(QFileInfo(lostWorkbookPath_).fileName());
    if (lostWorkbookPath_.isEmpty())
        return QStringLiteral("提示：LibreOffice 已经退出。\n要重新启动 LibreOffice 吗？");
    const QString name = QFileInfo(lostWorkbookPath_).fileName();
    const QString lock = lockFileIsStale(lostWorkbookPath_)
                             ? QStringLiteral("它在账套旁留下的锁定文件“%1”已经失效，重新连接时会删除。")
                                   .arg(QFileInfo(lockFilePath(lostWorkbookPath_)).fileName())
                             : QString();
    return QStringLiteral(
               "提示：LibreOffice 已经退出，账套“%1”随之关闭。%2\n要重新启动 LibreOffice "
               "并重新打开该账套吗？")
        .arg(name, lock);
}

void LibreOfficeApplication::synchronize() const {
    if (!isAttached())
        return;
    std::vector<Reference<css::frame::XModel>> documents;
    try {
        const Reference<css::container::XEnumeration> each =
            connection_->desktop()->getComponents()->createEnumeration();
        while (each->hasMoreElements()) {
            Reference<css::frame::XModel> model(each->nextElement(), UNO_QUERY);
            if (model.is() && isSpreadsheetDocument(model))
                documents.push_back(model);
        }
    } catch (const css::uno::Exception&) {
        loseOffice();  // the office stopped answering in the middle: nothing of it can be trusted
        return;
    }
    for (std::size_t i = workbooks_.open().size(); i-- > 0;) {
        LibreOfficeWorkbook& known = *workbooks_.open()[i];
        const bool stillOpen = std::any_of(documents.begin(), documents.end(),
                                           [&](const auto& document) { return known.holds(document); });
        if (stillOpen)
            continue;
        // The user closed the account set in the office: the next command offers to open it again.
        if (!openedWorkbookPath_.isEmpty() && known.knownFile() == openedWorkbookPath_) {
            accountSetClosed_ = true;
            lostWorkbookPath_ = openedWorkbookPath_;
        }
        retire(known);
    }
    for (const Reference<css::frame::XModel>& document : documents) {
        const bool known = std::any_of(workbooks_.open().begin(), workbooks_.open().end(),
                                       [&](const auto& workbook) { return workbook->holds(document); });
        if (known)
            continue;
        const LibreOfficeWorkbook* found = workbooks_.add(std::make_unique<LibreOfficeWorkbook>(
            const_cast<LibreOfficeApplication&>(*this), document, QString()));
        // A program started again finds the account set open in the office it started before: should the
        // office go away or the account set be closed in it, that file is the one to open again.
        if (openedWorkbookPath_.isEmpty() && !found->knownFile().isEmpty())
            openedWorkbookPath_ = QFileInfo(found->knownFile()).absoluteFilePath();
    }
}

LibreOfficeWorkbook* LibreOfficeApplication::adopt(const Reference<css::lang::XComponent>& component) {
    synchronize();
    const Reference<css::frame::XModel> document(component, UNO_QUERY);
    for (const auto& workbook : workbooks_.open())
        if (workbook->holds(document)) {
            workbook->applyCalculation(calculation_);
            workbook->activate();
            return workbook.get();
        }
    throw SpreadsheetError(
        QStringLiteral("提示：LibreOffice 打开了文档，但本程序在它的文档列表中找不到它。"));
}

spreadsheet::Workbook* LibreOfficeApplication::open(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    synchronize();
    for (const auto& workbook : workbooks_.open())
        if (workbook->fullName() == absolute) {
            workbook->activate();
            return workbook.get();
        }
    workbooks_.checkNameFree(QFileInfo(absolute).fileName());
    // An office that went away left its lock; the office opening the file again would take it for a
    // workbook another user edits.
    removeStaleLockFile(absolute);
    const Reference<css::lang::XComponent> component =
        loadWorkbookDocument(connection(), absolute, documentsHidden());
    LibreOfficeWorkbook* opened = adopt(component);
    // The calculation adopting applies recalculates, which the office counts as a change of the document.
    opened->markUnchanged();
    openedWorkbookPath_ = absolute;
    return opened;
}

spreadsheet::Workbook* LibreOfficeApplication::addWorkbook() {
    synchronize();
    const QString name = workbooks_.nextNewName();
    const Reference<css::lang::XComponent> component = newWorkbookDocument(connection(), documentsHidden());
    const Reference<css::frame::XModel> document(component, UNO_QUERY);
    LibreOfficeWorkbook* added = workbooks_.add(std::make_unique<LibreOfficeWorkbook>(*this, document, name));
    added->applyCalculation(calculation_);
    added->activate();
    return added;
}

int LibreOfficeApplication::workbookCount() const {
    synchronize();
    return workbooks_.count();
}

spreadsheet::Workbook* LibreOfficeApplication::workbook(int index) const {
    synchronize();
    return workbooks_.at(index);
}

LibreOfficeWorkbook* LibreOfficeApplication::workbookNamed(const QString& name,
                                                           const LibreOfficeWorkbook* except) const {
    return workbooks_.named(name, except);
}

spreadsheet::Workbook* LibreOfficeApplication::findWorkbook(const QString& nameOrPath) const {
    synchronize();
    if (LibreOfficeWorkbook* byName = workbookNamed(nameOrPath, nullptr))
        return byName;
    const QString absolute = QFileInfo(nameOrPath).absoluteFilePath();
    for (const auto& workbook : workbooks_.open())
        if (!workbook->path().isEmpty() && workbook->fullName() == absolute)
            return workbook.get();
    return nullptr;
}

spreadsheet::Workbook* LibreOfficeApplication::activeWorkbook() const {
    synchronize();
    if (workbooks_.empty())
        return nullptr;
    // The document the user looks at in the office, when it is a spreadsheet; else the one last activated.
    try {
        const Reference<css::frame::XModel> current(connection_->desktop()->getCurrentComponent(), UNO_QUERY);
        for (const auto& workbook : workbooks_.open())
            if (current.is() && workbook->holds(current))
                return workbook.get();
    } catch (const css::uno::Exception&) {
        // No current document to ask about: the one last activated here stands.
    }
    LibreOfficeWorkbook* active = workbooks_.active();
    const bool activeOpen = std::any_of(workbooks_.open().begin(), workbooks_.open().end(),
                                        [&](const auto& workbook) { return workbook.get() == active; });
    return activeOpen ? active : workbooks_.open().back().get();
}

spreadsheet::Worksheet* LibreOfficeApplication::activeSheet() const {
    spreadsheet::Workbook* active = activeWorkbook();
    return active ? active->activeSheet() : nullptr;
}

std::optional<spreadsheet::Range> LibreOfficeApplication::selection() const {
    auto* active = static_cast<LibreOfficeWorkbook*>(activeWorkbook());
    if (!active)
        return std::nullopt;
    return selectedRange(*active);
}

void LibreOfficeApplication::setScreenUpdating(bool on) {
    screenUpdating_ = on;
    synchronize();
    for (const auto& workbook : workbooks_.open())
        workbook->lockScreen(!on);
}

void LibreOfficeApplication::setCalculation(spreadsheet::CalculationMode mode) {
    calculation_ = mode;
    synchronize();
    for (const auto& workbook : workbooks_.open())
        workbook->applyCalculation(mode);
}

// The object model version callers compare against: the office offers the part of it the program uses.
QString LibreOfficeApplication::version() const {
    return QStringLiteral("16.0");
}

spreadsheet::MacroResult LibreOfficeApplication::runMacro(const QString& macro) {
    synchronize();
    return runWorkbookMacro(workbooks_.open(), static_cast<LibreOfficeWorkbook*>(activeWorkbook()), macro);
}

void LibreOfficeApplication::calculate() {
    synchronize();
    for (const auto& workbook : workbooks_.open())
        workbook->calculate();
}

void LibreOfficeApplication::quit() {
    synchronize();
    while (!workbooks_.empty())
        workbooks_.open().back()->close(false);
}

void LibreOfficeApplication::retire(LibreOfficeWorkbook& workbook) const {
    workbooks_.retire(workbook);
}

}  // namespace libreoffice
