#pragma once
// The macro project of a workbook as the program needs it: whether there is one, its components with their
// line counts, and deleting lines of a component (on copies the program exports). Macros are never run.

#include <QString>
#include <vector>

namespace spreadsheet {

enum class MacroProjectState {
    Absent,       // no macro project, or a format that cannot hold one (.xlsx)
    WithoutCode,  // components without a line of code
    WithCode,
    Unreadable,  // damaged, or locked so that its code cannot be read
};

enum class MacroComponentKind { Standard, Class, Document, Form };

struct MacroComponent {
    QString name;
    MacroComponentKind kind = MacroComponentKind::Standard;
    int lineCount = 0;  // as the code editor counts
    friend bool operator==(const MacroComponent&, const MacroComponent&) = default;
};

class MacroProject {
  public:
    virtual ~MacroProject() = default;
    MacroProject(const MacroProject&) = delete;
    MacroProject& operator=(const MacroProject&) = delete;

    virtual MacroProjectState state() const = 0;
    // Why the project cannot be read; empty unless the state is Unreadable.
    virtual QString unreadableReason() const = 0;
    // In the project's order; none when the project is absent. Throws SpreadsheetError when unreadable.
    virtual std::vector<MacroComponent> components() const = 0;
    // Deletes count lines from firstLine (1-based, as the code editor numbers them) of the named component.
    // Throws SpreadsheetError when the project is absent or unreadable, the component is missing or the
    // lines are not all there.
    virtual void deleteLines(const QString& componentName, int firstLine, int count) = 0;

  protected:
    MacroProject() = default;
};

}  // namespace spreadsheet
