#pragma once
// An output sheet ("科目汇总表", "明细账", "利润表", ...) made afresh from its template while the previous
// one stays in the workbook: the previous sheet goes only once the new one is complete, so a run that stops
// on the way leaves the user's previous report as it was and takes its unfinished copy away.

#include "session/rebuild_from_template.h"  // also declares spreadsheet::Workbook and Worksheet

#include <QString>
#include <QStringView>

namespace lanhe {

// How the new sheet is kept apart from the previous one while it is written.
enum class StagingName {
    // The previous sheet waits under its parked name ("科目汇总表axys"); the new one has the output name.
    ParkPrevious,
    // The new sheet is written under its working name ("明细账（生成中）"); the previous one keeps its name.
    WorkingCopy,
};

QString parkedSheetName(QStringView outputSheet);
QString workingSheetName(QStringView outputSheet);

// A report placed after the active sheet that needs no data sheets checked beforehand.
RebuildRequest outputRequest(QStringView outputSheet, QStringView templateSheet);

class StagedOutputSheet {
  public:
    // Copies the template; on failure sheet() is nullptr, failure() says why under the output name and
    // nothing has changed. Spreadsheet errors throw, with the previous sheet back under its name.
    StagedOutputSheet(spreadsheet::Workbook& workbook, const RebuildRequest& request, StagingName staging);
    // Without commit(): the new sheet goes and the previous one keeps, or takes back, its name.
    ~StagedOutputSheet();
    StagedOutputSheet(const StagedOutputSheet&) = delete;
    StagedOutputSheet& operator=(const StagedOutputSheet&) = delete;

    spreadsheet::Worksheet* sheet() const { return sheet_; }
    const QString& failure() const { return failure_; }

    // The new sheet is complete: the previous one is removed and the new one has the output name.
    // Throws SpreadsheetError.
    void commit();

  private:
    void discard();

    spreadsheet::Workbook& workbook_;
    QString outputName_;
    StagingName staging_;
    spreadsheet::Worksheet* parked_ = nullptr;
    spreadsheet::Worksheet* sheet_ = nullptr;
    QString failure_;
    bool committed_ = false;
};

}  // namespace lanhe
