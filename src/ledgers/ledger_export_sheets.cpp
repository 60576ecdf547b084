/*
 * Decides the format and sheet name of each exported account and lays out the index over the
 * ledgers. ExportLedgerFormats is filled once from the chart and then asked per account-list
 * entry; both sides meet on the code digits that codeDigitsFromCell gives. ledgerSheetNameFor sees
 * the sheets the workbook has at that moment, so a ledger's sheet must exist before the next name
 * is asked for, or two accounts could get the same one. writeLedgerIndexSheet works from the
 * ExportedLedger list alone, so it needs the final sheet names.
 */
#include "ledgers/ledger_export_sheets.h"

#include "ledgers/ledger_request.h"
#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/sheet_naming.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

#include <array>

namespace ledgers {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;

// The longest sheet name the spreadsheet accepts, in characters.
constexpr int SheetNameLimit = 31;
constexpr int IndexColumns = 4;

// A cell that holds nothing but blanks counts as empty, so it ends the chart like a missing code.
bool isFilled(const CellValue& value) {
    return !value.isEmpty() && !value.asText().trimmed().isEmpty();
}

// Puts the entry's code through the same conversion as the chart's code cells, so that lookups
// compare like with like. A code that cannot be converted gives an empty string.
QString entryDigits(QStringView accountEntry) {
    const auto digits = workbook::codeDigitsFromCell(CellValue::text(accountCodeOfEntry(accountEntry)));
    return digits ? *digits : QString();
}

// The name part of an entry: after the code and its blanks, without the quantity mark "≡".
QString entryName(QStringView accountEntry) {
    // The name is found by the code's length, which works only while the code is the unchanged
    // start of the entry: "1001          库存现金" loses 4 characters, then the blanks.
    const QString code = accountCodeOfEntry(accountEntry);
    QString rest = accountEntry.mid(code.size()).toString().trimmed();
    if (rest.startsWith(u'≡'))
        rest = rest.mid(1).trimmed();
    return rest;
}

// The order matters: cutting can leave an apostrophe or a blank at the end, so both are removed
// after the cut.
QString cleanSheetName(QString name) {
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    for (QChar& character : name) {
        // Replaced one for one, control characters included, so the length stays the same.
        if (forbidden.contains(character) || character.unicode() < 0x20)
            character = u'_';
    }
    name = name.left(SheetNameLimit);
    // The spreadsheet refuses a sheet name that begins or ends with an apostrophe, though it
    // allows one inside.
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    name = name.trimmed();
    // A name made up of nothing but apostrophes or blanks ends up empty, which no sheet can have.
    return name.isEmpty() ? QStringLiteral("明细账") : name;
}

void writeText(spreadsheet::Worksheet& sheet, int row, int column, const QString& text) {
    sheet.cell(row, column).setValue(CellValue::text(text));
}

}  // namespace

// Rows and columns of the view are used as sheet positions, so the view must start at A1.
ExportLedgerFormats::ExportLedgerFormats(const spreadsheet::CellBlockView& chart) {
    const int codeColumn = workbook::columnNumber(workbook::ChartColumn::Code);
    const int currencyColumn = workbook::columnNumber(workbook::ChartColumn::ForeignCurrency);
    const int quantityColumn = workbook::columnNumber(workbook::ChartColumn::QuantityFlag);
    for (int row = workbook::ChartFirstDataRow; row <= chart.rows(); ++row) {
        const CellValue& code = chart.at(row, codeColumn);
        // Accounts below a gap in the code column are not read, just as in chartAccountEntries;
        // the two must stop at the same row.
        if (!isFilled(code))
            break;
        const auto digits = workbook::codeDigitsFromCell(code);
        // A code that is no account code cannot be asked for by the list; the chart check reports it.
        if (!digits || formats_.contains(*digits))
            continue;
        LedgerFormat format = LedgerFormat::ThreeColumn;
        // The view may be narrower than the chart's full width, so the column count is tested
        // before the cell is read. The quantity flag is asked first and wins when the row has a
        // currency too.
        if (chart.columns() >= quantityColumn &&
            workbook::isYesFlag(chart.at(row, quantityColumn).asText().trimmed()))
            format = LedgerFormat::QuantityAmount;
        else if (chart.columns() >= currencyColumn && isFilled(chart.at(row, currencyColumn)))
            format = LedgerFormat::ForeignCurrency;
        formats_.insert(*digits, format);
    }
}

LedgerFormat ExportLedgerFormats::formatOf(QStringView accountEntry) const {
    return formats_.value(entryDigits(accountEntry), LedgerFormat::ThreeColumn);
}

QStringList chartAccountEntries(const spreadsheet::Workbook& workbook) {
    spreadsheet::Worksheet& chart = workbook.sheetNamed(workbook::ChartSheet.toString());
    const int lastRow = chart.lastUsedRow();
    QStringList entries;
    // Without this, a chart with headings alone would ask for a range that ends above its start.
    if (lastRow < workbook::ChartFirstDataRow)
        return entries;
    const int quantityColumn = workbook::columnNumber(workbook::ChartColumn::QuantityFlag);
    // One read fetches the whole block. Its rows count from 1 at the first data row, unlike in the
    // constructor above, while its columns match the sheet's because the range starts in column 1.
    const CellBlock rows =
        chart.range(RangeAddress{workbook::ChartFirstDataRow, 1, lastRow, quantityColumn}).values();
    for (int row = 1; row <= rows.rows(); ++row) {
        const CellValue& code = rows.at(row, workbook::columnNumber(workbook::ChartColumn::Code));
        if (!isFilled(code))
            break;
        const QString name = rows.at(row, workbook::columnNumber(workbook::ChartColumn::Name)).asText();
        // The code keeps the form it has in the cell; formatOf turns it into digits when the entry
        // comes back.
        entries << workbook::accountListEntry(
            code.asText().trimmed(), name,
            workbook::isYesFlag(rows.at(row, quantityColumn).asText().trimmed()));
    }
    return entries;
}

