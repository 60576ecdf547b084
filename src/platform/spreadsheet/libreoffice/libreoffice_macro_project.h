#pragma once
// The macro project of an office document: its Basic libraries, where the office keeps the VBA it imported
// from .xlsm and .xls files. Components are the modules of every library; the office does not tell class,
// document and form modules apart by kind through its interfaces, so all read as standard modules.

#include "platform/spreadsheet/macro_project.h"

namespace libreoffice {

class LibreOfficeWorkbook;

class LibreOfficeMacroProject final : public spreadsheet::MacroProject {
  public:
    explicit LibreOfficeMacroProject(LibreOfficeWorkbook& workbook) : workbook_(workbook) {}

    spreadsheet::MacroProjectState state() const override;
    QString unreadableReason() const override { return {}; }
    std::vector<spreadsheet::MacroComponent> components() const override;
    void deleteLines(const QString& componentName, int firstLine, int count) override;

  private:
    LibreOfficeWorkbook& workbook_;
};

}  // namespace libreoffice
