#pragma once
// The spreadsheet application over a LibreOffice Calc that runs beside the program, reached through UNO on
// the program's pipe. Its workbooks are the spreadsheet documents open in that office, in the order this
// object first saw them; documents the user closes in the office are retired here, so a workbook pointer a
// caller kept refuses every operation rather than reaching another document.

#include <memory>
#include <vector>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/common/open_workbook_registry.h"
#include "platform/spreadsheet/libreoffice/office_connection.h"

namespace com::sun::star::lang {
class XComponent;
}

namespace libreoffice {

class LibreOfficeWorkbook;

class LibreOfficeApplication final : public spreadsheet::Application {
  public:
    // Not attached yet: no workbooks until attach() or startOffice() finds an office.
    explicit LibreOfficeApplication(QString pipeName = programPipeName());
    ~LibreOfficeApplication() override;

    // Attaches to the office on the pipe when one answers (keeping the connection while it stays alive);
    // false when none does. Never throws.
    bool attach();
    // Takes a connection made elsewhere (a headless office of the tests), replacing any earlier one.
    void attach(std::unique_ptr<OfficeConnection> connection);
    bool isAttached() const;
    // Starts the program's office, visible and on the pipe, opening the workbook when a path is given, and
    // attaches to it. Without a path the office shows an empty Calc document, unless the caller opens a
    // workbook right after (workbookFollows). Throws SpreadsheetError with one message when that fails.
    void startOffice(const QString& workbookPath = {}, bool workbookFollows = false);
    const QString& pipeName() const { return pipeName_; }
    // The office went away under the program (closed by hand, crashed) since it last attached, or the user
    // closed in it the account set the program had opened; that account set, to open again on reconnecting.
    bool officeLost() const { return officeLost_ || accountSetClosed_; }
    const QString& lostWorkbookPath() const { return lostWorkbookPath_; }
    // Starts the office again and reopens the lost account set (its stale lock file removed first). Throws
    // SpreadsheetError with one message when that fails. forgetLostOffice() when the user declines.
    void reconnect();
    void forgetLostOffice();
    // The one message of a lost office, asking whether to reconnect (a yes-or-no question).
    QString lostOfficeQuestion() const;
    // For an office without a display (tests, a headless office): documents open without a window there,
    // as a document window in such an office brings it down.
    void setDocumentsHidden(bool hidden) { documentsHidden_ = hidden; }
    // Whether documents open hidden: asked so, or the attached office runs without a display (started
    // headless, or an office that cannot draw windows).
    bool documentsHidden() const { return documentsHidden_ || officeHeadless_; }

    spreadsheet::Workbook* open(const QString& path) override;
    spreadsheet::Workbook* addWorkbook() override;
    int workbookCount() const override;
    spreadsheet::Workbook* workbook(int index) const override;
    spreadsheet::Workbook* findWorkbook(const QString& nameOrPath) const override;
    spreadsheet::Workbook* activeWorkbook() const override;
    spreadsheet::Worksheet* activeSheet() const override;
    std::optional<spreadsheet::Range> selection() const override;

    bool displayAlerts() const override { return displayAlerts_; }
    void setDisplayAlerts(bool on) override { displayAlerts_ = on; }
    bool screenUpdating() const override { return screenUpdating_; }
    void setScreenUpdating(bool on) override;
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

    // The office keeps its documents itself: nothing to reload, and the user saves in the office.
    QStringList refreshFromDisk() override { return {}; }
    QStringList saveChangedWorkbooks() override { return {}; }
    void quit() override;

    // ---- for the workbooks ----
    // The live connection; throws SpreadsheetError when no office is attached or it stopped answering.
    OfficeConnection& connection() const;
    void makeActive(LibreOfficeWorkbook* workbook) const { workbooks_.setActive(workbook); }
    void retire(LibreOfficeWorkbook& workbook) const;
    // Another open workbook with that name, in any letter case (the names callers look up must be unique).
    LibreOfficeWorkbook* workbookNamed(const QString& name, const LibreOfficeWorkbook* except) const;

  private:
    // Brings the list in line with the documents open in the office: new ones are added at the end, closed
    // ones retired. Without an office the list is empty.
    void synchronize() const;
    LibreOfficeWorkbook* adopt(const css::uno::Reference<css::lang::XComponent>& document);
    void retireAll() const;
    void loseOffice() const;

    QString pipeName_;
    mutable std::unique_ptr<OfficeConnection> connection_;
    mutable spreadsheet::OpenWorkbookRegistry<LibreOfficeWorkbook> workbooks_;
    bool documentsHidden_ = false;
    bool officeHeadless_ = false;
    mutable bool officeLost_ = false;
    mutable bool accountSetClosed_ = false;  // the office is up, the account set closed in it
    mutable QString lostWorkbookPath_;
    // The workbook file the program opened last, or, attached to an office it started before, found open in
    // it.
    mutable QString openedWorkbookPath_;

    bool displayAlerts_ = true;
    bool screenUpdating_ = true;
    bool enableEvents_ = true;
    spreadsheet::CalculationMode calculation_ = spreadsheet::CalculationMode::Automatic;
    spreadsheet::CutCopyMode cutCopyMode_ = spreadsheet::CutCopyMode::Off;
    QString caption_ = QStringLiteral("LibreOffice Calc");
};

}  // namespace libreoffice
