#include "platform/spreadsheet/embedded/embedded_application.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {

using spreadsheet::SpreadsheetError;

EmbeddedApplication::EmbeddedApplication() : caption_(QStringLiteral("澜禾内置电子表格")) {}

EmbeddedApplication::~EmbeddedApplication() = default;

spreadsheet::Workbook* EmbeddedApplication::open(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const auto& workbook : open_) {
        if (workbook->filePath() == absolute) {
            workbook->activate();
            return workbook.get();
        }
    }
    const QString name = QFileInfo(absolute).fileName();
    if (workbookNamed(name, nullptr))
        throw SpreadsheetError(
            QStringLiteral("提示：已经打开了一个名为“%1”的工作簿，不能同时打开两个同名的工作簿。").arg(name));
    LoadedWorkbook loaded = loadWorkbookFile(absolute, converter_);
    return adopt(std::make_unique<EmbeddedWorkbook>(*this, std::move(loaded), absolute));
}

spreadsheet::Workbook* EmbeddedApplication::addWorkbook() {
    QString name;
    do {
        name = QStringLiteral("工作簿%1").arg(++newWorkbooks_);
    } while (workbookNamed(name, nullptr));
    return adopt(std::make_unique<EmbeddedWorkbook>(*this, name));
}

EmbeddedWorkbook* EmbeddedApplication::adopt(std::unique_ptr<EmbeddedWorkbook> workbook) {
    EmbeddedWorkbook* added = open_.emplace_back(std::move(workbook)).get();
    active_ = added;
    return added;
}

spreadsheet::Workbook* EmbeddedApplication::workbook(int index) const {
    if (index < 1 || index > workbookCount())
        return nullptr;
    return open_[index - 1].get();
}

EmbeddedWorkbook* EmbeddedApplication::workbookNamed(const QString& name,
                                                     const EmbeddedWorkbook* except) const {
    for (const auto& workbook : open_)
        if (workbook.get() != except && workbook->name().compare(name, Qt::CaseInsensitive) == 0)
            return workbook.get();
    return nullptr;
}

spreadsheet::Workbook* EmbeddedApplication::findWorkbook(const QString& nameOrPath) const {
    if (EmbeddedWorkbook* byName = workbookNamed(nameOrPath, nullptr))
        return byName;
    const QString absolute = QFileInfo(nameOrPath).absoluteFilePath();
    for (const auto& workbook : open_)
        if (!workbook->filePath().isEmpty() && workbook->filePath() == absolute)
            return workbook.get();
    return nullptr;
}

spreadsheet::Workbook* EmbeddedApplication::activeWorkbook() const {
    return active_;
}

spreadsheet::Worksheet* EmbeddedApplication::activeSheet() const {
    return active_ ? active_->activeSheet() : nullptr;
}

std::optional<spreadsheet::Range> EmbeddedApplication::selection() const {
    auto* sheet = static_cast<EmbeddedWorksheet*>(activeSheet());
    if (!sheet)
        return std::nullopt;
    return sheet->range(sheet->selectionAddress());
}

void EmbeddedApplication::setCalculation(spreadsheet::CalculationMode mode) {
    calculation_ = mode;
    if (mode == spreadsheet::CalculationMode::Automatic)
        for (const auto& workbook : open_)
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
    for (const auto& workbook : open_)
        workbook->calculate();
}

QStringList EmbeddedApplication::refreshFromDisk() {
    QStringList messages;
    for (const auto& workbook : open_)
        if (QString message = workbook->refreshFromDisk(); !message.isEmpty())
            messages.append(message);
    return messages;
}

QStringList EmbeddedApplication::saveChangedWorkbooks() {
    QStringList messages;
    for (const auto& workbook : open_) {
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

void EmbeddedApplication::retire(EmbeddedWorkbook& workbook) {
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

void EmbeddedApplication::quit() {
    while (!open_.empty())
        retire(*open_.back());
}

}  // namespace embedded