QString ledgerSheetNameFor(const spreadsheet::Workbook& workbook, QStringView accountEntry) {
    const QString code = accountCodeOfEntry(accountEntry);
    const QString name = entryName(accountEntry);
    // An account without a name gets its bare code, without a trailing blank.
    const QString wanted = cleanSheetName(name.isEmpty() ? code : code + u' ' + name);
    const auto taken = [&workbook](const QString& candidate) {
        return workbook.findSheet(candidate) != nullptr;
    };
    return taken(wanted) ? spreadsheet::copyName(wanted, taken) : wanted;
}

void writeLedgerIndexSheet(spreadsheet::Worksheet& sheet, const std::vector<ExportedLedger>& ledgers,
                           const QString& unitName, const QString& yearCaption) {
    spreadsheet::CellFormatting& formatting = sheet.formatting();
    const RangeAddress title{1, 1, 1, IndexColumns};
    formatting.merge(title);
    writeText(sheet, 1, 1, LedgerIndexSheet.toString());
    spreadsheet::FormatChange titleLook;
    titleLook.fontSize = 18;
    titleLook.bold = true;
    titleLook.horizontal = spreadsheet::HorizontalAlignment::Center;
    titleLook.vertical = spreadsheet::VerticalAlignment::Center;
    formatting.applyFormat(title, titleLook);
    sheet.structure().setRowHeight(1, 1, 30);

    writeText(sheet, 2, 1, QStringLiteral("核算单位：") + unitName);
    writeText(sheet, 2, IndexColumns, yearCaption);

    // The captions stand directly above the first ledger line: row 3 while the lines start in row
    // 4.
    const int headerRow = LedgerIndexFirstRow - 1;
    const std::array<const char*, IndexColumns> captions = {"序号", "科目编码", "科目名称", "账页格式"};
    for (int column = 1; column <= IndexColumns; ++column)
        writeText(sheet, headerRow, column,
                  QString::fromUtf8(captions[static_cast<std::size_t>(column - 1)]));

    // Two ledgers give 3 + 2 = 5. With no ledgers this is the header row itself, so the borders
    // and print area below still get a valid range, while the write of the lines has to be
    // skipped.
    const int lastRow = headerRow + static_cast<int>(ledgers.size());
    CellBlock lines(static_cast<int>(ledgers.size()), IndexColumns);
    for (std::size_t i = 0; i < ledgers.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        lines.at(row, 1) = CellValue::number(row);
        // Written as text, so that the code is not stored as a number.
        lines.at(row, LedgerIndexCodeColumn) = CellValue::text(accountCodeOfEntry(ledgers[i].accountEntry));
        lines.at(row, LedgerIndexNameColumn) = CellValue::text(entryName(ledgers[i].accountEntry));
        lines.at(row, IndexColumns) = CellValue::text(ledgerFormatWord(ledgers[i].format).toString());
    }
    if (!ledgers.empty())
        sheet.range(RangeAddress{LedgerIndexFirstRow, 1, lastRow, IndexColumns}).setValues(lines);

    spreadsheet::SheetObjects& objects = sheet.objects();
    for (std::size_t i = 0; i < ledgers.size(); ++i) {
        const int row = LedgerIndexFirstRow + static_cast<int>(i);
        // One link spans the code and name cells of the line. The target has the form '1001
        // 库存现金'!A1; the quotes are needed because such names contain a blank.
        objects.addHyperlink(RangeAddress{row, LedgerIndexCodeColumn, row, LedgerIndexNameColumn}, {},
                             spreadsheet::quotedSheetName(ledgers[i].sheetName) + QStringLiteral("!A1"),
                             ledgers[i].sheetName);
    }

    spreadsheet::FormatChange table;
    const spreadsheet::Border thin{spreadsheet::BorderWeight::Thin, std::nullopt};
    table.borders = {thin, thin, thin, thin};
    table.vertical = spreadsheet::VerticalAlignment::Center;
    formatting.applyFormat(RangeAddress{headerRow, 1, lastRow, IndexColumns}, table);
    spreadsheet::FormatChange header;
    header.bold = true;
    header.horizontal = spreadsheet::HorizontalAlignment::Center;
    formatting.applyFormat(RangeAddress{headerRow, 1, headerRow, IndexColumns}, header);

    spreadsheet::SheetStructure& structure = sheet.structure();
    structure.setColumnWidth(1, 1, 6);
    structure.setColumnWidth(2, 2, 18);
    structure.setColumnWidth(3, 3, 36);
    structure.setColumnWidth(4, 4, 12);
    spreadsheet::SheetPageSetup& page = sheet.pageSetup();
    page.setPrintArea(RangeAddress{1, 1, lastRow, IndexColumns});
    // The caption row is repeated on each printed page, so a long index stays readable.
    page.setTitleRows({headerRow, headerRow});
}

}  // namespace ledgers
