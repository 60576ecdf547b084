#pragma once
// An account-set workbook built in the embedded spreadsheet: every data sheet in the order the user meets
// them, the hidden data-sheet templates that re-initialisation copies, the hidden output templates the
// report writers copy, the chart's workbook name and the workbook's macros. A template workbook holds the
// standard's chart and the initial settings only; the sample and the generated benchmark sets add their
// own content.

#include <QDate>
#include <QString>
#include <span>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/workbook.h"
#include "templates/data/aux_sheets.h"
#include "templates/data/chart_account.h"
#include "templates/data/sample_account_set.h"
#include "templates/data/voucher_line.h"
#include "templates/generator/fixed_asset_sheet_writer.h"
#include "templates/generator/voucher_sheet_writer.h"
#include "workbook/standard_code.h"

namespace templates::generator {

// What an account set holds besides the layout of its sheets; everything empty makes a blank template.
struct AccountSetContent {
    std::span<const ChartAccount> chart;  // empty: the standard's own chart
    std::span<const ChartOpening> openings;
    std::span<const AuxItem> auxItems;  // empty: the three default classes
    std::span<const AuxOpening> auxOpenings;
    std::span<const VoucherLine> vouchers;
    // Voucher lines the caller writes itself once the workbook is built; the voucher table is sized for
    // them. Used only when vouchers is empty.
    int voucherLinesToCome = 0;
    MarkerColumn voucherMarkers = MarkerColumn::Formulas;
    std::span<const InfoText> infoTexts;
    QDate fixedAssetReportDate;
    std::span<const FixedAsset> fixedAssets;
};

// The data sheets in the order the workbook holds them.
std::span<const QStringView> dataSheetOrder();

// Builds the workbook in app (a new workbook, never saved) and leaves "首页" active. fixedAssetPassword
// protects "固定资产表". Throws SpreadsheetError when a sheet cannot be built.
spreadsheet::Workbook& buildAccountSetWorkbook(spreadsheet::Application& app, workbook::StandardCode standard,
                                               const AccountSetContent& content,
                                               const QString& fixedAssetPassword);

// The sample account set "示例账套": a small trading company's year under the small-enterprise standard.
spreadsheet::Workbook& buildSampleWorkbook(spreadsheet::Application& app, const QString& fixedAssetPassword);

}  // namespace templates::generator
