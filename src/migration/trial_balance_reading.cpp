/*
 * Turns a block of cells into account records: the header row is located, the wanted columns are
 * matched by their headings, the separator inside full names is worked out from the data, and then
 * the rows below are converted one by one. A column number of 0 means that the heading was not
 * found, and the opening columns found decide how amounts are read. Trouble in a row is collected
 * with its cell and the reading goes on; only a missing code column stops it.
 */
#include "migration/trial_balance_reading.h"

#include <algorithm>

#include "migration/import_cells.h"
#include "migration/import_header.h"
#include "migration/import_messages.h"
#include "workbook/account_code.h"
#include "workbook/cell_readers.h"
#include "workbook/sheet_catalogue.h"

namespace migration {
namespace {

using spreadsheet::CellBlock;

// A cell counts only when its header text equals one of the texts in full: 期初余额借方 does not match
// 期初余额.
bool rowHasAny(const CellBlock& source, int row, const QStringList& texts) {
    for (int column = 1; column <= std::min(source.columns(), ExportColumnCount); ++column)
        if (texts.contains(headerText(source, row, column)))
            return true;
    return false;
}

// The rightmost (or leftmost) column of the row whose text is one of the names; 0 for none.
int columnOf(const CellBlock& source, int row, const QStringList& names, bool rightmost = true) {
    int found = 0;
    for (int column = 1; column <= std::min(source.columns(), ExportColumnCount); ++column) {
        if (!names.contains(headerText(source, row, column)))
            continue;
        // Later matches overwrite earlier ones: hits in columns 2 and 5 give 5, or 2 when the
        // leftmost is wanted.
        found = column;
        if (!rightmost)
            break;
    }
    return found;
}

QString trialBalanceSourceSheet() {
    return workbook::BalanceImportSheet.toString();
}

// A column outside the block reads as an empty cell, which is static so that the returned
// reference stays valid. The row is not checked and must lie within the block.
const spreadsheet::CellValue& cellOf(const CellBlock& source, int row, int column) {
    static const spreadsheet::CellValue empty;
    return column >= 1 && column <= source.columns() ? source.at(row, column) : empty;
}

// An opening amount of the row; a text that is no amount is a problem of the row.
std::optional<numeric::Decimal> openingAmount(const CellBlock& source, int row, int column,
                                              std::vector<workbook::DataError>& problems) {
    if (column == 0)
        return std::nullopt;
    const ImportedAmount amount = importedAmount(cellOf(source, row, column));
    if (!amount.valid) {
        problems.push_back(
            workbook::dataErrorAt(trialBalanceSourceSheet(), row, column,
                                  QStringLiteral("期初余额“%1”不是金额，此科目的期初余额未导入。")
                                      .arg(workbook::cellText(cellOf(source, row, column)))));
        return std::nullopt;
    }
    // Zero is treated like a blank, so an account without a balance carries no opening, and a zero
    // with no usable direction raises no problem later.
    if (amount.value && amount.value->isZero())
        return std::nullopt;
    return amount.value;
}

}  // namespace

TrialBalanceColumns recognizeTrialBalanceColumns(const CellBlock& source) {
    TrialBalanceColumns columns;
    columns.headerRow = findHeaderRow(source, trialBalanceHeaderNames()).value_or(1);
    const int header = columns.headerRow;
    // Both rows must fit, because 期初余额 also heads the single amount of a one-row header. The row
    // count is tested before the second row is read.
    const bool twoRows =
        rowHasAny(source, header, {QStringLiteral("期初余额"), QStringLiteral("期末余额")}) &&
        header + 1 <= source.rows() &&
        rowHasAny(source, header + 1, {QStringLiteral("借方"), QStringLiteral("贷方")});
    columns.headerOffset = twoRows ? 1 : 0;
    columns.code = columnOf(source, header, trialBalanceHeaderNames());
    columns.name = columnOf(source, header, {QStringLiteral("科目名称")});
    // Where 方向 occurs more than once, the leftmost is taken, unlike the other headings looked up
    // here.
    columns.direction = columnOf(source, header, {QStringLiteral("方向")}, false);
    if (!twoRows) {
        columns.openingDebit = columnOf(
            source, header,
            {QStringLiteral("期初借方"), QStringLiteral("期初余额借方"), QStringLiteral("(期初余额)借方")});
        columns.openingCredit = columnOf(
            source, header,
            {QStringLiteral("期初贷方"), QStringLiteral("期初余额贷方"), QStringLiteral("(期初余额)贷方")});
    } else {
        for (int column = 1; column <= std::min(source.columns(), ExportColumnCount); ++column) {
            // The heading must span two columns, with text only in the first: 期初余额 in column 3, an
            // empty column 4, and 借方 and 贷方 below them give 3 and 4. The first such heading ends
            // the search.
            if (headerText(source, header, column) != QStringLiteral("期初余额") ||
                !headerText(source, header, column + 1).isEmpty())
                continue;
            if (headerText(source, header + 1, column) == QStringLiteral("借方"))
                columns.openingDebit = column;
            if (headerText(source, header + 1, column + 1) == QStringLiteral("贷方"))
                columns.openingCredit = column + 1;
            break;
        }
    }
    // The single amount shares the openingDebit field, and is looked for only when no separate
    // debit column was found.
    if (columns.direction != 0 && columns.openingDebit == 0)
        columns.openingDebit = columnOf(
            source, header, {QStringLiteral("期初余额"), QStringLiteral("期初"), QStringLiteral("期初金额")});
    return columns;
}

QString detectNameSeparator(const CellBlock& source, const TrialBalanceColumns& columns) {
    if (columns.code == 0 || columns.name == 0)
        return {};
    int extendingRows = 0;
    // Starts at the second data row, so that the row above is never the header.
    for (int row = columns.firstDataRow() + 1; row <= source.rows(); ++row) {
        const QString code = workbook::cellText(source.at(row, columns.code));
        const QString codeAbove = workbook::cellText(source.at(row - 1, columns.code));
        const QString name = workbook::cellText(source.at(row, columns.name)).trimmed();
        const QString nameAbove = workbook::cellText(source.at(row - 1, columns.name)).trimmed();
        // A parent without a name says nothing about how its sub-account's name is joined to it.
        if (!nameAbove.isEmpty() && code.size() > codeAbove.size() && name.size() > nameAbove.size() &&
            name.startsWith(nameAbove) && ++extendingRows == 5)
            return name.mid(nameAbove.size(), 1);
    }
    return {};
}

TrialBalanceReading readTrialBalance(const CellBlock& source, AccountClassifier& classifier) {
    TrialBalanceReading reading;
    TrialBalanceColumns& columns = reading.columns;
    columns = recognizeTrialBalanceColumns(source);
    if (columns.code == 0) {
        reading.headerMessages.append(noCodeColumnMessage());
        reading.stopped = true;
        return reading;
    }
    if (columns.name == 0)
        reading.headerMessages.append(noNameColumnMessage());
    // A direction column makes one amount column enough, so the messages differ. They do not stop
    // the reading: accounts are still read, without openings if need be.
    if (columns.direction == 0) {
        if (columns.openingDebit == 0)
            reading.headerMessages.append(noOpeningDebitColumnMessage());
        if (columns.openingCredit == 0)
            reading.headerMessages.append(noOpeningCreditColumnMessage());
    } else if (columns.openingDebit == 0) {
        reading.headerMessages.append(noOpeningBalanceColumnMessage());
    }
    reading.nameSeparator = detectNameSeparator(source, columns);
    // A credit column wins over a direction column. A debit column with neither beside it selects
    // no mode, and no openings are read.
    const bool twoColumnMode = columns.openingCredit != 0;
    const bool directionMode = !twoColumnMode && columns.direction != 0 && columns.openingDebit != 0;

    for (int row = columns.firstDataRow(); row <= source.rows(); ++row) {
        const std::optional<QString> code = importedCodeDigits(source.at(row, columns.code));
        if (!code)
            continue;  // titles, totals and empty rows
        // The length alone gives the level: in a 4-2-2-2-2-2 chart six digits are level 2, while
        // five digits fit no level and the row is reported.
        const std::optional<workbook::AccountLevel> level = workbook::accountLevelOfLength(code->size());
        if (!level) {
            reading.problems.push_back(workbook::dataErrorAt(
                trialBalanceSourceSheet(), row, columns.code,
                QStringLiteral("科目编码“%1”不是 4-2-2-2-2-2 级次的编码，此科目未导入。").arg(*code)));
            continue;
        }
        ImportedAccount account;
        account.sourceRow = row;
        account.code = *code;
        account.level = *level;
        account.fullName =
            columns.name != 0 ? workbook::cellText(source.at(row, columns.name)).trimmed() : QString();
        account.name = account.fullName;
        // Keeps what follows the last separator: 银行存款-工商银行-基本户 becomes 基本户, and a name without the
        // separator stays whole.
        if (!reading.nameSeparator.isEmpty())
            account.name = account.fullName.section(reading.nameSeparator, -1);
        // The classifier is handed accounts in sheet order, with the full name and not the
        // shortened one; rows skipped above never reach it.
        account.accountClass = classifier.classify(account.code, account.level, account.fullName);
        if (twoColumnMode) {
            account.openingDebit = openingAmount(source, row, columns.openingDebit, reading.problems);
            account.openingCredit = openingAmount(source, row, columns.openingCredit, reading.problems);
        } else if (directionMode) {
            const std::optional<numeric::Decimal> amount =
                openingAmount(source, row, columns.openingDebit, reading.problems);
            switch (importedDirection(source.at(row, columns.direction))) {
                case ImportedDirection::Debit:
                    account.openingDebit = amount;
                    break;
                case ImportedDirection::Credit:
                    account.openingCredit = amount;
                    break;
                case ImportedDirection::Even:
                case ImportedDirection::Empty:
                case ImportedDirection::Unknown:
                    // Reported only when a nonzero amount would be lost. The account itself is
                    // still added, without an opening.
                    if (amount)
                        reading.problems.push_back(workbook::dataErrorAt(
                            trialBalanceSourceSheet(), row, columns.direction,
                            QStringLiteral("余额方向“%1”不是借或贷，此科目的期初余额未导入。")
                                .arg(workbook::cellText(source.at(row, columns.direction)))));
                    break;
            }
        }
        reading.accounts.push_back(std::move(account));
    }
    return reading;
}

}  // namespace migration
