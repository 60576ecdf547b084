/*
 * Fills a freshly downloaded template workbook with the data of an old account set, sheet by
 * sheet, reading the old workbook and changing only the new one. Both schemes copy vouchers, chart
 * of accounts, basic information, fixed assets and auxiliary items and openings; the default
 * scheme also lays out and repairs the chart and brings over the memo and expense allocation
 * sheets. Copying runs as named steps, and the names of those that failed go back to the caller in
 * the result's skipped list. Facts read from the old information sheet at the start steer later
 * steps, so the order in run() matters. Saving and verifying are left to the caller.
 */
#include "migration/workbook_upgrade_copy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "checks/chart_format_repair.h"
#include "checks/repair_steps.h"
#include "migration/account_filter_list.h"
#include "migration/upgrade_sheet_copy.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_conditional_formats.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"
#include "workbook/voucher_sheet.h"

namespace migration {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

using workbook::ChartColumn;
using workbook::VoucherColumn;

// A:R; S:U keep the template's.
constexpr int VoucherCopiedColumns = workbook::columnNumber(VoucherColumn::AttachmentPicture);
constexpr int VoucherHeaderColumns = workbook::VoucherColumnCount;  // A:U
constexpr int ChartColumns = workbook::ChartLastColumn;  // A:AC: report lines stay with their accounts
constexpr int ChartLevelColumn = workbook::columnNumber(ChartColumn::Level);
constexpr int ChartNameColumn = workbook::columnNumber(ChartColumn::Name);
constexpr int ReportLine1Column = workbook::columnNumber(ChartColumn::ReportLine1);
constexpr int ReportLine2Column = workbook::columnNumber(ChartColumn::ReportLine2);

// Null when the workbook has no such sheet; run() uses that to pass over sheets an old file may
// lack.
Worksheet* sheetOf(const Workbook& workbook, QStringView name) {
    return workbook.findSheet(name.toString());
}

// State of a single upgrade. The workbooks and the progress callbacks are held by reference, so
// they must outlive the object; copyIntoUpgradedWorkbook() keeps it only for one call.
class UpgradeRun {
  public:
    UpgradeRun(Workbook& oldWorkbook, Workbook& newWorkbook, UpgradeScheme scheme, const QString& password,
               const UpgradeProgress& progress)
        : old_(oldWorkbook), new_(newWorkbook), scheme_(scheme), password_(password), progress_(progress) {}

    UpgradeCopyResult run();

  private:
    bool defaultScheme() const { return scheme_ == UpgradeScheme::Default; }
    // Captions appear in the default scheme only, whereas lineEnd() reports progress in both.
    void caption(const QString& text) const {
        if (defaultScheme() && progress_.caption)
            progress_.caption(text);
    }
    void lineEnd(int x) const {
        if (progress_.lineEnd)
            progress_.lineEnd(x);
    }
    // The label given here is what the user reads if the step fails, since run() collects
    // steps_.failed() at the end. Steps may nest: copyChart() opens further ones inside its own.
    template <typename Step>
    void step(const QString& what, Step&& body) {
        steps_.run(what, std::forward<Step>(body));
    }

    void copyVouchers();
    void copyChart();
    void layOutChart(Worksheet& chart, int last);
    void copyInfo();
    void copyFixedAssets();
    void copyAuxItems();
    void copyAuxOpenings();
    void copyMemo();
    void copyExpenseAllocation();
    void writeTitle();

