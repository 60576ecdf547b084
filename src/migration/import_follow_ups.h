#pragma once
// What the import hands the written sheets to afterwards: the chart's format repair and report-line reset
// of the check subsystem, and the voucher sheet's format repair and account-name refresh. Each runs without
// messages of its own (the report-line reset asks its question first, as it does everywhere); what it did
// not do comes back as lines for the import's closing summary. Each is a replaceable function.

#include <QStringList>
#include <functional>

namespace spreadsheet {
class Workbook;
}

namespace migration {

// The chart format repair on "科目设置表": numeric codes, levels, indents, table, lines and amount formats.
QStringList repairImportedChartFormat(spreadsheet::Workbook& workbook);
// Asks the report-line question; on Yes the first-level accounts take their report lines from the chart
// template of the standard (by name, else by the synonym rules). Accounts neither identifies are named.
QStringList resetImportedReportLines(spreadsheet::Workbook& workbook, int standardCode);
// The voucher-sheet format repair on "凭证表": header, table, fills, lines, marker column and formats. Rows
// below the vouchers that still hold something are kept and named.
QStringList repairImportedVoucherFormat(spreadsheet::Workbook& workbook);
// Each voucher line's full account name (column E) from the chart, rows 3 to lastRow; a code the chart lacks
// is named with its sheet, row and column.
QStringList refreshImportedAccountNames(spreadsheet::Workbook& workbook, int lastRow);

struct ImportFollowUps {
    std::function<QStringList(spreadsheet::Workbook&)> chartFormatRepair = repairImportedChartFormat;
    std::function<QStringList(spreadsheet::Workbook&, int standardCode)> reportLineReset =
        resetImportedReportLines;
    std::function<QStringList(spreadsheet::Workbook&)> voucherFormatRepair = repairImportedVoucherFormat;
    std::function<QStringList(spreadsheet::Workbook&, int lastRow)> accountNameRefresh =
        refreshImportedAccountNames;
};

}  // namespace migration
