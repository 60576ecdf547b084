#pragma once
// Making an output sheet ("科目余额表", "利润表", ...) afresh from its hidden template sheet. Everything the
// writer needs is checked before anything changes, and the previous output sheet is removed only once its
// successor exists, so a failure never leaves the user without their previous report.

#include <QString>
#include <QStringList>

#include "platform/spreadsheet/application_settings.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace lanhe {

struct RebuildRequest {
    QString outputSheet;    // "科目余额表"
    QString templateSheet;  // "科目余额表模板"
    // Where the new sheet goes beside the active sheet (the voucher print sheet goes before it).
    spreadsheet::Placement placement = spreadsheet::Placement::After;
    // Data sheets the writer will read; a missing one stops the rebuild before anything changes.
    QStringList requiredSheets;
};

struct RebuildResult {
    // The new output sheet, named and visible; nullptr on failure.
    spreadsheet::Worksheet* sheet = nullptr;
    // What is missing or went wrong, for the user; empty on success.
    QString failure;

    explicit operator bool() const { return sheet != nullptr; }
};

// Checks the data sheets and the template, copies the template beside the active sheet, then removes the
// previous output sheet and gives the copy its name. A copy left by an interrupted run ("模板名 (2)") is
// removed first, never written into. The template ends hidden however the rebuild ends.
RebuildResult RebuildFromTemplate(spreadsheet::Workbook& workbook, const RebuildRequest& request);

}  // namespace lanhe
