#pragma once
// A workbook of the embedded spreadsheet: the in-memory model, the file it belongs to and what tells that
// the file changed, and the sheet objects handed out for the model's sheets.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/embedded/embedded_macro_project.h"
#include "platform/spreadsheet/embedded/formula/calculation.h"
#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/number_format_styles.h"
#include "platform/spreadsheet/embedded/text_cache.h"
#include "platform/spreadsheet/embedded/workbook_file_io.h"
#include "platform/spreadsheet/workbook.h"

namespace embedded {

class EmbeddedApplication;
class EmbeddedWorksheet;

class EmbeddedWorkbook final : public spreadsheet::Workbook {
  public:
    // A workbook never saved, named like "工作簿1".
    EmbeddedWorkbook(EmbeddedApplication& application, QString name);
    // A workbook loaded from path.
    EmbeddedWorkbook(EmbeddedApplication& application, LoadedWorkbook loaded, const QString& path);
    ~EmbeddedWorkbook() override;

    spreadsheet::Application& application() const override;
    QString name() const override { return name_; }
    QString path() const override;
    QString fullName() const override { return filePath_.isEmpty() ? name_ : filePath_; }
    bool isOpen() const override { return model_ != nullptr; }

    int sheetCount() const override;
    spreadsheet::Worksheet* sheet(int index) const override;
    spreadsheet::Worksheet* findSheet(const QString& name) const override;
    spreadsheet::Worksheet* addSheet(const QString& name, spreadsheet::Worksheet* after) override;
    spreadsheet::Worksheet* activeSheet() const override;
    void activate() override;

    QStringList nameList() const override;
    std::optional<spreadsheet::DefinedName> findName(const QString& name) const override;
    void addName(const QString& name, const QString& refersTo) override;
    void addNameR1C1(const QString& name, const QString& refersToR1C1) override;
    void deleteName(const QString& name) override;

    bool precisionAsDisplayed() const override;
    void setPrecisionAsDisplayed(bool on) override;

    bool hasMacroProject() const override;
    spreadsheet::MacroProject& macroProject() override { return macroProject_; }
    bool hasUnsavedChanges() const override { return isOpen() && changed_; }
    void save() override;
    void saveAs(const QString& path) override;
    void close(bool saveChanges) override;

    spreadsheet::SelectionSubscription watchSelection(spreadsheet::SelectionHandler handler) override {
        return selectionWatchers_.add(std::move(handler));
    }
    spreadsheet::SelectionSubscription watchEntries(spreadsheet::SelectionHandler handler) override {
        return entryWatchers_.add(std::move(handler));
    }

    void calculate() override;
    std::vector<spreadsheet::FormulaCell> unevaluatedFormulas() const override;

    // ---- for the application and the sheets ----
    EmbeddedApplication& embeddedApplication() const { return *application_; }
    // The model; throws SpreadsheetError once the workbook is closed.
    model::Workbook& model() const;
    EmbeddedWorksheet& wrapperFor(model::Sheet& sheet) const;
    const QString& filePath() const { return filePath_; }

    // Every change to content or structure: the workbook must be saved and its formulas recalculated.
    void markChanged() {
        changed_ = true;
        needsCalculation_ = true;
    }
    // With automatic calculation, recalculates what changed before a formula's value is read.
    bool isCalculationDue() const;
    void calculateIfDue() {
        if (isCalculationDue())
            calculate();
    }

    TextCache& texts() const { return texts_; }
    NumberFormatStyles& numberFormats() const { return numberFormats_; }

    // Sheet structure. Positions are 0-based places in the model's sheet list. Local names, the active
    // sheet and the places of sheets of other kinds follow the sheets they belong to.
    model::Sheet& insertSheet(std::unique_ptr<model::Sheet> sheet, int position,
                              std::vector<model::DefinedName> localNames);
    struct DetachedSheet {
        std::unique_ptr<model::Sheet> sheet;
        std::vector<model::DefinedName> localNames;  // localSheet cleared
    };
    DetachedSheet detachSheet(model::Sheet& sheet);
    // Hands the sheet object over to `to`, which now holds its model sheet.
    void transferWrapper(model::Sheet& sheet, EmbeddedWorkbook& to, model::Sheet& now);
    void retireWrapper(const model::Sheet& sheet);
    // The visible sheet nearest to position, for when the active sheet goes away or is hidden.
    int nearestVisibleSheet(int position) const;
    void setActiveSheetIndex(int position);

    // Before an operation re-binds: reloads when the file changed and nothing is unsaved. Returns a message
    // for the user, or empty.
    QString refreshFromDisk();
    // Closes for good (the application retires the object).
    void release();
    // The viewer tells here which cells the user selected; returns whether anybody was told.
    bool reportUserSelection(EmbeddedWorksheet& sheet, const spreadsheet::RangeAddress& selected) const;
    // The viewer tells here which cells the user typed or pasted into; returns whether anybody was told.
    bool reportUserEntry(EmbeddedWorksheet& sheet, const spreadsheet::RangeAddress& entered) const;
    // Why the file was read only in part (a damaged .xls); empty for a whole reading.
    const QString& damageMessage() const { return damageMessage_; }
    // What was left out of the file when it was read; empty when everything was read.
    const QString& skippedNotice() const { return skippedNotice_; }

  private:
    void checkOpen() const { (void)model(); }
    void adoptModel(LoadedWorkbook loaded);
    void writeTo(const QString& path, WorkbookFormat format);
    void rebindSheets();
    void addDefinedName(const QString& name, const QString& a1RefersTo);

    EmbeddedApplication* application_;
    QString name_;
    QString filePath_;
    WorkbookFormat format_ = WorkbookFormat::Xlsx;
    FileIdentity source_;         // the file as last read or written: a save finds it unchanged, or asks
    FileStamp reportedConflict_;  // the changed file already reported, so the message comes once
    // A damaged file that was read only in part, and why: it is never saved over.
    QString damagedFile_;
    QString damageMessage_;
    QString skippedNotice_;
    std::unique_ptr<model::Workbook> model_;
    bool changed_ = false;
    bool needsCalculation_ = false;
    std::vector<spreadsheet::FormulaCell> unevaluated_;

    mutable std::unordered_map<const model::Sheet*, std::unique_ptr<EmbeddedWorksheet>> wrappers_;
    std::vector<std::unique_ptr<EmbeddedWorksheet>> retiredSheets_;
    mutable TextCache texts_;
    mutable NumberFormatStyles numberFormats_;
    EmbeddedMacroProject macroProject_{*this};
    spreadsheet::SelectionWatchers selectionWatchers_;
    spreadsheet::SelectionWatchers entryWatchers_;
};

}  // namespace embedded
