#pragma once
// The voucher word the generating windows offer first: the info sheet's word (C20), "记-" when it is empty.
// Its option reads " 记 - XX" unless that word begins with another character.

#include <QString>

namespace spreadsheet {
class Workbook;
}

namespace vouchers {

// Nothing bound, or no info sheet: "记-".
QString boundVoucherWord(spreadsheet::Workbook* workbook);
// The caption of Option1 for that word.
QString firstWordOptionCaption(const QString& word);

}  // namespace vouchers
