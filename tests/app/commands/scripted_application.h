#pragma once
// A spreadsheet application that answers workbook macros as a test scripts them, and otherwise is the
// embedded application it wraps: for the paths where a macro runs, fails or cannot run at all.

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/embedded/embedded_application.h"

namespace lanhe::commands_testing {

class ScriptedMacroApplication final : public spreadsheet::Application {
  public:
    explicit ScriptedMacroApplication(embedded::EmbeddedApplication& inner) : inner_(inner) {}

    // What every macro run answers, and the macros asked for.
    spreadsheet::MacroResult::Status answer = spreadsheet::MacroResult::Status::Failed;
    QStringList macrosRun;

    spreadsheet::MacroResult runMacro(const QString& macro) override {
        macrosRun << macro;
        return {answer, {}};
    }
    QString caption() const override { return caption_; }
    void setCaption(const QString& caption) override { caption_ = caption; }

    spreadsheet::Workbook* open(const QString& path) override { return inner_.open(path); }
    spreadsheet::Workbook* addWorkbook() override { return inner_.addWorkbook(); }
    int workbookCount() const override { return inner_.workbookCount(); }
    spreadsheet::Workbook* workbook(int index) const override { return inner_.workbook(index); }
    spreadsheet::Workbook* findWorkbook(const QString& nameOrPath) const override {
        return inner_.findWorkbook(nameOrPath);
    }
    spreadsheet::Workbook* activeWorkbook() const override { return inner_.activeWorkbook(); }
    spreadsheet::Worksheet* activeSheet() const override { return inner_.activeSheet(); }
    std::optional<spreadsheet::Range> selection() const override { return inner_.selection(); }
    bool displayAlerts() const override { return inner_.displayAlerts(); }
    void setDisplayAlerts(bool on) override { inner_.setDisplayAlerts(on); }
    bool screenUpdating() const override { return inner_.screenUpdating(); }
    void setScreenUpdating(bool on) override { inner_.setScreenUpdating(on); }
    bool enableEvents() const override { return inner_.enableEvents(); }
    void setEnableEvents(bool on) override { inner_.setEnableEvents(on); }
    spreadsheet::CalculationMode calculation() const override { return inner_.calculation(); }
    void setCalculation(spreadsheet::CalculationMode mode) override { inner_.setCalculation(mode); }
    spreadsheet::CutCopyMode cutCopyMode() const override { return inner_.cutCopyMode(); }
    void setCutCopyMode(spreadsheet::CutCopyMode mode) override { inner_.setCutCopyMode(mode); }
    QString version() const override { return inner_.version(); }
    void calculate() override { inner_.calculate(); }
    QStringList refreshFromDisk() override { return inner_.refreshFromDisk(); }
    QStringList saveChangedWorkbooks() override { return inner_.saveChangedWorkbooks(); }
    void quit() override { inner_.quit(); }

  private:
    embedded::EmbeddedApplication& inner_;
    QString caption_;
};

}  // namespace lanhe::commands_testing
