#pragma once
// The workbook upgrade's copy of the account set into a freshly opened template: vouchers, chart (laid out
// and repaired as the import lays out its chart), account filter list, info cells, fixed assets, auxiliary
// items and their openings, memo and expense allocation, and the voucher sheet's title. The old workbook
// is only read; every value is copied as the value its cell holds (no decimals lost, dates stay dates).
// A step the spreadsheet refuses is skipped and named; the copy goes on with the next step.

#include <QString>
#include <QStringList>
#include <functional>

#include "migration/upgrade_files.h"

namespace spreadsheet {
class Workbook;
}

namespace migration {

// The progress line's end (twips, 4800 to 7200 here) and the status caption, as the window shows them.
struct UpgradeProgress {
    std::function<void(int)> lineEnd;
    std::function<void(const QString&)> caption;  // scheme 1 only
};

struct UpgradeCopyResult {
    QString unitName;     // C3 of the old info sheet
    int voucherRows = 2;  // last voucher row copied (2: none)
    int chartRows = 2;    // last chart row copied (2: none)
    QStringList skipped;  // steps the spreadsheet refused, each named
};

// Copies the old workbook into the new one, which must hold "凭证表" with an empty A3 (the caller checks).
UpgradeCopyResult copyIntoUpgradedWorkbook(spreadsheet::Workbook& oldWorkbook,
                                           spreadsheet::Workbook& newWorkbook, UpgradeScheme scheme,
                                           const QString& fixedAssetPassword,
                                           const UpgradeProgress& progress = {});

}  // namespace migration
