/*
 * Repairs the voucher sheet in place, from finding broken references to cleaning typed values, and
 * tells the user what was changed and what was left. Each stage that edits the sheet goes through
 * GuardedSteps under its own title, while two lists gather the finished work and the skipped cells
 * for the messages at the end. The order matters: the header is settled first, surplus rows go
 * before the table is laid out, and the sheet is measured again before the marker column and the
 * clean-up use the row limits held in the binding.
 */
#include "checks/voucher_format_repair.h"

#include <QDate>

#include "checks/chart_data_check.h"
#include "checks/repair_steps.h"
#include "checks/voucher_format_plan.h"
#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_editing.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_values.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_extent.h"

namespace checks {
namespace {

using spreadsheet::CellValue;
using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;

constexpr std::uint32_t LineRgb = 0x00B0F0;    // RGB(0, 176, 240): title fill and lines
constexpr std::uint32_t HeaderRgb = 0x92D050;  // RGB(146, 208, 80)
// Rows far below the data are removed separately only when the last used row lies beyond this one.
constexpr int FarRowsFrom = 2000;
// Both deletions use this margin: the far one starts after it, the near one ends with it.
constexpr int NearRowsBelow = 10;
// Thousands separators and two decimals; the ending "_ " leaves a gap as wide as a blank at the
// right edge.
const QString AmountFormat = QStringLiteral("#,##0.00_ ");
const RangeAddress WholeSheet{1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns};

// A workbook without the info sheet counts as unprotected. Reading the flag can throw, which the
// caller handles.
bool sheetProtected(spreadsheet::Workbook& workbook) {
    Worksheet* info = workbook.findSheet(workbook::InfoSheet.toString());
    return info != nullptr && workbook::infoFlagFromCell(
                                  lanhe::readInfoCell(*info, workbook::InfoSetting::VoucherSheetProtected));
}

// No colour means that the fill is explicitly removed, by setting the pattern "none".
FormatChange fill(std::optional<Color> colour) {
    FormatChange change;
    change.fillPattern = colour ? QStringLiteral("solid") : QStringLiteral("none");
    change.fillColor = colour;
    return change;
}

// Sets every border of the change, to a thin line in the given colour or, without one, to the
// default border that layOut uses for clearing.
FormatChange lines(std::optional<std::uint32_t> rgb) {
    FormatChange change;
    for (auto& border : change.borders)
        border = rgb ? spreadsheet::Border{spreadsheet::BorderWeight::Thin, Color::fromRgb(*rgb)}
                     : spreadsheet::Border{};
    return change;
}

// Every cell whose formula or value holds "#REF!", in search order.
std::vector<RepairSkip> brokenReferences(Worksheet& sheet) {
    std::vector<RepairSkip> found;
    const RangeAddress used = sheet.usedRange().address();
    spreadsheet::FindOptions options;
    options.pattern = QStringLiteral("#REF!");
    std::optional<spreadsheet::CellAddress> first;
    while (const auto hit = sheet.editing().find(used, options)) {
        // The search wraps round to the top, so meeting the first hit again means that all have
        // been seen. Without this test the loop would not end; a single hit is found twice and
        // listed once.
        if (first && *hit == *first)
            break;
        if (!first)
            first = hit;
        found.push_back({hit->row, hit->column, QStringLiteral("含有“#REF!”（引用已失效），未改动")});
        options.after = hit;
    }
    return found;
}

void deleteRowsAsked(Worksheet& sheet, int last, int usedLast, GuardedSteps& steps, QStringList& done,
                     std::vector<RepairSkip>& skipped, const DeleteFilledRowsQuestion& deleteFilledRows) {
    // Five rows below the last dated one stay, matching the table end last + 5 that layOut
    // receives. With last 100 and usedLast 120, rows 106 to 130 are up for deletion.
    const int from = last + 6;
    const int to = usedLast + NearRowsBelow;
    // With last at 2 there is no dated line to measure from, so nothing is deleted.
    if (last <= 2 || to < from)
        return;
    // Every column counts, not only the table's: a note beside the vouchers is data too.
    std::vector<int> filled;
    // When the last used row lies above `from` there is nothing to read, and the range would be
    // upside down.
    if (usedLast >= from) {
        const int width = std::max(sheet.usedRange().lastColumn(), VoucherTableLastColumn);
        filled = rowsHoldingData(sheet.range(RangeAddress{from, 1, usedLast, width}).values(), 1);
        // The block starts at sheet row `from`, so its row 1 becomes 106 when `from` is 106. The
        // question and the skipped list need sheet rows.
        for (int& row : filled)
            row += from - 1;
    }
    // Rows that are empty apart from the marker column are deleted without asking.
    if (!filled.empty()) {
        const QString question =
            QStringLiteral(
                "凭证表第 %1 行（最后一行凭证）以下，第 %2 行至第 %3 行中仍有 %4 行数据，但A列没有日期。"
                "\r\n\r\n是否删除第 %5 行至第 %6 行？选择“否”将保留这些行，请核对后手动处理。")
                .arg(last)
                .arg(filled.front())
                .arg(filled.back())
                .arg(filled.size())
                .arg(from)
                .arg(to);
        // Having no question to call counts as a refusal, only with another reason in the report.
        // Either way the whole stretch stays, including the empty rows within it.
        if (!deleteFilledRows || !deleteFilledRows(question)) {
            const QString reason = deleteFilledRows
                                       ? QStringLiteral("在最后一行凭证之下仍有数据，按您的选择保留")
                                       : QStringLiteral("在最后一行凭证之下仍有数据，未删除");
            for (int row : filled)
                skipped.push_back({row, 1, reason});
            return;
        }
    }
    // The deletion is reported only when the step returns true. The count of filled rows is 0 when
    // no question was needed.
    if (steps.run(QStringLiteral("删除多余行"), [&] { sheet.structure().deleteRows(from, to - from + 1); }))
        done << QStringLiteral("删除第 %1 行至第 %2 行（其中 %3 行有数据）。")
                    .arg(from)
                    .arg(to)
                    .arg(filled.size());
}

// Expects the header in row 2. tableLast is at least 7, because the last dated row is never
// reported below 2, so B5, where the table is looked up, stays inside the resized table.
void layOut(Worksheet& sheet, int tableLast, GuardedSteps& steps) {
    steps.run(QStringLiteral("调整表格区域"), [&] {
        // Without a table at B5 the resize is left out, and the colours and lines are still
        // applied.
        if (const auto table = sheet.objects().listObjectAt({5, 2}))
            sheet.objects().resizeListObject(table->name, {2, 1, tableLast, VoucherTableLastColumn});
    });
    auto& formatting = sheet.formatting();
    steps.run(QStringLiteral("清除边框"), [&] { formatting.applyFormat(WholeSheet, lines(std::nullopt)); });
    steps.run(QStringLiteral("底色"), [&] {
        // The fill for the whole sheet has to come first: the table body, title and header fills
        // that follow lie on top of it and would otherwise be overwritten.
        formatting.applyFormat(WholeSheet, fill(Color::fromThemeColor(1)));
        formatting.applyFormat({3, 1, tableLast, VoucherTableLastColumn}, fill(std::nullopt));
        formatting.applyFormat({1, 1, 1, VoucherTableLastColumn}, fill(Color::fromRgb(LineRgb)));
        formatting.applyFormat({2, 1, 2, VoucherTableLastColumn}, fill(Color::fromRgb(HeaderRgb)));
    });
    steps.run(QStringLiteral("边框"), [&] {
        // Lines begin at the header, so title row 1 stays without them after the clearing above.
        formatting.applyFormat({2, 1, tableLast, VoucherTableLastColumn}, lines(LineRgb));
    });
}

// U3 holds 1 and U4 down to the last used row the marker formula; below it, to 15 rows past the last dated
// row, U is empty. Only cells that differ are written.
void rebuildMarker(Worksheet& sheet, int usedRows, int lastDated, GuardedSteps& steps) {
    steps.run(QStringLiteral("格式标识列"), [&] {
        const spreadsheet::Range u3 = sheet.cell(3, MarkerColumn);
        // U3 is the start value for the whole chain of signs. A formula there is replaced even if
        // it shows 1.
        if (u3.hasFormula() || !(u3.value().isNumber() && u3.value().toNumber() == 1))
            u3.setValue(1);
        // At least row 4 gets the formula, even on a sheet with no more than one voucher line.
        const int formulaLast = std::max(usedRows, 4);
        for (int row = 4; row <= formulaLast; ++row) {
            const spreadsheet::Range cell = sheet.cell(row, MarkerColumn);
            if (cell.hasFormula() && cell.formula() == markerFormula(row))
                continue;
            // From the first cell that differs, one write fills the rest of the column and the
            // loop ends. It counts on the spreadsheet shifting relative references: if row 7 is
            // the first mismatch, U7 compares rows 7 and 6, and U8 compares 8 and 7.
            sheet.range(RangeAddress{row, MarkerColumn, formulaLast, MarkerColumn})
                .setFormula(markerFormula(row));
            break;
        }
        // With a last dated row of 100 and formulas down to row 102, U103 to U115 are emptied. If
        // the formulas already reach that far, nothing is cleared.
        const int clearLast = lastDated + 15;
        if (clearLast > formulaLast)
            sheet.range(RangeAddress{formulaLast + 1, MarkerColumn, clearLast, MarkerColumn}).clearContents();
    });
}

void cleanUp(Worksheet& sheet, int lastDated, GuardedSteps& steps, QStringList& done,
             std::vector<RepairSkip>& skipped) {
    steps.run(QStringLiteral("清理日期和金额"), [&] {
        // Reads at least to row 3, the first voucher line. The block starts at A1, so planned rows
        // and columns are sheet positions, and its 17 columns end at Q, the last one the clean-up
        // looks at.
        const int last = std::max(lastDated, 3);
        std::vector<CellChange> changes =
            voucherCleanupChanges(sheet.range(RangeAddress{1, 1, last, 17}).values(), last, skipped);
        // The plan was made from values and cannot tell a formula from typed text, so formula
        // cells must be taken out before writing. The count reported below is taken after this.
        changes = leavingFormulas(sheet, std::move(changes), skipped);
        writeChanges(sheet, changes);
        if (!changes.empty())
            done << QStringLiteral("整理 %1 个以文本录入的日期、金额或项目。").arg(changes.size());
    });
    steps.run(QStringLiteral("数字格式"), [&] {
        const auto columns = [](int first, int last) {
            return RangeAddress{1, first, spreadsheet::kMaxRows, last};
        };
        sheet.range(columns(6, 9)).setNumberFormat(AmountFormat);
        sheet.range(columns(12, 12)).setNumberFormat(AmountFormat);
        sheet.range(columns(10, 11)).setNumberFormat(QuantityNumberFormat);
    });
}

}  // namespace

VoucherSheetRepair repairVoucherSheet(Worksheet& sheet, lanhe::BindingState& binding, GuardedSteps& steps,
                                      const DeleteFilledRowsQuestion& deleteFilledRows) {
    VoucherSheetRepair repair;
    QStringList& done = repair.done;
    std::vector<RepairSkip>& skipped = repair.skipped;
    // This assignment replaces the list, so it must run before the steps that append to it.
    steps.run(QStringLiteral("查找失效引用"), [&] { skipped = brokenReferences(sheet); });

    // Both header tests use this one reading, taken before any header text is restored.
    const spreadsheet::CellBlock topRows =
        sheet.range(RangeAddress{1, 1, 3, VoucherTableLastColumn}).values();
    if (voucherHeaderLost(topRows))
        steps.run(QStringLiteral("恢复标题行"), [&] {
            writeChanges(sheet, voucherHeaderChanges(topRows));
            done << QStringLiteral("恢复第2行的标题。");
        });
    // Every later step counts rows from a header in row 2, so the run stops here, before rows are
    // deleted or formats changed, and leaves the caller to tell the user.
    if (voucherHeaderMovedDown(topRows)) {
        repair.headerMovedDown = true;
        return repair;
    }

    steps.run(QStringLiteral("激活工作表"), [&] { sheet.activate(); });
    const int usedLast = std::max(sheet.lastUsedRow(), 2);
    // The used range can reach beyond the last row with a value, and the gap between the two is
    // what the far deletion removes.
    const int sheetLast = sheet.usedRange().lastRow();
    // Formats stretched far below the data: the rows past the last value hold nothing to lose.
    if (usedLast > FarRowsFrom && sheetLast > usedLast + NearRowsBelow)
        steps.run(QStringLiteral("删除远端空行"), [&] {
            // With usedLast 2500 and sheetLast 10000 this deletes 7490 rows starting at 2511. All
            // of them lie below usedLast, which therefore stays valid for the steps after it.
            sheet.structure().deleteRows(usedLast + NearRowsBelow + 1, sheetLast - usedLast - NearRowsBelow);
        });
    // Column A is read down to row 3 at least, so an empty sheet still gives a block that covers
    // the first voucher line.
    const int last = lastRowWithDateCell(sheet.range(RangeAddress{1, 1, std::max(usedLast, 3), 1}).values());
    deleteRowsAsked(sheet, last, usedLast, steps, done, skipped, deleteFilledRows);
    layOut(sheet, last + 5, steps);

    // The extent as binding measures it; when the sheet cannot be measured the binding keeps its values.
    steps.run(QStringLiteral("重新测量凭证表"), [&] {
        const auto extent = lanhe::measureVoucherSheet(sheet, QDate::currentDate());
        if (const auto* measured = std::get_if<lanhe::VoucherExtent>(&extent))
            lanhe::assignVoucherExtent(binding, *measured);
    });
    // From here the limits come from the binding, not from the local `last`, so the measuring step
    // has to run first.
    rebuildMarker(sheet, binding.voucherUsedRows, binding.lastDatedRow, steps);
    cleanUp(sheet, binding.lastDatedRow, steps, done, skipped);
    // The total covers broken references, rows kept on request and cells the clean-up left alone.
    if (!skipped.empty())
        done << QStringLiteral("%1 处未改动。").arg(skipped.size());
    return repair;
}

QString voucherHeaderMovedMessage() {
    return QStringLiteral(
        "错误提示：请检查是否在标题行之前插入了行，如有请恢复原状。\r\n\r\n"
        "凭证表中标题行的正确位置应该是第二行，请检查当前标题行是否因为插入行移到了第三行，请处理后"
        "重新执行数据检查功能。（标题行及之前位置禁止插入或删除行）");
}

void runVoucherFormatRepair(lanhe::Session& session, const CheckWindowHooks& hooks) {
    // Declared outside the block so that the closing message can be shown after the operation
    // frame has ended.
    QString closing = CheckEndedMessage;
    {
        lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        try {
            // A protected sheet ends the run before anything is touched. The try block covers only
            // this check, so errors from the repair itself are not swallowed here.
            if (sheetProtected(frame.workbook())) {
                ui::MessageBox(VoucherSheetProtectedMessage);
                return;
            }
        } catch (const spreadsheet::SpreadsheetError&) {
            // An info sheet that cannot be read counts as an unprotected voucher sheet.
        }
        if (hooks.placeNearCorner)
            hooks.placeNearCorner();
        repairSheetInFrame(
            frame, workbook::VoucherSheet.toString(), VoucherSheetMissingMessage, [&](Worksheet& vouchers) {
                GuardedSteps steps;
                const VoucherSheetRepair repair =
                    repairVoucherSheet(vouchers, session.binding, steps, [](const QString& question) {
                        // No is the preset answer, and only an explicit Yes deletes rows that hold
                        // data.
                        return ui::MessageBox(question, ui::Buttons::YesNo, SoftFindingTitle,
                                              ui::Answer::No) == ui::Answer::Yes;
                    });
                tellSkipped(vouchers.name(),
                            QStringLiteral("凭证表 格式修复：以下内容未改动，请核对后手动处理："),
                            repair.skipped);
                // After a shifted header the closing text stays the plain ending message, since
                // there is no full run to sum up.
                if (repair.headerMovedDown)
                    ui::MessageBox(voucherHeaderMovedMessage());
                else
                    closing = closingSummary(CheckEndedMessage, repair.done, steps);
            });
        // When the frame does not finish properly, the closing message is left out.
        if (!frame.finish())
            return;
    }
    // While a chain of checks is running, the closing box is held back so that the chain does not
    // wait for a click.
    if (!session.checkBatchMode.chainRunning)
        ui::MessageBox(closing);
}

}  // namespace checks
