#pragma once
// One open workbook. The application owns it; callers hold plain pointers, which stay valid until the
// application ends (a closed workbook refuses every operation).

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/macro_project.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/selection_watch.h"

namespace spreadsheet {

class Application;
class Worksheet;

// A workbook-level defined name. refersTo is A1 with its leading "=": "=凭证表!$A$2:$U$9".
struct DefinedName {
    QString name;
    QString refersTo;
    QString refersToR1C1;
    bool hidden = false;
};

// A formula the spreadsheet could not evaluate (it keeps its last value).
struct FormulaCell {
    QString sheet;
    CellAddress cell;
    friend bool operator==(const FormulaCell&, const FormulaCell&) = default;
};

class Workbook {
  public:
    virtual ~Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    virtual Application& application() const = 0;
    // The file name ("账套.xlsm"), or "工作簿1" for a workbook never saved.
    virtual QString name() const = 0;
    // The folder of the file; empty for a workbook never saved.
    virtual QString path() const = 0;
    // The whole file path; the name for a workbook never saved.
    virtual QString fullName() const = 0;
    virtual bool isOpen() const = 0;

    // Worksheets, 1-based; nullptr when there is no such sheet.
    virtual int sheetCount() const = 0;
    virtual Worksheet* sheet(int index) const = 0;
    // Sheet names compare without regard to letter case.
    virtual Worksheet* findSheet(const QString& name) const = 0;
    // The same lookups, throwing SpreadsheetError when the sheet is missing.
    Worksheet& sheetAt(int index) const;
    Worksheet& sheetNamed(const QString& name) const;
    QList<Worksheet*> sheets() const;
    // A new empty sheet after `after`, or last when null; an empty name gives "Sheet<n>".
    virtual Worksheet* addSheet(const QString& name = {}, Worksheet* after = nullptr) = 0;
    virtual Worksheet* activeSheet() const = 0;
    virtual void activate() = 0;

    // Workbook-level names, compared without regard to letter case. Adding an existing name replaces it.
    virtual QStringList nameList() const = 0;
    virtual std::optional<DefinedName> findName(const QString& name) const = 0;
    virtual void addName(const QString& name, const QString& refersTo) = 0;
    virtual void addNameR1C1(const QString& name, const QString& refersToR1C1) = 0;
    // Throws when the name does not exist.
    virtual void deleteName(const QString& name) = 0;
    // The range a name refers to; throws when the name is missing or is not a range of one sheet.
    Range namedRange(const QString& name) const;

    // The "precision as displayed" option: stored and saved with the workbook, never applied to values.
    virtual bool precisionAsDisplayed() const = 0;
    virtual void setPrecisionAsDisplayed(bool on) = 0;

    virtual bool hasMacroProject() const = 0;
    virtual MacroProject& macroProject() = 0;
    virtual bool hasUnsavedChanges() const = 0;
    // Writes the workbook to its file in the format it was opened in.
    virtual void save() = 0;
    // Writes to another file, whose extension gives the format: .xlsx (the macro project is left out),
    // .xlsm, or .xls. The workbook then belongs to that file.
    virtual void saveAs(const QString& path) = 0;
    // Closes without asking; with saveChanges the workbook is saved first and stays open when that fails.
    virtual void close(bool saveChanges) = 0;

    // Tells the handler each time the user selects other cells of this workbook in the spreadsheet's
    // window. A workbook no window shows never calls it; the program's own selecting does not either.
    virtual SelectionSubscription watchSelection(SelectionHandler handler) = 0;
    // Tells the handler each time the user types or pastes into cells of this workbook in the spreadsheet's
    // window, with the cells entered. A backend that cannot tell never calls it.
    virtual SelectionSubscription watchEntries(SelectionHandler handler) {
        (void)handler;
        return {};
    }

    // Recalculates every formula now.
    virtual void calculate() = 0;
    // The formulas the last calculation could not evaluate.
    virtual std::vector<FormulaCell> unevaluatedFormulas() const = 0;

  protected:
    Workbook() = default;
};

}  // namespace spreadsheet
