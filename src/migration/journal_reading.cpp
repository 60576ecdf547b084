/*
 * Reads an exported journal into voucher lines. recognizeJournalColumns locates the columns by
 * their titles, then readJournal goes down the rows once, carrying date, number and summary over
 * blank cells. Trouble with the sheet's layout goes into messages and may set stopped, while a row
 * that cannot be used goes into problems and is left out. Nothing is written here; the caller
 * decides what to do with the result.
 */
#include "migration/journal_reading.h"

#include <algorithm>

#include "migration/import_cells.h"
#include "migration/import_header.h"
#include "migration/import_messages.h"
#include "platform/spreadsheet/dates.h"
#include "workbook/cell_readers.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"

namespace migration {
namespace {

using spreadsheet::CellBlockView;
using spreadsheet::CellValue;

// The rightmost column of the header row whose text is one of the names; 0 for none.
int rightmostColumn(const CellBlockView& source, int row, std::initializer_list<const char16_t*> names) {
    // The order of the names carries no weight: a match in column 7 beats one in column 4
    // whichever name it has. Preferring one name over another therefore takes a second call, as
    // for the summary.
    int found = 0;
    for (int column = 1; column <= std::min(source.columns(), ExportColumnCount); ++column)
        for (const char16_t* name : names)
            if (headerText(source, row, column) == QString::fromUtf16(name))
                found = column;
    return found;
}

QString sourceSheet() {
    return workbook::JournalImportSheet.toString();
}

// Looks at the whole block width, not just the recognised columns, so a row with text only in an
// unused column is not skipped and is reported for its missing code.
bool rowIsEmpty(const CellBlockView& source, int row) {
    for (int column = 1; column <= source.columns(); ++column)
        if (!plainText(source.at(row, column)).isEmpty())
            return false;
    return true;
}

// A year, month or day cell: a whole number of at most four digits.
std::optional<int> datePart(const CellValue& cell) {
    // Rounding leaves whole numbers unchanged, so 3.5 is refused, as is a cell without a value.
    // The size is limited before the cast to int. Whether the number suits a month or day is not
    // judged: 13 passes, and the QDate built from it is invalid.
    const ImportedAmount amount = importedAmount(cell);
    if (!amount.valid || !amount.value || amount.value->roundHalfEven(0) != *amount.value ||
        amount.value->abs() > numeric::Decimal::fromInteger(9999))
        return std::nullopt;
    return static_cast<int>(amount.value->toDouble());
}

}  // namespace

JournalColumns recognizeJournalColumns(const CellBlockView& source) {
    JournalColumns columns;
    // When no header is found, row 1 is taken for it, and the columns it lacks are then reported
    // as missing. A column number of 0 means not found.
    columns.headerRow = findHeaderRow(source, journalHeaderNames()).value_or(1);
    const int row = columns.headerRow;
    columns.date = rightmostColumn(source, row, {u"日期", u"记账时间", u"记账日期", u"制单日期"});
    columns.year = rightmostColumn(source, row, {u"年", u"年度"});
    columns.month = rightmostColumn(source, row, {u"月", u"月份"});
    columns.day = rightmostColumn(source, row, {u"日"});
    columns.voucherNumber = rightmostColumn(source, row, {u"凭证号数", u"凭证号", u"凭证编号", u"凭证字号"});
    columns.voucherWord = rightmostColumn(source, row, {u"凭证字"});
    columns.summary = rightmostColumn(source, row, {u"摘要"});
    if (columns.summary == 0)
        columns.summary = rightmostColumn(source, row, {u"业务说明"});
    columns.code = rightmostColumn(source, row, {u"科目编码", u"科目编号", u"科目代码"});
    // These short titles count only when none of the full ones is there. In a single call, a 科目
    // column to the right of 科目编码 would win over it.
    if (columns.code == 0)
        columns.code = rightmostColumn(source, row, {u"科目", u"代码"});
    columns.direction = rightmostColumn(source, row, {u"方向"});
    columns.debit = rightmostColumn(source, row, {u"借方发生额", u"本币借方", u"借方", u"借方金额"});
    // The single amount column of a journal with directions is kept as the debit column, although
    // its amounts may belong to either side; readJournal sorts them by direction.
    if (columns.debit == 0)
        columns.debit = rightmostColumn(source, row, {u"金额", u"原币金额"});
    columns.credit = rightmostColumn(source, row, {u"贷方发生额", u"本币贷方", u"贷方", u"贷方金额"});
    return columns;
}

QDate journalDate(const CellValue& cell) {
    if (cell.isNumber()) {
        const double number = cell.toNumber();
        // A whole number in this range is taken digit by digit: 20240315 gives year 2024, month
        // 202403 % 100 = 3 and day 15. Day serials stay below it, as even those of the year 9999
        // have seven digits. Impossible digits such as 20241345 give an invalid date.
        if (!cell.isDate() && number >= 10000101 && number <= 99991231 &&
            number == static_cast<int>(number)) {
            const int digits = static_cast<int>(number);
            return QDate(digits / 10000, digits / 100 % 100, digits % 100);
        }
        return spreadsheet::dateFromSerial(number);
    }
    QString text = plainText(cell);
    // 2024.3.5 and 2024/3/5 both become 2024-3-5, so one separator is left to deal with.
    text.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
    // Turns 20240315 into 2024-03-15. The test for a dash is needed because 2024-3-5 is also eight
    // characters long and would be cut in the wrong places.
    if (!text.contains(QLatin1Char('-')) && text.size() == 8)
        text = text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
    return lanhe::dateFromText(text).value_or(QDate());
}

JournalReading readJournal(const CellBlockView& source) {
    JournalReading reading;
    // A reference into the result, so the caller sees the recognised columns even when reading
    // stops early.
    JournalColumns& columns = reading.columns;
    columns = recognizeJournalColumns(source);
    if (columns.date == 0) {
        // Three separate columns can replace the date column. Month and day are tested first, so
        // the year is asked for only when it is the one part missing.
        if (columns.month == 0 || columns.day == 0) {
            reading.messages.append(noDateColumnMessage());
            reading.stopped = true;
            return reading;
        }
        if (columns.year == 0) {
            reading.messages.append(noYearColumnMessage());
            reading.stopped = true;
            return reading;
        }
    }
    // A voucher word alone gives no number to tell the vouchers apart, so it is warned about as a missing
    // number would be.
    if (columns.voucherNumber == 0)
        reading.messages.append(noVoucherNumberColumnMessage());
    if (columns.summary == 0)
        reading.messages.append(noSummaryColumnMessage());
    if (columns.code == 0) {
        reading.messages.append(noJournalCodeColumnMessage());
        reading.stopped = true;
        return reading;
    }
    // A direction column settles the layout even beside separate debit and credit columns; the
    // amounts are then taken from columns.debit alone.
    const bool directionLayout = columns.direction != 0;
    // Only a warning: the lines still come in, but without amounts.
    if (!directionLayout && columns.credit == 0)
        reading.messages.append(noDirectionColumnMessage());

    // Values for blank cells below. The date is remembered once a row has passed the code and date
    // checks; number and summary are remembered then too, even if the row is later refused for its
    // amounts.
    QDate lastDate;
    CellValue lastVoucherNumber;
    CellValue lastSummary;
    const auto problem = [&](int row, int column, const QString& message) {
        reading.problems.push_back(workbook::dataErrorAt(sourceSheet(), row, column, message));
    };
    for (int row = columns.headerRow + 1; row <= source.rows(); ++row) {
        if (rowIsEmpty(source, row))
            continue;
        ImportedVoucherLine line;
        line.sourceRow = row;
        if (columns.date != 0) {
            const CellValue& cell = source.at(row, columns.date);
            // Until a good date has been read lastDate is invalid, so a blank cell at the top is
            // reported as an unreadable date further down.
            line.date = plainText(cell).isEmpty() ? lastDate : journalDate(cell);
        } else {
            const std::optional<int> year = datePart(source.at(row, columns.year));
            const std::optional<int> month = datePart(source.at(row, columns.month));
            const std::optional<int> day = datePart(source.at(row, columns.day));
            // An incomplete date stops the whole journal, unlike a bad cell in a single date
            // column, which costs only its row. The lines read so far are cleared, so a stopped
            // reading carries no partial journal.
            if (!year || !month || !day) {
                reading.messages.append(incompleteYearMonthDayMessage(row));
                reading.stopped = true;
                reading.lines.clear();
                return reading;
            }
            // Numbers that form no real day, such as 30 February, give an invalid date, and the
            // check below leaves out just that row.
            line.date = QDate(*year, *month, *day);
        }
        // Tested before the date is judged, so a row failing on both is reported once, for its
        // code.
        const std::optional<QString> code = importedCodeDigits(source.at(row, columns.code));
        if (!code) {
            problem(row, columns.code,
                    QStringLiteral("科目编码“%1”为空或不是数字，此行未导入。")
                        .arg(workbook::cellText(source.at(row, columns.code))));
            continue;
        }
        line.code = *code;
        if (!line.date.isValid()) {
            // With separate columns the problem is placed at the year cell, since there is no date
            // cell to point to.
            problem(row, columns.date != 0 ? columns.date : columns.year,
                    QStringLiteral("日期无法识别，此行未导入。"));
            continue;
        }
        lastDate = line.date;
        if (columns.voucherNumber != 0) {
            const CellValue& cell = source.at(row, columns.voucherNumber);
            line.voucherNumber = plainText(cell).isEmpty() ? lastVoucherNumber : cell;
            lastVoucherNumber = line.voucherNumber;
        }
        if (columns.summary != 0) {
            const CellValue& cell = source.at(row, columns.summary);
            line.summary = plainText(cell).isEmpty() ? lastSummary : cell;
            lastSummary = line.summary;
        }
        // Tells a bad amount from an absent one. Blank and zero both give no amount and leave the
        // side unset, which is no reason to drop the row; only this flag is.
        bool amountsRead = true;
        const auto amountOf = [&](int column) -> std::optional<numeric::Decimal> {
            const ImportedAmount amount = importedAmount(source.at(row, column));
            if (!amount.valid) {
                problem(row, column,
                        QStringLiteral("金额“%1”不是数字，此行未导入。")
                            .arg(workbook::cellText(source.at(row, column))));
                amountsRead = false;
            }
            return amount.value && !amount.value->isZero() ? amount.value : std::nullopt;
        };
        if (directionLayout) {
            if (columns.debit != 0) {
                const std::optional<numeric::Decimal> amount = amountOf(columns.debit);
                switch (importedDirection(source.at(row, columns.direction))) {
                    case ImportedDirection::Debit:
                        line.debit = amount;
                        break;
                    case ImportedDirection::Credit:
                        line.credit = amount;
                        break;
                    default:
                        // When the amount was bad too, the row already has its problem line and
                        // the direction adds no second one.
                        if (amountsRead)
                            problem(row, columns.direction,
                                    QStringLiteral("方向“%1”不是借或贷，此行未导入。")
                                        .arg(workbook::cellText(source.at(row, columns.direction))));
                        amountsRead = false;
                }
            }
        } else if (columns.debit != 0 && columns.credit != 0) {
            // Both sides are kept when a line carries both, so no amount is lost.
            line.debit = amountOf(columns.debit);
            // Read before the flag is tested, so a row with two bad amounts has both reported.
            line.credit = amountOf(columns.credit);
        }
        if (!amountsRead)
            continue;
        // A row whose amounts are blank or zero gets here as well and is kept with both sides
        // unset.
        reading.lines.push_back(std::move(line));
    }
    return reading;
}

}  // namespace migration
