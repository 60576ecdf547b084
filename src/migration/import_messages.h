#pragma once
// The messages of the import, as the user reads them.

#include <QString>

namespace migration {

QString voucherSheetNotEmptyMessage();
QString importConfirmQuestion();
QString importStartMessage();
QString importDoneMessage();

// Trial balance.
QString missingBalanceSheetMessage();
QString noCodeColumnMessage();
QString noNameColumnMessage();
QString noOpeningDebitColumnMessage();
QString noOpeningCreditColumnMessage();
QString noOpeningBalanceColumnMessage();

// Journal (J1 to J9).
QString missingJournalSheetMessage();
QString noDateColumnMessage();
QString noYearColumnMessage();
QString noVoucherNumberColumnMessage();
QString noSummaryColumnMessage();
QString noJournalCodeColumnMessage();
QString noDirectionColumnMessage();
QString incompleteYearMonthDayMessage(int sheetRow);
QString journalVoucherSheetNotEmptyMessage();

}  // namespace migration
