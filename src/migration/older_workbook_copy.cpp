/*
 * Copies an account set from one open workbook into another in two ways: vouchers, chart and
 * information cells are written as values into sheets the target already has, while the
 * fixed-asset and auxiliary-item sheets are replaced whole. The checks and the voucher block come
 * first, and a failure there shows a message and returns false. The later blocks run through one
 * GuardedSteps, whose failures are named in the closing message, so true can also mean that some
 * parts did not come over.
 */
#include "migration/older_workbook_copy.h"

#include <algorithm>

#include "checks/repair_steps.h"
#include "migration/upgrade_sheet_copy.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace migration {
namespace {

using spreadsheet::RangeAddress;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

constexpr int VoucherColumns = workbook::columnNumber(workbook::VoucherColumn::AttachmentPicture);  // A:R
constexpr int ChartColumns = workbook::ChartLastColumn;  // A:AC: report lines stay with their accounts

// Uses one address for both sheets, so it fits only areas laid out alike in the two workbooks.
void copyValues(Worksheet& from, Worksheet& to, const RangeAddress& area) {
    to.range(area).setValues(from.range(area).values());
}

// Puts a copy of the source's sheet in place of the target's sheet of the same name, visible, before the
// target's active sheet. The target's own sheet goes only once the copy is in.
Worksheet& replaceSheet(Worksheet& source, Workbook& target) {
    Worksheet* anchor = target.activeSheet() ? target.activeSheet() : target.sheet(1);
    Worksheet* copy = source.copy(*anchor, spreadsheet::Placement::Before);
    if (copy->visibility() != spreadsheet::SheetVisibility::Visible)
        copy->setVisibility(spreadsheet::SheetVisibility::Visible);
    // When the target had no sheet of this name, the search can find the copy itself, which must
    // not be removed.
    if (Worksheet* own = target.findSheet(source.name()); own != nullptr && own != copy)
        own->remove();
    // Sheet names are unique in a workbook, so the copy can take the name only after the target's
    // own sheet is gone.
    if (copy->name() != source.name())
        copy->setName(source.name());
    copy->activate();
    return *copy;
}

}  // namespace

QList<Workbook*> copySourceCandidates(const spreadsheet::Application& application, const Workbook* target) {
    QList<Workbook*> candidates;
    for (int index = 1; index <= application.workbookCount(); ++index)
        if (Workbook* each = application.workbook(index); each != target)
            candidates << each;
    return candidates;
}

// With the target open first and B second, B is offered; with B first and the target second, the
// fallback finds B as well.
Workbook* defaultCopySource(const spreadsheet::Application& application, const Workbook* target) {
    if (application.workbookCount() >= 2 && application.workbook(2) != target)
        return application.workbook(2);
    const QList<Workbook*> candidates = copySourceCandidates(application, target);
    return candidates.isEmpty() ? nullptr : candidates.front();
}

bool copyFromOlderWorkbook(spreadsheet::Application& application, Workbook* source, Workbook& target,
                           const QString& fixedAssetPassword) {
    if (source == nullptr || !source->isOpen()) {
        ui::MessageBox(CopySourceClosedMessage);
        return false;
    }
    if (source == &target) {
        ui::MessageBox(CopySourceIsTargetMessage);
        return false;
    }
    // Declared outside the inner block because the closing message, shown after the quiet guard
    // has ended, still needs the failures.
    checks::GuardedSteps steps;
    {
        const lanhe::QuietSpreadsheet quiet(application);
        Worksheet* fromVouchers = source->findSheet(workbook::VoucherSheet.toString());
        if (fromVouchers == nullptr) {
            ui::MessageBox(CopySourceLacksVouchersMessage);
            return false;
        }
        Worksheet* toVouchers = target.findSheet(workbook::VoucherSheet.toString());
        if (toVouchers == nullptr || !toVouchers->range(QStringLiteral("A3")).text().isEmpty()) {
            ui::MessageBox(CopyTargetHasVouchersMessage);
            return false;
        }
        // The row after the last voucher: vouchers in rows 3 to 102 give 103, and 3 means there
        // are none to copy.
        const int end = firstBlankRow(*fromVouchers, 1, 3);
        if (end > 3) {
            // Vouchers do not go through steps: an error here ends the copy before any other sheet
            // is touched.
            try {
                // The table grows before the values are written. With end 103 and 20 data rows, 84
                // rows are inserted at row 5, making 104.
                if (const auto table = toVouchers->objects().listObjectAt({10, 5});
                    table && table->dataRowCount() < end)
                    toVouchers->structure().insertRows(5, end - table->dataRowCount() + 1);
                copyValues(*fromVouchers, *toVouchers, {3, 1, end - 1, VoucherColumns});
            } catch (const spreadsheet::SpreadsheetError& error) {
                ui::MessageBox(error.message());
                return false;
            }
        }

        const QString chartName = workbook::ChartSheet.toString();
        Worksheet* fromChart = source->findSheet(chartName);
        Worksheet* toChart = target.findSheet(chartName);
        // A sheet missing on either side skips its block and is not reported as a failure.
        if (fromChart != nullptr && toChart != nullptr)
            steps.run(chartName, [&] {
                // The longer chart decides: target rows below the source's last account are emptied.
                const int chartEnd = std::max(firstBlankRow(*fromChart, 1, 3), firstBlankRow(*toChart, 1, 3));
                if (chartEnd > 3)
                    copyValues(*fromChart, *toChart, {3, 1, chartEnd - 1, ChartColumns});
            });
        const QString infoName = workbook::InfoSheet.toString();
        Worksheet* fromInfo = source->findSheet(infoName);
        Worksheet* toInfo = target.findSheet(infoName);
        // Only C3:C70 is written; the other columns of the target's sheet keep their content.
        if (fromInfo != nullptr && toInfo != nullptr)
            steps.run(infoName, [&] { copyValues(*fromInfo, *toInfo, {3, 3, 70, 3}); });
        if (Worksheet* assets = source->findSheet(workbook::FixedAssetSheet.toString()))
            steps.run(assets->name(), [&] {
                Worksheet& copy = replaceSheet(*assets, target);
                {
                    const ProtectionLift unlocked(copy, fixedAssetPassword);
                    // Seen from A2, R[1]C[2] is C3 of the named sheet.
                    copy.range(QStringLiteral("A2"))
                        .setFormulaR1C1(QStringLiteral("=\"  单位名称： \"&账套基础信息表!R[1]C[2]"));
                }
                // Tested once the lift is over, so the sheet's lasting state counts; a copy that
                // arrives unprotected ends up protected too.
                if (!copy.protection().isProtected())
                    copy.protection().protect(fixedAssetPassword);
            });
        if (Worksheet* items = source->findSheet(workbook::AuxItemSheet.toString()))
            steps.run(items->name(), [&] { replaceSheet(*items, target); });
    }
    QString message = CopyDoneMessage;
    if (!steps.failed().isEmpty())
        message += QStringLiteral("\n\n以下内容未能复制，请核对：\n") + steps.failed().join(u'\n');
    ui::MessageBox(message);
    return true;
}

}  // namespace migration
