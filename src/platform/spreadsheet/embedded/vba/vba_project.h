#pragma once
// The macro project of a workbook (the package part xl/vbaProject.bin): its components with their code as
// the code editor shows it, and deleting lines from a component's code. The program never runs macros; it
// lists them and empties the modules of copies it exports.

#include "platform/spreadsheet/embedded/vba/component_kind.h"
#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/dir_stream.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace embedded::vba {

struct VbaComponent {
    QString name;
    ComponentKind kind = ComponentKind::Standard;
    int lineCount = 0;  // as the code editor counts: attribute lines left out
    QString code;       // the shown lines joined by CR LF
};

class VbaProject {
  public:
    // In the order of the project's module list.
    const std::vector<VbaComponent>& components() const { return components_; }
    bool hasAnyCode() const;
    std::uint16_t codePage() const { return codePage_; }

    // Deletes count lines from line firstLine (1-based, as the editor numbers them) of the named component.
    // False with a reason in *error when there is no such component or the lines are not all there.
    bool deleteLines(const QString& componentName, int firstLine, int count, QString* error = nullptr);

    // The bytes of vbaProject.bin. Unchanged, the original bytes; changed, the edited modules are stored as
    // source only and the project's compiled state is dropped, so the office compiles it afresh.
    std::string write() const;

  private:
    friend std::optional<VbaProject> readVbaProject(const std::string& bytes, QString* error);

    struct Module {
        DirModule record;
        std::u16string streamName;
        std::string source;  // code-page bytes
        bool changed = false;
    };
    void refreshComponent(std::size_t index);

    std::string original_;
    CompoundFile file_;
    std::string dirStream_;  // decompressed
    std::uint16_t codePage_ = 1252;
    std::vector<Module> modules_;
    std::vector<VbaComponent> components_;
    bool changed_ = false;
};

// nullopt with a reason in *error (when given) for a project that cannot be read: damaged, or hidden by a
// protection that leaves its module list or code unreadable.
std::optional<VbaProject> readVbaProject(const std::string& bytes, QString* error);

enum class MacroProjectState { Absent, WithoutCode, WithCode, Unreadable };

// What a workbook's macro project holds; vbaProjectBin is null when the workbook has none.
MacroProjectState macroProjectState(const std::string* vbaProjectBin, QString* error = nullptr);

}  // namespace embedded::vba
