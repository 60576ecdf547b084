#pragma once
// The captions of the books tab that say which ledger options are in force. The panel and its ledger
// dialogs write them; the tab's handlers read Label59's caption to learn whether the list holds accounts or
// auxiliary items.

#include <QString>

#include "session/ledger_options.h"

namespace lanhe {

inline const QString DetailLedgerCaption = QStringLiteral("类型： 明细账");
inline const QString GeneralLedgerCaption = QStringLiteral("类型： 总账");

inline const QString NoAuxLedgerCaption = QStringLiteral("辅助核算： 无");
inline const QString PerAccountAuxLedgerCaption = QStringLiteral("辅助核算： 单科目");
inline const QString CombinedAuxLedgerCaption = QStringLiteral("辅助核算： 全部科目");

// Label64 after the first entry to the tab: used accounts only, or every account.
inline const QString UsedAccountsOnlyCaption = QString(14, QLatin1Char(' ')) + QStringLiteral("//");
inline const QString AllAccountsCaption = QString(13, QLatin1Char(' ')) + QStringLiteral("////");

// "格式： 三栏式" and its kin.
QString ledgerFormatCaption(workbook::LedgerFormat format);
QString auxLedgerCaption(workbook::AuxLedgerMode mode);

// The first-use hint beside the list, shown while the account set has fewer voucher lines than this row.
inline constexpr int BooksHintBelowRow = 300;

}  // namespace lanhe
