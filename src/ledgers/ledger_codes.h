#pragma once
// The codes of the ledger options and the texts that show them: the format (kept in info cell C35 as
// workbook::LedgerFormat), the side a multi-column ledger lists, the auxiliary-ledger mode and the ledger
// type, with the captions of the books tab and the sheets each format is written to.

#include "session/ledger_options.h"
#include "workbook/info_values.h"

#include <QString>
#include <QStringView>
#include <array>
#include <utility>

namespace ledgers {

using workbook::AuxLedgerMode;
using workbook::LedgerFormat;
using workbook::LedgerType;
using workbook::MultiColumnSide;

// 1 to 3; anything else is the debit side, where every route into the multi-column format begins.
MultiColumnSide multiColumnSideFromCode(int code);
// 1 to 3; anything else (0 before the auxiliary dialog was ever used) acts as no auxiliary ledger.
AuxLedgerMode auxLedgerModeFromCode(int code);

// "三栏式", "数量金额式", "外币金额式", "多栏式".
QStringView ledgerFormatWord(LedgerFormat format);
// The format label of the books tab: "格式： " and the word.
QString ledgerFormatCaption(LedgerFormat format);
// "类型： 明细账" or "类型： 总账".
QStringView ledgerTypeCaption(LedgerType type);
// "辅助核算： 无", "辅助核算： 单科目", "辅助核算： 全部科目".
QStringView auxLedgerModeCaption(AuxLedgerMode mode);

// The sheet a format is written to and the hidden template it is made from: the quantity-amount and
// foreign-currency formats share "数量金额明细账", every other format uses "明细账".
QStringView ledgerSheetName(LedgerFormat format);
QStringView ledgerTemplateName(LedgerFormat format);
bool usesQuantitySheet(LedgerFormat format);

// The merged header above the key columns of a multi-column ledger: "借方明细", "贷方明细",
// "借方明细（贷方以负数列示）".
QStringView multiColumnSideHeader(MultiColumnSide side);

// Row 5 of "数量金额明细账" in the foreign-currency format: the template's captions are those of the
// quantity-amount format, so these cells (column number, text) are written over them.
inline constexpr std::array<std::pair<int, QStringView>, 9> ForeignCurrencyColumnCaptions = {{
    {5, u"外币金额"},
    {6, u"汇率"},
    {7, u"本币金额"},
    {8, u"外币金额"},
    {9, u"汇率"},
    {10, u"本币金额"},
    {12, u"外币金额"},
    {13, u"汇率"},
    {14, u"本币金额"},
}};

}  // namespace ledgers
