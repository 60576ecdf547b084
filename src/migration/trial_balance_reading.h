#pragma once
// Reading another program's trial balance ("余额表导入用") into the accounts of a new chart: the header is
// recognised by its texts (one or two rows, opening debit and credit or one amount with a direction), each
// row with a numeric code becomes an account with its own name, category, direction and openings.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "migration/account_classification.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "workbook/data_error.h"

namespace migration {

struct TrialBalanceColumns {
    int headerRow = 1;
    int headerOffset = 0;  // 1 for a header of two rows
    int code = 0;          // 0: not recognised
    int name = 0;
    int direction = 0;
    int openingDebit = 0;  // with a direction column: the one opening amount
    int openingCredit = 0;
    int firstDataRow() const { return headerRow + 1 + headerOffset; }
};
TrialBalanceColumns recognizeTrialBalanceColumns(const spreadsheet::CellBlock& source);

struct ImportedAccount {
    int sourceRow = 0;
    QString code;  // digits
    int level = 1;
    QString name;      // the account's own name
    QString fullName;  // as the source gives it
    AccountClass accountClass;
    std::optional<numeric::Decimal> openingDebit;
    std::optional<numeric::Decimal> openingCredit;
};

struct TrialBalanceReading {
    TrialBalanceColumns columns;
    // The header messages, in the order the user sees them.
    QStringList headerMessages;
    // No code column: nothing was read and the chart stays as it is.
    bool stopped = false;
    QString nameSeparator;
    std::vector<ImportedAccount> accounts;
    // Rows that could not be read (an amount that is no number, a code of a length no chart has).
    std::vector<workbook::DataError> problems;
};

// source holds the sheet from row 1, columns 1 to 20.
TrialBalanceReading readTrialBalance(const spreadsheet::CellBlock& source, AccountClassifier& classifier);

// The separator between a parent's name and its sub-account's in full names such as 银行存款-工商银行: found
// on the fifth row whose code and name both extend those of the row above; empty when the source has fewer.
QString detectNameSeparator(const spreadsheet::CellBlock& source, const TrialBalanceColumns& columns);

}  // namespace migration
