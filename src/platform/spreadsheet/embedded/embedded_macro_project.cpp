#include "platform/spreadsheet/embedded/embedded_macro_project.h"

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/vba/vba_project.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

const std::string kProjectPart = "xl/vbaProject.bin";

spreadsheet::MacroComponentKind kindOf(vba::ComponentKind kind) {
    switch (kind) {
        case vba::ComponentKind::Standard:
            return spreadsheet::MacroComponentKind::Standard;
        case vba::ComponentKind::Class:
            return spreadsheet::MacroComponentKind::Class;
        case vba::ComponentKind::Document:
            return spreadsheet::MacroComponentKind::Document;
        case vba::ComponentKind::Designer:
            return spreadsheet::MacroComponentKind::Form;
    }
    return spreadsheet::MacroComponentKind::Standard;
}

}  // namespace

const std::string* EmbeddedMacroProject::projectBytes() const {
    if (!workbook_.hasMacroProject())  // also checks the workbook is open
        return nullptr;
    const auto& parts = workbook_.model().carriedParts();
    const auto found = parts.find(kProjectPart);
    return found == parts.end() ? nullptr : &found->second;
}

std::optional<vba::VbaProject> EmbeddedMacroProject::readProject() const {
    const std::string* bytes = projectBytes();
    if (!bytes)
        return std::nullopt;
    QString error;
    std::optional<vba::VbaProject> project = vba::readVbaProject(*bytes, &error);
    if (!project)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：工作簿“%1”的宏工程无法读取：%2").arg(workbook_.name(), error));
    return project;
}

spreadsheet::MacroProjectState EmbeddedMacroProject::state() const {
    switch (vba::macroProjectState(projectBytes())) {
        case vba::MacroProjectState::Absent:
            return spreadsheet::MacroProjectState::Absent;
        case vba::MacroProjectState::WithoutCode:
            return spreadsheet::MacroProjectState::WithoutCode;
        case vba::MacroProjectState::WithCode:
            return spreadsheet::MacroProjectState::WithCode;
        case vba::MacroProjectState::Unreadable:
            return spreadsheet::MacroProjectState::Unreadable;
    }
    return spreadsheet::MacroProjectState::Unreadable;
}

QString EmbeddedMacroProject::unreadableReason() const {
    const std::string* bytes = projectBytes();
    QString error;
    if (bytes && vba::macroProjectState(bytes, &error) == vba::MacroProjectState::Unreadable)
        return error;
    return {};
}

std::vector<spreadsheet::MacroComponent> EmbeddedMacroProject::components() const {
    std::vector<spreadsheet::MacroComponent> listed;
    if (const std::optional<vba::VbaProject> project = readProject())
        for (const vba::VbaComponent& component : project->components())
            listed.push_back({component.name, kindOf(component.kind), component.lineCount});
    return listed;
}

void EmbeddedMacroProject::deleteLines(const QString& componentName, int firstLine, int count) {
    std::optional<vba::VbaProject> project = readProject();
    if (!project)
        throw spreadsheet::SpreadsheetError(QStringLiteral("工作簿“%1”没有宏工程，无法删除模块“%2”的代码。")
                                                .arg(workbook_.name(), componentName));
    QString error;
    if (!project->deleteLines(componentName, firstLine, count, &error))
        throw spreadsheet::SpreadsheetError(QStringLiteral("无法删除模块“%1”第 %2 行起的 %3 行代码：%4")
                                                .arg(componentName)
                                                .arg(firstLine)
                                                .arg(count)
                                                .arg(error));
    workbook_.model().carriedParts()[kProjectPart] = project->write();
    workbook_.markChanged();
}

}  // namespace embedded
