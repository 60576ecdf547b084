#include "templates/generator/account_set_workbook.h"

#include "platform/spreadsheet/worksheet.h"
#include "templates/data/chart_of_accounts.h"
#include "templates/generator/aux_sheets_writer.h"
#include "templates/generator/chart_sheet_writer.h"
#include "templates/generator/info_sheet_writer.h"
#include "templates/generator/other_data_sheets_writer.h"
#include "templates/generator/sample_fixed_assets.h"
#include "templates/generator/voucher_sheet_writer.h"
#include "templates/generator/workbook_macros.h"
#include "templates/sheets/template_sheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace templates::generator {
namespace {

using spreadsheet::SheetVisibility;
using spreadsheet::Worksheet;
using workbook::StandardCode;

constexpr QStringView kDataSheets[] = {
    workbook::FrontSheet,      workbook::VoucherSheet,           workbook::ChartSheet,
    workbook::InfoSheet,       workbook::FixedAssetSheet,        workbook::AuxItemSheet,
    workbook::AuxOpeningSheet, workbook::ExpenseAllocationSheet, workbook::MemoSheet,
    workbook::CalendarSheet,   workbook::AccountFilterSheet,
};

QString twoDigits(StandardCode standard) {
    return QStringLiteral("%1").arg(workbook::codeNumber(standard), 2, 10, QChar(u'0'));
}

class WorkbookBuilder {
  public:
    explicit WorkbookBuilder(spreadsheet::Workbook& workbook) : workbook_(workbook) {}

    // A new sheet after the last one.
    Worksheet& add(QStringView name) {
        Worksheet* sheet = workbook_.addSheet(name.toString(), workbook_.sheet(workbook_.sheetCount()));
        return *sheet;
    }
    Worksheet& sheet(QStringView name) { return workbook_.sheetNamed(name.toString()); }

  private:
    spreadsheet::Workbook& workbook_;
};

void addDataSheetTemplates(WorkbookBuilder& builder) {
    Worksheet& vouchers = builder.add(workbook::VoucherSheetTemplate);
    layOutVoucherSheet(vouchers, {}, workbook::VoucherHeaderRow, QStringLiteral("VoucherTemplateTable"));
    vouchers.setVisibility(SheetVisibility::Hidden);
    for (const StandardCode standard : workbook::AllStandardCodes) {
        Worksheet& chart = builder.add(workbook::chartTemplateSheet(standard));
        writeChartSheet(chart, standard, chartOfAccounts(standard), {},
                        QStringLiteral("ChartTemplate%1Table").arg(twoDigits(standard)));
        chart.setVisibility(SheetVisibility::Hidden);
    }
    Worksheet& items = builder.add(workbook::AuxItemTemplate);
    writeAuxItemSheet(items, defaultAuxItems());
    items.setVisibility(SheetVisibility::Hidden);
    Worksheet& openings = builder.add(workbook::AuxOpeningTemplate);
    writeAuxOpeningSheet(openings, {}, {}, {});
    openings.setVisibility(SheetVisibility::Hidden);
    Worksheet& memo = builder.add(workbook::MemoTemplate);
    writeMemoSheet(memo);
    memo.setVisibility(SheetVisibility::Hidden);
}

void addOutputTemplates(WorkbookBuilder& builder, StandardCode standard) {
    for (const TemplateSheet& output : outputTemplateSheets()) {
        Worksheet& sheet = builder.add(output.name);
        if (output.write)
            output.write(sheet, standard);
        sheet.setVisibility(SheetVisibility::Hidden);
    }
}

}  // namespace

std::span<const QStringView> dataSheetOrder() {
    return kDataSheets;
}

spreadsheet::Workbook& buildAccountSetWorkbook(spreadsheet::Application& app, StandardCode standard,
                                               const AccountSetContent& content,
                                               const QString& fixedAssetPassword) {
    spreadsheet::Workbook& workbook = *app.addWorkbook();
    WorkbookBuilder builder(workbook);
    workbook.sheet(1)->setName(kDataSheets[0].toString());
    for (std::size_t i = 1; i < std::size(kDataSheets); ++i)
        builder.add(kDataSheets[i]);

    const std::span<const ChartAccount> chart =
        content.chart.empty() ? chartOfAccounts(standard) : content.chart;
    const std::span<const AuxItem> items = content.auxItems.empty() ? defaultAuxItems() : content.auxItems;
    QStringView unitName;
    for (const InfoText& text : content.infoTexts) {
        if (text.setting == workbook::InfoSetting::UnitName)
            unitName = text.text;
    }

    writeFrontSheet(builder.sheet(workbook::FrontSheet));
    Worksheet& vouchers = builder.sheet(workbook::VoucherSheet);
    const int lines =
        content.vouchers.empty() ? content.voucherLinesToCome : static_cast<int>(content.vouchers.size());
    layOutVoucherSheet(vouchers, unitName, workbook::VoucherHeaderRow + lines, QStringLiteral("VoucherTable"),
                       content.voucherMarkers);
    writeVoucherLines(vouchers, content.vouchers);
    writeChartSheet(builder.sheet(workbook::ChartSheet), standard, chart, content.openings,
                    QStringLiteral("ChartTable"));
    writeInfoSheet(builder.sheet(workbook::InfoSheet), standard, content.infoTexts);
    writeFixedAssetSheet(builder.sheet(workbook::FixedAssetSheet), content.fixedAssetReportDate,
                         content.fixedAssets, fixedAssetPassword);
    writeAuxItemSheet(builder.sheet(workbook::AuxItemSheet), items);
    writeAuxOpeningSheet(builder.sheet(workbook::AuxOpeningSheet), content.auxOpenings, chart, items);
    writeExpenseAllocationSheet(builder.sheet(workbook::ExpenseAllocationSheet));
    writeMemoSheet(builder.sheet(workbook::MemoSheet));
    writeCalendarSheet(builder.sheet(workbook::CalendarSheet));
    Worksheet& filter = builder.sheet(workbook::AccountFilterSheet);
    writeAccountFilterSheet(filter, chart);
    filter.setVisibility(SheetVisibility::Hidden);

    addDataSheetTemplates(builder);
    addOutputTemplates(builder, standard);

    workbook.addNameR1C1(workbook::ChartRangeName.toString(), workbook::chartRangeNameFormula());
    addWorkbookMacros(workbook);
    builder.sheet(workbook::VoucherSheet).range(QStringLiteral("A3")).select();
    builder.sheet(workbook::FrontSheet).range(QStringLiteral("A1")).select();
    // Formulas are evaluated when their values are first read or the workbook is saved, so lines a caller
    // still writes are counted in.
    return workbook;
}

spreadsheet::Workbook& buildSampleWorkbook(spreadsheet::Application& app, const QString& fixedAssetPassword) {
    AccountSetContent content;
    content.chart = sampleChart();
    content.openings = sampleOpenings();
    content.auxItems = sampleAuxItems();
    content.auxOpenings = sampleAuxOpenings();
    content.vouchers = sampleVouchers();
    content.infoTexts = sampleInfoTexts();
    content.fixedAssetReportDate = sampleFixedAssetReportDate();
    content.fixedAssets = sampleFixedAssets();
    return buildAccountSetWorkbook(app, StandardCode::SmallEnterprise, content, fixedAssetPassword);
}

}  // namespace templates::generator
