#include "balances/report_sheet_layout.h"

#include "balances/balance_report_layout.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/worksheet.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace balances {
namespace {

using spreadsheet::RangeAddress;

// The spreadsheet's outline holds seven levels.
constexpr int kMaxOutlineLevel = 7;
constexpr int kFirstLevelKeyLength = 5;

spreadsheet::FormatChange levelFill(int theme) {
    spreadsheet::FormatChange change;
    change.fillPattern = QStringLiteral("solid");
    change.fillColor = spreadsheet::Color::fromThemeColor(theme, LevelFillTint);
    return change;
}

}  // namespace

QString unitHeading(const QString& unitName) {
    return QStringLiteral("核算单位： ") + unitName;
}

QString yearToDateHeading(const lanhe::ReportPeriod& period) {
    return QStringLiteral("期间： %1年1月 — %1年%2月").arg(period.reportYear).arg(period.reportEndMonth);
}

QString monthHeading(const lanhe::ReportPeriod& period) {
    return QStringLiteral("期间： %1 年%2 月 -%1 年%2 月").arg(period.reportYear).arg(period.reportEndMonth);
}

void blankZeroAmounts(spreadsheet::CellBlock& table, int accountRows, int firstAmountColumn) {
    for (int row = 1; row <= std::min(accountRows, table.rows()); ++row) {
        for (int column = firstAmountColumn; column <= table.columns(); ++column) {
            spreadsheet::CellValue& cell = table.at(row, column);
            if (cell.isNumber() && cell.toNumber() == 0)
                cell = spreadsheet::CellValue();
        }
    }
}

QStringList keysOfColumnA(const spreadsheet::CellBlock& table) {
    QStringList keys;
    keys.reserve(table.rows());
    for (int row = 1; row <= table.rows(); ++row) {
        const spreadsheet::CellValue& cell = table.at(row, 1);
        keys.append(cell.isText() ? cell.toText() : QString());
    }
    return keys;
}

void copyFormatRowDown(spreadsheet::Worksheet& sheet, int formatRow, int firstRow, int lastRow,
                       int lastColumn) {
    if (lastRow < firstRow)
        return;
    spreadsheet::CellFormatting& formatting = sheet.formatting();
    formatting.pasteSpecial(sheet.range(RangeAddress{formatRow, 1, formatRow, lastColumn}), {firstRow, 1},
                            spreadsheet::PasteKind::Formats);
    // Each paste doubles the formatted block, so a long table takes a handful of pastes, not one per row.
    int formatted = 1;
    while (firstRow + formatted <= lastRow) {
        const int count = std::min(formatted, lastRow - (firstRow + formatted) + 1);
        formatting.pasteSpecial(sheet.range(RangeAddress{firstRow, 1, firstRow + count - 1, lastColumn}),
                                {firstRow + formatted, 1}, spreadsheet::PasteKind::Formats);
        formatted += count;
    }
}

void shadeLevels(spreadsheet::Worksheet& sheet, const QStringList& keys, int lastColumn, ParentFill parents) {
    const auto fillOf = [&keys, parents](qsizetype index) -> std::optional<int> {
        if (keys[index].size() == kFirstLevelKeyLength)
            return FirstLevelFillTheme;
        if (parents == ParentFill::Shaded && index + 1 < keys.size() &&
            keys[index].size() < keys[index + 1].size())
            return ParentFillTheme;
        return std::nullopt;
    };
    // Neighbouring rows of the same fill take one format call.
    qsizetype index = 0;
    while (index < keys.size()) {
        const std::optional<int> fill = fillOf(index);
        qsizetype end = index + 1;
        while (end < keys.size() && fillOf(end) == fill)
            ++end;
        if (fill) {
            const int firstRow = ReportFirstDataRow + static_cast<int>(index);
            const int lastRow = ReportFirstDataRow + static_cast<int>(end) - 1;
            sheet.formatting().applyFormat(RangeAddress{firstRow, 1, lastRow, lastColumn}, levelFill(*fill));
        }
        index = end;
    }
}

void groupLevels(spreadsheet::Worksheet& sheet, const QStringList& keys) {
    spreadsheet::SheetStructure& structure = sheet.structure();
    structure.setSummaryRowsAbove(true);
    std::vector<int> levels(static_cast<std::size_t>(keys.size()), 0);
    for (qsizetype parent = 0; parent + 1 < keys.size(); ++parent) {
        if (keys[parent + 1].isEmpty())
            break;
        const qsizetype parentLength = keys[parent].size();
        if (keys[parent + 1].size() <= parentLength)
            continue;
        qsizetype last = parent + 1;
        while (last + 1 < keys.size() && keys[last + 1].size() > parentLength)
            ++last;
        // Deliberately skipped past the seventh level: those rows stay grouped under their nearest shown
        // parent.
        if (levels[static_cast<std::size_t>(parent + 1)] >= kMaxOutlineLevel)
            continue;
        structure.groupRows(ReportFirstDataRow + static_cast<int>(parent + 1),
                            ReportFirstDataRow + static_cast<int>(last));
        for (qsizetype row = parent + 1; row <= last; ++row)
            ++levels[static_cast<std::size_t>(row)];
    }
}

void setReportRowHeights(spreadsheet::Worksheet& sheet, int lastRow) {
    sheet.structure().setRowHeight(ReportHeaderFirstRow, lastRow, ReportRowHeight);
}

void setReportPrintArea(spreadsheet::Worksheet& sheet, int lastRow, int lastColumn) {
    sheet.pageSetup().setPrintArea(RangeAddress{1, 1, lastRow, lastColumn});
}

void clearWaitingNote(spreadsheet::Worksheet& sheet) {
    const spreadsheet::Range note = sheet.cell(WaitingNoteRow, WaitingNoteColumn);
    const spreadsheet::CellValue value = note.value();
    if (value.isText() && value.toText() == WaitingNote)
        note.clearContents();
}

}  // namespace balances
