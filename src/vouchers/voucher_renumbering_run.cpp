/*
 * Works out a plan for new voucher numbers and carries it out on two places that must agree: cells
 * of the voucher sheet and attachment folders on disk. The plan feeds both sides, as a list of
 * cell writes with their old values and as a list of resolved folder renames. Checks that can
 * refuse come first, then the renames, then the cells. That order lets a rename that fails be
 * undone by renames alone, before a cell has been touched.
 */
#include "vouchers/voucher_renumbering_run.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <variant>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "vouchers/column_cell_writes.h"
#include "vouchers/voucher_attachments.h"
#include "vouchers/voucher_renumbering.h"
#include "workbook/cell_readers.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

constexpr int kRunNumberColumn = workbook::columnNumber(workbook::VoucherColumn::VoucherNumber);

// A rename that is due: the source was found on disk, the target is built from the new number.
// Read backwards, the same pair undoes it.
struct ResolvedMove {
    QString from;
    QString to;
};

// A target that exists counts as a failed rename, so the caller undoes the moves before it instead
// of merging or overwriting.
bool renameWithoutReplacing(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        return false;
    return QDir().rename(from, to);
}

QString folderName(const QString& path) {
    return QFileInfo(path).fileName();
}

// The moves of the folders that exist, checked so that no move lands on a folder that stays: nothing when
// one would, with the message already shown.
std::optional<std::vector<ResolvedMove>> resolveFolderMoves(const QString& base, const RenumberingPlan& plan,
                                                            const QString& prefix) {
    // An empty list means that there is nothing to rename and the run goes on with the numbers;
    // only std::nullopt stops it.
    std::vector<ResolvedMove> moves;
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return moves;
    // Names are compared case-folded, so two that differ only in case count as one. Plain files
    // and hidden entries are listed too, since they block a rename just as a folder does.
    QSet<QString> taken;
    for (const QString& entry : QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        taken.insert(entry.toCaseFolded());
    for (const AttachmentFolderMove& move : plan.folderMoves) {
        const QString from = findAttachmentFolder(base, move.year, move.month, move.oldNumber, prefix);
        const QString to = attachmentFolderPath(base, move.year, move.month, move.newNumber, prefix);
        if (to.isEmpty())
            continue;
        // The moves are tested in the order in which they later run, each freeing its old name
        // first. With folders 1 and 2 and an offset of 1, the move 2 to 3 frees the name 2 for 1
        // to 2; in the opposite order 1 to 2 would be refused.
        if (!from.isEmpty())
            taken.remove(folderName(from).toCaseFolded());
        // A folder that stays under the new name would pass for this voucher's attachments.
        if (taken.contains(folderName(to).toCaseFolded())) {
            ui::MessageBox(
                from.isEmpty()
                    ? QStringLiteral("错误提示：附件扫描文件夹中已有“%1”，凭证 %2 "
                                     "改号后将与之对应。凭证号整理未做任何修改，"
                                     "请先移走该文件夹。")
                          .arg(folderName(to), move.oldNumber)
                    : QStringLiteral(
                          "错误提示：附件扫描文件夹中已有“%1”，凭证 %2 的附件文件夹“%3”无法改为此名。"
                          "凭证号整理未做任何修改。")
                          .arg(folderName(to), move.oldNumber, folderName(from)));
            return std::nullopt;
        }
        // A voucher without a folder needed the name check alone; there is nothing to rename.
        if (from.isEmpty())
            continue;
        // The new name is occupied from here on, so a later move to the same name is refused.
        taken.insert(folderName(to).toCaseFolded());
        moves.push_back({from, to});
    }
    return moves;
}

// Undoes the first done moves, latest first, because a later move may sit on the name an earlier
// one left. After 2 to 3 and 1 to 2, the folder 2 must go back to 1 before 3 can go back to 2.
void rollBack(const std::vector<ResolvedMove>& moves, std::size_t done, const FolderRename& rename) {
    for (std::size_t index = done; index-- > 0;)
        rename(moves[index].to, moves[index].from);
}

}  // namespace

RenumberingOutcome runVoucherRenumbering(spreadsheet::Workbook& workbook, int firstRow, int lastRow,
                                         int offset, const FolderRename& renameFolder) {
    // An empty function object tests false and selects the default. The rollback uses the same
    // function as the moves.
    const FolderRename rename = renameFolder ? renameFolder : FolderRename(renameWithoutReplacing);
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
    spreadsheet::Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
    const QString prefix =
        workbook::cellText(lanhe::readInfoCell(info, workbook::InfoSetting::VoucherWordPrefix)).trimmed();
    // Read in place: the numbers are planned, and the originals kept, before anything is written.
    const spreadsheet::CellBlockView block = workbook::viewSheetBlock(vouchers, kRunNumberColumn);

    auto planned = planVoucherRenumbering(block, {firstRow, lastRow, prefix, offset});
    if (const auto* refusal = std::get_if<QString>(&planned)) {
        ui::MessageBox(*refusal);
        return {};
    }
    const RenumberingPlan& plan = std::get<RenumberingPlan>(planned);
    // Both lists hold the same rows in the same order, so writing originals restores exactly the
    // cells that writes covers.
    std::vector<CellWrite> writes;
    std::vector<CellWrite> originals;
    for (const VoucherNumberChange& change : plan.changes) {
        writes.push_back({change.row, change.newValue});
        originals.push_back({change.row, block.at(change.row, kRunNumberColumn)});
    }
    // Tested before a folder moves: a locked cell ends the run while sheet and disk are still
    // untouched.
    if (const std::optional<int> locked = firstLockedRow(vouchers, kRunNumberColumn, writes)) {
        ui::MessageBox(lockedCellMessage(workbook::VoucherSheet.toString(), *locked, kRunNumberColumn));
        return {};
    }
    // A workbook without a path has no folder beside it. The base stays empty, no moves result,
    // and the numbers alone change.
    const QString base = workbook.path().isEmpty() ? QString() : attachmentBaseFolder(workbook.path());
    const std::optional<std::vector<ResolvedMove>> moves = resolveFolderMoves(base, plan, prefix);
    if (!moves)
        return {};
    for (std::size_t index = 0; index < moves->size(); ++index) {
        if (rename((*moves)[index].from, (*moves)[index].to))
            continue;
        // index equals the number of moves that succeeded, the failed one left out: a failure at
        // index 2 undoes moves 1 and 0.
        rollBack(*moves, index, rename);
        ui::MessageBox(
            QStringLiteral("错误提示：附件扫描文件夹“%1”无法改名为“%2”（可能正被其他程序使用）。已撤回"
                           "之前的改名，凭证号整理未做任何修改。")
                .arg(folderName((*moves)[index].from), folderName((*moves)[index].to)));
        return {};
    }
    try {
        writeColumnCells(vouchers, kRunNumberColumn, writes);
    } catch (const spreadsheet::SpreadsheetError&) {
        // The numbers and the folders go back together, so each folder still names its voucher.
        try {
            // A second failure is swallowed so that the folders still go back and the caller gets
            // the first error, which the throw below passes on.
            writeColumnCells(vouchers, kRunNumberColumn, originals);
        } catch (const spreadsheet::SpreadsheetError&) {
        }
        rollBack(*moves, moves->size(), rename);
        throw;
    }
    const QString closing = renumberingClosingMessage(plan);
    ui::MessageBox(closing);
    // Completeness is read off the closing message: a text other than the done message reports an
    // applied but partial run.
    return {true, closing == RenumberingDoneMessage, static_cast<int>(writes.size()),
            static_cast<int>(moves->size())};
}

}  // namespace vouchers