    Workbook& old_;
    Workbook& new_;
    UpgradeScheme scheme_;
    QString password_;
    const UpgradeProgress& progress_;
    checks::GuardedSteps steps_;
    UpgradeCopyResult result_;
    // True only when C53 of the old information sheet is the number 10. It changes which chart
    // columns are hidden and whether the second report line is filled in, so run() must set it
    // before copyChart().
    bool nonProfit_ = false;
};

UpgradeCopyResult UpgradeRun::run() {
    // Read before any copying, because copyChart() needs nonProfit_ and writeTitle() needs the
    // unit name. Without this sheet nonProfit_ stays false and the unit name stays empty.
    if (Worksheet* info = sheetOf(old_, workbook::InfoSheet)) {
        const CellValue standard = info->range(QStringLiteral("C53")).value();
        nonProfit_ = standard.isNumber() && standard.toNumber() == 10;
        result_.unitName = info->range(QStringLiteral("C3")).value().asText();
    }
    caption(QStringLiteral("开始复制凭证表数据到新文件"));
    step(QStringLiteral("凭证表"), [&] { copyVouchers(); });
    lineEnd(4000);
    caption(QStringLiteral("开始复制科目设置表数据到新文件"));
    step(QStringLiteral("科目设置表"), [&] { copyChart(); });
    lineEnd(4800);
    // Placed after copyChart() so that the new workbook already holds the old accounts when the
    // list is built.
    step(QStringLiteral("kemushaixuan"),
         [&] { BuildAccountFilterList(new_, std::numeric_limits<int>::max(), defaultScheme() ? 6 : 4); });
    caption(QStringLiteral("开始复制基础数据表数据到新文件"));
    step(QStringLiteral("账套基础信息表"), [&] { copyInfo(); });
    lineEnd(5600);
    // A sheet the old file never had is no failure: it is passed over without a step, so it does
    // not show up among the skipped ones.
    if (sheetOf(old_, workbook::FixedAssetSheet)) {
        caption(QStringLiteral("开始复制固定资产表数据到新文件"));
        step(QStringLiteral("固定资产表"), [&] { copyFixedAssets(); });
    }
    lineEnd(6400);
    if (sheetOf(old_, workbook::AuxItemSheet)) {
        caption(QStringLiteral("开始复制项目核算表数据到新文件"));
        step(QStringLiteral("项目核算表"), [&] { copyAuxItems(); });
    }
    // No sheet test is needed here, as copyAuxOpenings() itself returns when the sheet is missing
    // or has nothing in it.
    step(QStringLiteral("项目核算科目期初余额表"), [&] { copyAuxOpenings(); });
    if (defaultScheme()) {
        if (sheetOf(old_, workbook::MemoSheet)) {
            caption(QStringLiteral("开始复制备忘录数据到新文件"));
            step(QStringLiteral("备忘录"), [&] { copyMemo(); });
        }
        if (sheetOf(old_, workbook::ExpenseAllocationSheet)) {
            caption(QStringLiteral("开始复制费用分摊表数据到新文件"));
            step(QStringLiteral("费用分摊表"), [&] { copyExpenseAllocation(); });
        }
    }
    lineEnd(7200);
    // Has to follow copyVouchers(), which overwrites A1 with the old file's title.
    step(QStringLiteral("凭证表标题"), [&] { writeTitle(); });
    // Taken after the last step, or later failures would be lost from the completion message.
    result_.skipped = steps_.failed();
    return result_;
}

void UpgradeRun::copyVouchers() {
    Worksheet& from = old_.sheetNamed(workbook::VoucherSheet.toString());
    Worksheet& to = new_.sheetNamed(workbook::VoucherSheet.toString());
    // Saved now because the copy below starts at row 1 and so overwrites the template's row 2 in
    // A:R.
    const CellBlock header = to.range(RangeAddress{2, 1, 2, VoucherHeaderColumns}).values();
    const int last = lastFilledRow(from, 1, 3);
    lineEnd(3200);
    // Makes room inside the template's table instead of writing past it. With last = 30, five rows
    // go in at row 5, and what stood in row 26 moves to row 31, just below the last voucher.
    if (last > 26)
        to.structure().insertRows(5, last - 25);
    to.range(RangeAddress{1, 1, last, VoucherCopiedColumns})
        .setValues(from.range(RangeAddress{1, 1, last, VoucherCopiedColumns}).values());
    // U2 lies outside the copied columns, so this still tests the template's own cell. If it
    // carries the format mark, the template's headings replace the old ones just copied; otherwise
    // the old headings stay.
    if (to.range(QStringLiteral("U2")).value().asText().left(4) == u"格式标识")
        to.range(RangeAddress{2, 1, 2, VoucherHeaderColumns}).setValues(header);
    // The caller compares this many rows with the old sheet after reopening the file, so it must
    // be the last row actually copied.
    result_.voucherRows = last;
}

// The default scheme writes the accounts first, drops the rest of the template's and rebuilds the
// layout; the other scheme keeps the template's layout and fits its row count to the old chart.
void UpgradeRun::copyChart() {
    Worksheet& from = old_.sheetNamed(workbook::ChartSheet.toString());
    Worksheet& to = new_.sheetNamed(workbook::ChartSheet.toString());
    const int last = lastFilledRow(from, 1, 3);
    if (defaultScheme()) {
        if (last >= 3)
            to.range(RangeAddress{3, 1, last, ChartColumns})
                .setValues(from.range(RangeAddress{3, 1, last, ChartColumns}).values());
        // The template's own accounts below the copied ones go.
        const int templateLast = std::max(to.usedRange().lastRow(), 8000);
        // Clears down to row 8000 at least: with last = 200 and a template used to row 300, 7800
        // rows are deleted from row 201 on. A chart reaching beyond that leaves nothing to delete.
        if (templateLast > last)
            to.structure().deleteRows(last + 1, templateLast - last);
        layOutChart(to, last);
    } else {
        // The template's chart is cut or stretched to the old chart's length before the copy, so the
        // table keeps its rows and formats.
        const int templateLast = std::max(lastFilledRow(to, 1, 3), 5);
        // A template ending at row 150 and an old chart ending at row 180 give 30 new rows at row
        // 5, which brings the template's last row to 180.
        if (last > templateLast)
            to.structure().insertRows(5, last - templateLast);
        // A:AA come with their two heading rows, but AB:AC are copied from row 3 only, so the
        // template's headings for those two columns survive.
        to.range(RangeAddress{1, 1, last, 27}).setValues(from.range(RangeAddress{1, 1, last, 27}).values());
        if (last >= 3)
            to.range(RangeAddress{3, 28, last, ChartColumns})
                .setValues(from.range(RangeAddress{3, 28, last, ChartColumns}).values());
        // Removes the template accounts the copy did not reach: if the template ended at row 200
        // and the old chart at 180, rows 181 to 200 go.
        if (last < templateLast)
            to.structure().deleteRows(last + 1, templateLast - last);
    }
    // Indents each name by its level less one, so level 1 gets 0 and level 3 gets 2. Rows whose
    // level is not a number or is below 1 keep the indent they have.
    step(QStringLiteral("科目名称缩进"), [&] {
        if (last < 3)
            return;
        const CellBlock levels = to.range(RangeAddress{3, ChartLevelColumn, last, ChartLevelColumn}).values();
        for (int row = 3; row <= last; ++row) {
            const CellValue& level = levels.at(row - 2, 1);
            if (!level.isNumber() || level.toNumber() < 1)
                continue;
            spreadsheet::FormatChange indent;
            indent.indent = static_cast<int>(level.toNumber()) - 1;
            to.formatting().applyFormat({row, ChartNameColumn, row, ChartNameColumn}, indent);
        }
    });
    // Fills an empty second report line from the first and never overwrites one that is set. Index
    // 3 in the block relies on the two columns being two apart, and block row 1 is sheet row 3,
    // hence row + 2.
    if (nonProfit_ && last >= 3) {
        step(QStringLiteral("报表项目2"), [&] {
            const RangeAddress lines{3, ReportLine1Column, last, ReportLine2Column};
            CellBlock block = to.range(lines).values();
            for (int row = 1; row <= block.rows(); ++row)
                if (!block.at(row, 1).isEmpty() && block.at(row, 3).isEmpty())
                    to.cell(row + 2, ReportLine2Column).setValue(block.at(row, 1));
        });
    }
    // The old chart's last row, not measured again after the repair in layOutChart(), which may
    // have deleted rows.
    result_.chartRows = last;
}

// Default scheme only, once the surplus rows are gone. Each part is a step of its own, so a
// failure is reported under its own name.
void UpgradeRun::layOutChart(Worksheet& chart, int last) {
    step(QStringLiteral("分级显示"), [&] {
        chart.structure().clearRowOutline();
        if (last < 4)
            return;
        const CellBlock codes = chart.range(RangeAddress{1, 1, last + 1, 1}).values();
        const auto length = [&](int row) { return codes.at(row, 1).asText().trimmed().size(); };
        // Nesting is judged by code length, and the first blank code ends the scan. For 1001,
        // 100101, 10010101, 1002 in rows 3 to 6, row 3 groups rows 4 to 5 and row 4 groups row 5,
        // giving two outline levels.
        for (int row = 3; row < last && !codes.at(row + 1, 1).isEmpty(); ++row) {
            if (length(row + 1) <= length(row))
                continue;
            int end = row + 1;
            while (end < last && !codes.at(end + 1, 1).isEmpty() && length(end + 1) > length(row))
                ++end;
            chart.structure().groupRows(row + 1, end);
        }
    });
    step(QStringLiteral("条件格式"), [&] { chart.conditionalFormats().deleteAll(); });
    step(QStringLiteral("底色"), [&] {
        spreadsheet::FormatChange white;
        // Painted first over the whole table and 20 rows beyond, so that the shades below land on
        // a plain background.
        white.fillColor = spreadsheet::Color::fromThemeColor(1);
        chart.formatting().applyFormat({3, 1, last + 20, ChartColumns}, white);
        if (last < 3)
            return;
        // Reads one row past the end because each row is compared with the next, and the last
        // account needs a neighbour too.
        const CellBlock levels = chart.range(RangeAddress{3, 1, last + 1, 2}).values();
        for (int row = 3; row <= last; ++row) {
            const CellValue& level = levels.at(row - 2, 2);
            spreadsheet::FormatChange shade;
            // Level 1 has its own shade whether or not it has children; a deeper account is shaded
            // only if the next row is deeper still. Levels 1, 2, 3 in a row give the first shade,
            // the second shade and none.
            if (level.isNumber() && level.toNumber() == 1)
                shade.fillColor = spreadsheet::Color::fromThemeColor(9, 0.599993896298105);
            else if (level.isNumber() && levels.at(row - 1, 2).isNumber() &&
                     level.toNumber() < levels.at(row - 1, 2).toNumber())
                shade.fillColor = spreadsheet::Color::fromThemeColor(10, 0.799981688894314);
            else
                continue;
            chart.formatting().applyFormat({row, 1, row, ChartColumns}, shade);
        }
    });
    // The default copy starts at row 3, so row 2 is still the template's and these three headings
    // are set by hand.
    step(QStringLiteral("科目表表头"), [&] {
        chart.range(QStringLiteral("AA2")).setValue(QStringLiteral("科目说明（是否已使用）"));
        chart.range(QStringLiteral("AB2")).setValue(QStringLiteral("归属报表项目4（对应利润表04）"));
        chart.range(QStringLiteral("AC2")).setValue(QStringLiteral("科目说明2"));
    });
    step(QStringLiteral("隐藏列"), [&] {
        if (nonProfit_) {
            chart.structure().setColumnsHidden(23, 25, true);  // W:Y
            chart.structure().setColumnsHidden(27, 28, true);  // AA:AB
        } else {
            chart.structure().setColumnsHidden(27, 27, true);  // AA
        }
    });
    const checks::SheetRepairResult repaired = checks::repairChartSheet(chart, steps_);
    // Each cell the repair left alone is turned into a step that throws at once, purely to get it
    // into the failed list. Column 2, row 12 is reported as B12 with its reason.
    for (const checks::RepairSkip& skip : repaired.skipped)
        steps_.run(QStringLiteral("科目设置表 %1%2：%3")
                       .arg(spreadsheet::columnLetters(skip.column))
                       .arg(skip.row)
                       .arg(skip.reason),
                   [] { throw spreadsheet::SpreadsheetError(QStringLiteral("未改动")); });
}

void UpgradeRun::copyInfo() {
    Worksheet& from = old_.sheetNamed(workbook::InfoSheet.toString());
    Worksheet& to = new_.sheetNamed(workbook::InfoSheet.toString());
    // Only column C is carried over, so the labels beside it stay the template's. C100 is emptied
    // afterwards in the default scheme alone, since the shorter range never reaches it.
    const int last = defaultScheme() ? 152 : 70;
    to.range(RangeAddress{3, 3, last, 3}).setValues(from.range(RangeAddress{3, 3, last, 3}).values());
    if (defaultScheme())
        to.range(QStringLiteral("C100")).clearContents();
}

void UpgradeRun::copyFixedAssets() {
    Worksheet& from = old_.sheetNamed(workbook::FixedAssetSheet.toString());
    Worksheet& to = new_.sheetNamed(workbook::FixedAssetSheet.toString());
    const std::optional<int> oldTotal = fixedAssetTotalRow(from, true);
    const std::optional<int> newTotal = fixedAssetTotalRow(to, false);
    // Checked before protection is lifted or a row is moved, so a missing total row leaves the new
    // sheet as it was.
    if (!oldTotal || !newTotal)
        throw spreadsheet::SpreadsheetError(QStringLiteral("未找到“合计”行，固定资产未复制"));
    // Must stand before the first edit; it stays in scope until the method returns, covering all
    // the changes below.
    const ProtectionLift unlocked(to, password_);
    // Both branches bring the new total row level with the old one. With totals at 12 and 20, rows
    // 12 to 19 are deleted; with 25 and 20, five rows are inserted at row 16.
    if (*oldTotal < *newTotal) {
        // Only the template's empty asset rows just above its total row go.
        to.structure().deleteRows(*oldTotal, *newTotal - *oldTotal);
    } else if (*oldTotal > *newTotal) {
        const int count = *oldTotal - *newTotal;
        to.structure().insertRows(16, count);
        for (int column = 14; column <= 18; ++column) {
            // N:R of the inserted rows are filled from row 15. R1C1 notation lets one formula text
            // serve every row, as its relative references count from the cell it is put in.
            const QString formula = to.cell(15, column).formulaR1C1();
            if (to.cell(15, column).hasFormula())
                to.range(RangeAddress{16, column, 15 + count, column}).setFormulaR1C1(formula);
            else
                to.range(RangeAddress{16, column, 15 + count, column}).setValue(to.cell(15, column).value());
        }
    }
    // A:M and S:X are copied and N:R left out, so the sheet's own formulas there are not replaced
    // by old values. A total in row 4 means there are no assets.
    if (*oldTotal > 4) {
        const int lastAsset = *oldTotal - 1;
        to.range(RangeAddress{4, 1, lastAsset, 13})
            .setValues(from.range(RangeAddress{4, 1, lastAsset, 13}).values());
        to.range(RangeAddress{4, 19, lastAsset, 24})
            .setValues(from.range(RangeAddress{4, 19, lastAsset, 24}).values());
    }
    const CellValue reportDate = from.range(QStringLiteral("L2")).value();
    const double whole = std::nearbyint(reportDate.toNumber());  // halves to the even neighbour
    // The rounded value keeps its kind: a date is written back as a date, not as a bare serial
    // number. 45291.75 becomes 45292.
    to.range(QStringLiteral("L2"))
        .setValue(reportDate.isDate() ? CellValue::date(whole) : CellValue::number(whole));
}

void UpgradeRun::copyAuxItems() {
    Worksheet& from = old_.sheetNamed(workbook::AuxItemSheet.toString());
    Worksheet& to = new_.sheetNamed(workbook::AuxItemSheet.toString());
    // Cleared first so that a short old list leaves no template entries below it. If the old list
    // is empty, the table ends up blank.
    to.range(RangeAddress{3, 1, 50, 4}).clearContents();
    const int end = firstBlankRow(from, 1, 3);
    if (end > 3)
        to.range(RangeAddress{3, 1, end - 1, 4})
            .setValues(from.range(RangeAddress{3, 1, end - 1, 4}).values());
}

void UpgradeRun::copyAuxOpenings() {
    Worksheet* from = sheetOf(old_, workbook::AuxOpeningSheet);
    if (from == nullptr)
        return;
    // Both cells blank count as no openings, and the template's sheet is left untouched. The
    // caption comes after this test, so it is shown only when something is copied.
    if (from->range(QStringLiteral("A3")).value().isEmpty() &&
        from->range(QStringLiteral("G3")).value().isEmpty())
        return;
    caption(QStringLiteral("开始复制项目核算科目期初余额表数据到新文件"));
    Worksheet& to = new_.sheetNamed(workbook::AuxOpeningSheet.toString());
    const int last = lastFilledRow(*from, 1, 3);
    // The same stretching as for vouchers, but at row 18: last = 30 inserts five rows.
    if (last > 26)
        to.structure().insertRows(18, last - 25);
    to.range(RangeAddress{1, 1, last, 9}).setValues(from->range(RangeAddress{1, 1, last, 9}).values());
    lineEnd(6900);
}

void UpgradeRun::copyMemo() {
    Worksheet& from = old_.sheetNamed(workbook::MemoSheet.toString());
    // The template's memo goes first to free its name, as two sheets in a workbook cannot share
    // one. The old sheet is then copied whole, and renamed only if it arrived under another name.
    if (Worksheet* templateMemo = sheetOf(new_, workbook::MemoSheet))
        templateMemo->remove();
    Worksheet* copy = from.copy(*new_.sheet(new_.sheetCount()), spreadsheet::Placement::After);
    if (copy->name() != workbook::MemoSheet)
        copy->setName(workbook::MemoSheet.toString());
}

void UpgradeRun::copyExpenseAllocation() {
    Worksheet& from = old_.sheetNamed(workbook::ExpenseAllocationSheet.toString());
    Worksheet& to = new_.sheetNamed(workbook::ExpenseAllocationSheet.toString());
    to.range(RangeAddress{4, 1, 20, 18}).clearContents();
    // Column C decides where the data ends, and a blank C3 means there is none. The copied range
    // includes the row found: with end = 9, rows 4 to 9 are taken.
    const int end = firstBlankRow(from, 3, 3);
    if (end == 3)
        return;
    copyWhole(from.range(RangeAddress{4, 1, end, 18}), to, {4, 1});
}

void UpgradeRun::writeTitle() {
    Worksheet& vouchers = new_.sheetNamed(workbook::VoucherSheet.toString());
    // A cell can be selected only on the active sheet, so this comes before select(). It also
    // leaves the voucher sheet in front when the file is saved.
    vouchers.activate();
    vouchers.range(QStringLiteral("A1")).setValue(QStringLiteral(" 核算单位： ") + result_.unitName);
    vouchers.range(QStringLiteral("C1")).select();
}

}  // namespace

// Neither workbook is saved or closed here. The caller should look at the result's skipped list,
// because a failed step is reported there.
UpgradeCopyResult copyIntoUpgradedWorkbook(Workbook& oldWorkbook, Workbook& newWorkbook, UpgradeScheme scheme,
                                           const QString& fixedAssetPassword,
                                           const UpgradeProgress& progress) {
    return UpgradeRun(oldWorkbook, newWorkbook, scheme, fixedAssetPassword, progress).run();
}

}  // namespace migration
