#pragma once
// The embedded spreadsheet application: workbooks held in memory, read from and written back to their
// files, formulas evaluated in process. It owns every workbook and sheet object it hands out; closed
// workbooks and deleted sheets stay as retired objects that refuse every operation, so a pointer a caller
// kept never dangles.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/common/open_workbook_registry.h"
#include "platform/spreadsheet/embedded/backup_generations.h"
#include "platform/spreadsheet/embedded/lock_files.h"
#include "platform/spreadsheet/embedded/office_converter.h"

namespace embedded {

class EmbeddedWorkbook;
class SheetPrinter;

class EmbeddedApplication final : public spreadsheet::Application {
  public:
    EmbeddedApplication();
    ~EmbeddedApplication() override;

    spreadsheet::Workbook* open(const QString& path) override;
    spreadsheet::Workbook* addWorkbook() override;
    int workbookCount() const override { return workbooks_.count(); }
    spreadsheet::Workbook* workbook(int index) const override;
    spreadsheet::Workbook* findWorkbook(const QString& nameOrPath) const override;
    spreadsheet::Workbook* activeWorkbook() const override;
    spreadsheet::Worksheet* activeSheet() const override;
    std::optional<spreadsheet::Range> selection() const override;

    bool displayAlerts() const override { return displayAlerts_; }
    void setDisplayAlerts(bool on) override { displayAlerts_ = on; }
    bool screenUpdating() const override { return screenUpdating_; }
    void setScreenUpdating(bool on) override { screenUpdating_ = on; }
    bool enableEvents() const override { return enableEvents_; }
    void setEnableEvents(bool on) override { enableEvents_ = on; }
    spreadsheet::CalculationMode calculation() const override { return calculation_; }
    void setCalculation(spreadsheet::CalculationMode mode) override;
    spreadsheet::CutCopyMode cutCopyMode() const override { return cutCopyMode_; }
    void setCutCopyMode(spreadsheet::CutCopyMode mode) override { cutCopyMode_ = mode; }

    QString caption() const override { return caption_; }
    void setCaption(const QString& caption) override { caption_ = caption; }
    QString version() const override;

    spreadsheet::MacroResult runMacro(const QString& macro) override;
    void calculate() override;

    QStringList refreshFromDisk() override;
    QStringList saveChangedWorkbooks() override;
    void quit() override;

    // The LibreOffice that reads and writes .xls files (tests replace how it is found).
    OfficeConverter& officeConverter() { return converter_; }

    // A lock file left by an office that no longer runs: the batch driver removes it when told to
    // (--ignore-stale-lock); otherwise the user is asked while alerts show, and the save is refused if not.
    void setRemoveStaleLocks(bool on) { removeStaleLocks_ = on; }
    bool removeStaleLock(const WorkbookLock& lock) const;
    // The file a save would replace was written by another program since it was read: the user is asked
    // while alerts show; otherwise (the batch driver) the save is refused.
    bool replaceChangedFile(const QString& fileName) const;

    // Which dated copies of earlier versions every save keeps in the "备份" folder beside the file
    // (NAME.xlsm.bak is kept either way).
    const BackupGenerations& backupGenerations() const { return backupGenerations_; }
    void setBackupGenerations(const BackupGenerations& keep) { backupGenerations_ = keep; }

    // Told of every file a workbook was saved to and whether it replaced an earlier version, which the
    // backups then hold (the window's status line says so); none by default.
    using SaveReporter = std::function<void(const QString& path, bool replacedEarlier)>;
    void setSaveReporter(SaveReporter reporter) { saveReporter_ = std::move(reporter); }
    void reportSaved(const QString& path, bool replacedEarlier) const {
        if (saveReporter_)
            saveReporter_(path, replacedEarlier);
    }

    // How sheets print; nullptr (no printer) until the application's window registers one.
    SheetPrinter* sheetPrinter() const { return sheetPrinter_; }
    void setSheetPrinter(SheetPrinter* printer) { sheetPrinter_ = printer; }

    // For the workbooks.
    void makeActive(EmbeddedWorkbook* workbook) { workbooks_.setActive(workbook); }
    void retire(EmbeddedWorkbook& workbook);
    // Another open workbook already uses this file name (the spreadsheet keeps names unique).
    EmbeddedWorkbook* workbookNamed(const QString& name, const EmbeddedWorkbook* except) const;

  private:
    EmbeddedWorkbook* adopt(std::unique_ptr<EmbeddedWorkbook> workbook);

    spreadsheet::OpenWorkbookRegistry<EmbeddedWorkbook> workbooks_;

    bool displayAlerts_ = true;
    bool screenUpdating_ = true;
    bool enableEvents_ = true;
    spreadsheet::CalculationMode calculation_ = spreadsheet::CalculationMode::Automatic;
    spreadsheet::CutCopyMode cutCopyMode_ = spreadsheet::CutCopyMode::Off;
    QString caption_;
    OfficeConverter converter_;
    SheetPrinter* sheetPrinter_ = nullptr;
    bool removeStaleLocks_ = false;
    BackupGenerations backupGenerations_;
    SaveReporter saveReporter_;
};

}  // namespace embedded
