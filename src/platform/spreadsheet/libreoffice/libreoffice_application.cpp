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
#include "platform/spreadsheet/libreoffice/office_process.h"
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
    if (connection_)
        pipeName_ = connection_->pipeName();
}

bool LibreOfficeApplication::isAttached() const {
    if (connection_ && connection_->isAlive())
        return true;
    if (connection_)
        retireAll();  // the office went away: what this side knew of it is stale
    return false;
}

void LibreOfficeApplication::startOffice(const QString& workbookPath) {
    if (!attach()) {
        OfficeLaunch launch;
        launch.pipeName = pipeName_;
        launch.emptyDocument = workbookPath.isEmpty();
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
    while (!open_.empty())
        retire(*open_.back());
    connection_.reset();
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
        retireAll();  // the office stopped answering in the middle: nothing of it can be trusted
        return;
    }
    for (std::size_t i = open_.size(); i-- > 0;) {
        LibreOfficeWorkbook& known = *open_[i];
        const bool stillOpen = std::any_of(documents.begin(), documents.end(),
                                           [&](const auto& document) { return known.holds(document); });
        if (!stillOpen)
            retire(known);
    }
    for (const Reference<css::frame::XModel>& document : documents) {
        const bool known = std::any_of(open_.begin(), open_.end(),
                                       [&](const auto& workbook) { return workbook->holds(document); });
        if (!known)
            open_.push_back(std::make_unique<LibreOfficeWorkbook>(const_cast<LibreOfficeApplication&>(*this),
                                                                  document, QString()));
    }
}

LibreOfficeWorkbook* LibreOfficeApplication::adopt(const Reference<css::lang::XComponent>& component) {
    synchronize();
    const Reference<css::frame::XModel> document(component, UNO_QUERY);
    for (const auto& workbook : open_)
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
    for (const auto& workbook : open_)
        if (workbook->fullName() == absolute) {
            workbook->activate();
            return workbook.get();
        }
    const QString name = QFileInfo(absolute).fileName();
    if (workbookNamed(name, nullptr))
        throw SpreadsheetError(
            QStringLiteral("提示：已经打开了一个名为“%1”的工作簿，不能同时打开两个同名的工作簿。").arg(name));
    return adopt(loadWorkbookDocument(connection(), absolute, documentsHidden_));
}

spreadsheet::Workbook* LibreOfficeApplication::addWorkbook() {
    synchronize();
    QString name;
    do {
        name = QStringLiteral("工作簿%1").arg(++newWorkbooks_);
    } while (workbookNamed(name, nullptr));
    const Reference<css::lang::XComponent> component = newWorkbookDocument(connection(), documentsHidden_);
    const Reference<css::frame::XModel> document(component, UNO_QUERY);
    open_.push_back(std::make_unique<LibreOfficeWorkbook>(*this, document, name));
    LibreOfficeWorkbook* added = open_.back().get();
    added->applyCalculation(calculation_);
    added->activate();
    return added;
}

int LibreOfficeApplication::workbookCount() const {
    synchronize();
    return static_cast<int>(open_.size());
}

spreadsheet::Workbook* LibreOfficeApplication::workbook(int index) const {
    synchronize();
    if (index < 1 || index > static_cast<int>(open_.size()))
        return nullptr;
    return open_[index - 1].get();
}

LibreOfficeWorkbook* LibreOfficeApplication::workbookNamed(const QString& name,
                                                           const LibreOfficeWorkbook* except) const {
    for (const auto& workbook : open_)
        if (workbook.get() != except && workbook->name().compare(name, Qt::CaseInsensitive) == 0)
            return workbook.get();
    return nullptr;
}

spreadsheet::Workbook* LibreOfficeApplication::findWorkbook(const QString& nameOrPath) const {
    synchronize();
    if (LibreOfficeWorkbook* byName = workbookNamed(nameOrPath, nullptr))
        return byName;
    const QString absolute = QFileInfo(nameOrPath).absoluteFilePath();
    for (const auto& workbook : open_)
        if (!workbook->path().isEmpty() && workbook->fullName() == absolute)
            return workbook.get();
    return nullptr;
}

spreadsheet::Workbook* LibreOfficeApplication::activeWorkbook() const {
    synchronize();
    if (open_.empty())
        return nullptr;
    // The document the user looks at in the office, when it is a spreadsheet; else the one last activated.
    try {
        const Reference<css::frame::XModel> current(connection_->desktop()->getCurrentComponent(), UNO_QUERY);
        for (const auto& workbook : open_)
            if (current.is() && workbook->holds(current))
                return workbook.get();
    } catch (const css::uno::Exception&) {
        // No current document to ask about: the one last activated here stands.
    }
    const bool activeOpen = std::any_of(open_.begin(), open_.end(),
                                        [&](const auto& workbook) { return workbook.get() == active_; });
    return activeOpen ? active_ : open_.back().get();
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
    for (const auto& workbook : open_)
        workbook->lockScreen(!on);
}

void LibreOfficeApplication::setCalculation(spreadsheet::CalculationMode mode) {
    calculation_ = mode;
    synchronize();
    for (const auto& workbook : open_)
        workbook->applyCalculation(mode);
}

// The object model version callers compare against: the office offers the part of it the program uses.
QString LibreOfficeApplication::version() const {
    return QStringLiteral("16.0");
}

spreadsheet::MacroResult LibreOfficeApplication::runMacro(const QString& macro) {
    synchronize();
    return runWorkbookMacro(open_, static_cast<LibreOfficeWorkbook*>(activeWorkbook()), macro);
}

void LibreOfficeApplication::calculate() {
    synchronize();
    for (const auto& workbook : open_)
        workbook->calculate();
}

void LibreOfficeApplication::quit() {
    synchronize();
    while (!open_.empty())
        open_.back()->close(false);
}

void LibreOfficeApplication::retire(LibreOfficeWorkbook& workbook) const {
    auto found =
        std::find_if(open_.begin(), open_.end(), [&](const auto& held) { return held.get() == &workbook; });
    if (found == open_.end())
        return;
    workbook.release();
    retired_.push_back(std::move(*found));
    open_.erase(found);
    if (active_ == &workbook)
        active_ = open_.empty() ? nullptr : open_.back().get();
}

}  // namespace libreoffice
