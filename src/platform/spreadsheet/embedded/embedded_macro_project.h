#pragma once
// The macro project of an embedded workbook, read from and written back to its carried part
// xl/vbaProject.bin each time it is asked, so it always follows the workbook as loaded or edited.

#include <optional>

#include "platform/spreadsheet/macro_project.h"

namespace embedded {

namespace vba {
class VbaProject;
}
class EmbeddedWorkbook;

class EmbeddedMacroProject final : public spreadsheet::MacroProject {
  public:
    explicit EmbeddedMacroProject(EmbeddedWorkbook& workbook) : workbook_(workbook) {}

    spreadsheet::MacroProjectState state() const override;
    QString unreadableReason() const override;
    std::vector<spreadsheet::MacroComponent> components() const override;
    void deleteLines(const QString& componentName, int firstLine, int count) override;

  private:
    // The part's bytes; null when the workbook holds no macro project.
    const std::string* projectBytes() const;
    // The parsed project; nullopt when absent. Throws SpreadsheetError when it cannot be read.
    std::optional<vba::VbaProject> readProject() const;

    EmbeddedWorkbook& workbook_;
};

}  // namespace embedded
