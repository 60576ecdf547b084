#pragma once
// The account list of the books tab: the text of each entry, which chart accounts count as used, and the
// entries the tab, its toggles, its search box and the auxiliary option fill the list with. Plain functions
// over blocks copied from the sheets, so the rules are tested without a window or a workbook.

#include <QString>
#include <QStringList>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/used_accounts.h"

namespace lanhe {

// Between code and name: the mark of a quantity account, or ten blanks. Both begin with a blank, so the
// code is always the text before the first blank.
inline const QString QuantityEntrySeparator = QStringLiteral("    ≡    ");
inline const QString PlainEntrySeparator = QString(10, QLatin1Char(' '));

// A chart row's entry: code, the separator, the account's own name. `quantityFlag` is K as the list reads it.
QString accountListEntry(const spreadsheet::CellValue& code, const QString& quantityFlag,
                         const spreadsheet::CellValue& name);
// An auxiliary item's entry in the panel's list: code, ten blanks, name.
QString auxItemListEntry(const spreadsheet::CellValue& code, const spreadsheet::CellValue& name);
// The code an entry names: the text before its first blank.
QString entryCode(const QString& entry);

// Which chart rows are used: the account set's one rule, shared with the used-account marks.
using workbook::markUsedAccounts;
using workbook::UsedAccounts;

// The listed part of the chart: rows from 3 down to the first row without a code.
int lastListedChartRow(const spreadsheet::CellBlock& chart);

// The entries of the listed chart rows; with `usedOnly`, only the used ones.
QStringList accountEntries(const spreadsheet::CellBlock& chart, const UsedAccounts& used, bool usedOnly);

// What the search box keeps: rows (from row 3 to the first without a code) whose code or name contains
// the text, compared exactly. `auxItems` lists items of "项目核算表" in place of chart accounts.
QStringList searchEntries(const spreadsheet::CellBlock& source, const QString& text, bool auxItems);

// The message for a voucher line whose account code is no code, naming its row and column.
QString badVoucherCodeMessage(int row);

}  // namespace lanhe
