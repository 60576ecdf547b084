#pragma once
// The spreadsheet application: the root of the objects the program works with. Backends derive from it;
// the rest of the program sees only this interface.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/spreadsheet/application_settings.h"
#include "platform/spreadsheet/range.h"

namespace spreadsheet {

class Workbook;
class Worksheet;

class Application {
  public:
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens a workbook file (a workbook already open from the same file is returned as it is). Throws
    // SpreadsheetError with a message that names the file.
    virtual Workbook* open(const QString& path) = 0;
    virtual Workbook* addWorkbook() = 0;
    // Open workbooks in the order they were opened, 1-based.
    virtual int workbookCount() const = 0;
    virtual Workbook* workbook(int index) const = 0;
    // By name ("账套.xlsm", any letter case) or by full path; nullptr when not open.
    virtual Workbook* findWorkbook(const QString& nameOrPath) const = 0;
    QList<Workbook*> workbooks() const;
    virtual Workbook* activeWorkbook() const = 0;
    virtual Worksheet* activeSheet() const = 0;
    // The selected range of the active sheet; std::nullopt when no workbook is open.
    virtual std::optional<Range> selection() const = 0;

    virtual bool displayAlerts() const = 0;
    virtual void setDisplayAlerts(bool on) = 0;
    virtual bool screenUpdating() const = 0;
    virtual void setScreenUpdating(bool on) = 0;
    virtual bool enableEvents() const = 0;
    virtual void setEnableEvents(bool on) = 0;
    virtual CalculationMode calculation() const = 0;
    // Switching to Automatic recalculates what changed since.
    virtual void setCalculation(CalculationMode mode) = 0;
    virtual CutCopyMode cutCopyMode() const = 0;
    virtual void setCutCopyMode(CutCopyMode mode) = 0;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The version text callers compare, "16.0" style.
    virtual QString version() const = 0;

    // Runs a macro of an open workbook ("账套.xlsm!初始化" or the bare macro name).
    virtual MacroResult runMacro(const QString& macro) = 0;
    // Recalculates every open workbook.
    virtual void calculate() = 0;

    // Brings the application's window to the front: the window, when there is one, registers here.
    void setBringToFrontHandler(std::function<void()> handler) { bringToFront_ = std::move(handler); }
    void bringToFront() const {
        if (bringToFront_)
            bringToFront_();
    }

    // For backends that hold workbook files in memory: before an operation re-binds, reload workbooks
    // whose file changed on disk; after it ends, write the changed ones back. Both return the messages to
    // show the user (empty when all went well).
    virtual QStringList refreshFromDisk() = 0;
    virtual QStringList saveChangedWorkbooks() = 0;

    // Closes every workbook without saving; unsaved changes are lost.
    virtual void quit() = 0;

  protected:
    Application() = default;

  private:
    std::function<void()> bringToFront_;
};

}  // namespace spreadsheet
