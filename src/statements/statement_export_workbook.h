#pragma once
// The new workbook that the report export and the indicator table build their statements in. It holds
// copies of the account set's data sheets and of the templates the statements need, hidden, so every
// statement is built there by the panel's own runs while the account set is only read; at the end the
// copies go, the statements stay under their new names and the workbook is saved beside the account set.
// However the run ends without keeping it, the workbook is closed unsaved and leaves no file.

#include "statements/balance_sheets.h"
#include "statements/income_statements.h"
#include "statements/statement_catalogue.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ui/message_box.h"

namespace lanhe {
struct Session;
}

namespace spreadsheet {
class Application;
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace statements {

class StatementExportWorkbook {
  public:
    // Copies the templates of the builders and the other templates named. Throws
    // spreadsheet::SpreadsheetError when the workbook cannot be made or a data sheet is missing.
    StatementExportWorkbook(spreadsheet::Application& application, const spreadsheet::Workbook& accountSet,
                            const std::vector<StatementBuilder>& builders, int standardCode,
                            const QStringList& otherTemplates = {});
    ~StatementExportWorkbook();
    StatementExportWorkbook(const StatementExportWorkbook&) = delete;
    StatementExportWorkbook& operator=(const StatementExportWorkbook&) = delete;

    spreadsheet::Workbook& workbook() const { return *workbook_; }

    // Builds a statement of the panel here under its fixed name, for the session's report period. A balance
    // sheet whose grand totals differ says so (totalsAgree); the other statements always agree.
    BalanceSheetStatus build(lanhe::Session& session, StatementBuilder builder) const;

    // Gives the statement just built under its fixed name its name in the export; false when there is no
    // such sheet (the build stopped before making it) or the new name is taken.
    bool rename(const QString& builtSheet, const QString& exportedSheet);

    // Removes the copied sheets and every sheet not listed, puts the listed ones in order and saves the
    // workbook to path. The workbook then stays open and is the caller's. Throws SpreadsheetError.
    spreadsheet::Workbook* keep(const QStringList& sheets, const QString& path);

  private:
    void copyHidden(const spreadsheet::Workbook& accountSet, const QString& name);

    spreadsheet::Workbook* workbook_;
    QStringList copies_;
};

// Unique file name beside the account set: stem + "20240131235959.xlsx", with " (2)" and so on when a
// file of that name exists, so an earlier export is never overwritten.
QString exportFilePath(const QString& folder, const QString& stem, const QDateTime& now);

// Keeps the statement runs' messages to the batch: notices are collected (each text once), questions are
// answered No, so a batch of many statements stops for nothing and tells everything once at its end.
class CollectedMessages : public ui::MessageSink {
  public:
    ui::Answer show(const QString& text, const QString& title, ui::Buttons buttons) override;
    const QStringList& texts() const { return texts_; }
    // Why a statement was not built: its own message, else the last message told since `before` texts.
    QString reasonFor(const StatementStatus& status, qsizetype before) const;
    // The texts that are no failure's reason: the warnings to tell at the end.
    QStringList notesBesides(const QStringList& reasons) const;

  private:
    QStringList texts_;
};

}  // namespace statements
