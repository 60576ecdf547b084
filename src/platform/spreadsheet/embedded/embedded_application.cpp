/*
 * Keeps the set of open workbooks and answers the application-level calls on them, from opening
 * and finding to calculating, saving and closing. A workbook, loaded or blank, goes through adopt,
 * which hands it to the registry and makes it active, so callers receive plain pointers they do
 * not own. The alert flag steers the dialogs: with alerts off, notices are dropped and questions
 * count as answered no, unless removal of stale locks was switched on beforehand. Refreshing and
 * saving gather one list of messages over the open workbooks.
 */
#include "platform/spreadsheet/embedded/embedded_application.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"

namespace embedded {

using spreadsheet::SpreadsheetError;

EmbeddedApplication::EmbeddedApplication() : caption_(QStringLiteral("澜禾内置电子表格")) {}

EmbeddedApplication::~EmbeddedApplication() = default;

// A file that is already open is activated and returned as the same object, so changes held in
// memory are not shadowed by a second read. Paths are compared in absolute form, which lets a
// relative path find a workbook opened by its full one.
spreadsheet::Workbook* EmbeddedApplication::open(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const auto& workbook : workbooks_.open()) {
        if (workbook->filePath() == absolute) {
            workbook->activate();
            return workbook.get();
        }
    }
    // The path test above does not cover this case: a/plan.xlsx and b/plan.xlsx differ as paths
    // but share one file name. Asking before the load avoids reading a file that cannot be added.
    workbooks_.checkNameFree(QFileInfo(absolute).fileName());
    LoadedWorkbook loaded = loadWorkbookFile(absolute, converter_);
    EmbeddedWorkbook* opened = adopt(std::make_unique<EmbeddedWorkbook>(*this, std::move(loaded), absolute));
    if (!opened->damageMessage().isEmpty() && displayAlerts_)
        ui::MessageBox(opened->damageMessage());
    if (!opened->skippedNotice().isEmpty() && displayAlerts_)
        ui::MessageBox(opened->skippedNotice());
    return opened;
}

spreadsheet::Workbook* EmbeddedApplication::addWorkbook() {
    return adopt(std::make_unique<EmbeddedWorkbook>(*this, workbooks_.nextNewName()));
}

EmbeddedWorkbook* EmbeddedApplication::adopt(std::unique_ptr<EmbeddedWorkbook> workbook) {
    EmbeddedWorkbook* added = workbooks_.add(std::move(workbook));
    workbooks_.setActive(added);
    return added;
}

spreadsheet::Workbook* EmbeddedApplication::workbook(int index) const {
    return workbooks_.at(index);
}

EmbeddedWorkbook* EmbeddedApplication::workbookNamed(const QString& name,
                                                     const EmbeddedWorkbook* except) const {
    return workbooks_.named(name, except);
}

// A name match wins over a path match. Workbooks without a file have an empty path and can be
// found by name only.
spreadsheet::Workbook* EmbeddedApplication::findWorkbook(const QString& nameOrPath) const {
    if (EmbeddedWorkbook* byName = workbookNamed(nameOrPath, nullptr))
        return byName;
    const QString absolute = QFileInfo(nameOrPath).absoluteFilePath();
    for (const auto& workbook : workbooks_.open())
        if (!workbook->filePath().isEmpty() && workbook->filePath() == absolute)
            return workbook.get();
    return nullptr;
}

spreadsheet::Workbook* EmbeddedApplication::activeWorkbook() const {
    return workbooks_.active();
}

spreadsheet::Worksheet* EmbeddedApplication::activeSheet() const {
    return workbooks_.active() ? workbooks_.active()->activeSheet() : nullptr;
}

std::optional<spreadsheet::Range> EmbeddedApplication::selection() const {
    auto* sheet = static_cast<EmbeddedWorksheet*>(activeSheet());
    if (!sheet)
        return std::nullopt;
    return sheet->range(sheet->selectionAddress());
}

void EmbeddedApplication::setCalculation(spreadsheet::CalculationMode mode) {
    // Stored before the workbooks are asked, so a workbook that reads calculation() meanwhile sees
    // the new mode.
    calculation_ = mode;
    if (mode == spreadsheet::CalculationMode::Automatic)
        for (const auto& workbook : workbooks_.open())
            workbook->calculateIfDue();
}

// The object model version callers compare against; everything of it the program uses is here.
QString EmbeddedApplication::version() const {
    return QStringLiteral("16.0");
}

spreadsheet::MacroResult EmbeddedApplication::runMacro(const QString& macro) {
    return {spreadsheet::MacroResult::Status::NotAvailable,
            QStringLiteral("内置电子表格不能运行宏“%1”。").arg(macro)};
}

void EmbeddedApplication::calculate() {
    for (const auto& workbook : workbooks_.open())
        workbook->calculate();
}

QStringList EmbeddedApplication::refreshFromDisk() {
    QStringList messages;
    for (const auto& workbook : workbooks_.open())
        if (QString message = workbook->refreshFromDisk(); !message.isEmpty())
            messages.append(message);
    return messages;
}

QStringList EmbeddedApplication::saveChangedWorkbooks() {
    QStringList messages;
    for (const auto& workbook : workbooks_.open()) {
        // A workbook without a file is passed over with no message, since there is no path to
        // write it to.
        if (!workbook->hasUnsavedChanges() || workbook->filePath().isEmpty())
            continue;
        // Each workbook on its own: one that cannot be written keeps its data in memory, the others save.
        try {
            workbook->save();
        } catch (const SpreadsheetError& error) {
            messages.append(error.message());
        }
    }
    return messages;
}

// The switch for unattended runs is tested first, so it holds even with alerts off; without it,
// alerts off means no.
bool EmbeddedApplication::removeStaleLock(const WorkbookLock& lock) const {
    if (removeStaleLocks_)
        return true;
    if (!displayAlerts_)
        return false;
    const QString file = QFileInfo(lock.path).fileName();
    return ui::MessageBox(
               QStringLiteral("锁定文件“%1”%2是异常退出的办公程序留下的，现在没有程序打开该工作簿。"
                              "是否删除这个锁定文件并保存？")
                   .arg(file, lock.holder.isEmpty() ? QString() : QStringLiteral("（%1）").arg(lock.holder)),
               ui::Buttons::YesNo) == ui::Answer::Yes;
}

// With alerts off the && stops before the box is built and the answer is no. The single arg call
// fills both places of %1, so plan.xlsm is also named as plan.xlsm.bak.
bool EmbeddedApplication::replaceChangedFile(const QString& fileName) const {
    return displayAlerts_ &&
           ui::MessageBox(
               QStringLiteral("工作簿“%1”的文件在本程序读取之后被其他程序（或本程序的另一次运行）"
                              "修改过。用本程序的结果替换它吗？\n选“是”，被修改过的文件留作“%1.bak”；"
                              "选“否”，本次的结果不写入文件，仍保留在本程序中。")
                   .arg(fileName),
               ui::Buttons::YesNo, QString(), ui::Answer::No) == ui::Answer::Yes;
}

void EmbeddedApplication::retire(EmbeddedWorkbook& workbook) {
    workbooks_.retire(workbook);
}

void EmbeddedApplication::quit() {
    workbooks_.retireAll();
}

}  // namespace embedded
