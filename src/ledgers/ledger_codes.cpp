#include "ledgers/ledger_codes.h"

#include "workbook/sheet_catalogue.h"

namespace ledgers {

MultiColumnSide multiColumnSideFromCode(int code) {
    switch (code) {
        case 2:
            return MultiColumnSide::CreditDetailOnly;
        case 3:
            return MultiColumnSide::BothSidesCreditNegative;
        default:
            return MultiColumnSide::DebitDetailOnly;
    }
}

AuxLedgerMode auxLedgerModeFromCode(int code) {
    switch (code) {
        case 2:
            return AuxLedgerMode::PerAccountAuxLedger;
        case 3:
            return AuxLedgerMode::CombinedAuxLedger;
        default:
            return AuxLedgerMode::NoAuxLedger;
    }
}

QStringView ledgerFormatWord(LedgerFormat format) {
    switch (format) {
        case LedgerFormat::ThreeColumn:
            return u"三栏式";
        case LedgerFormat::QuantityAmount:
            return u"数量金额式";
        case LedgerFormat::ForeignCurrency:
            return u"外币金额式";
        case LedgerFormat::MultiColumn:
            return u"多栏式";
    }
    return u"三栏式";
}

QString ledgerFormatCaption(LedgerFormat format) {
    return QStringLiteral("格式： ") + ledgerFormatWord(format).toString();
}

QStringView ledgerTypeCaption(LedgerType type) {
    return type == LedgerType::Detail ? QStringView(u"类型： 明细账") : QStringView(u"类型： 总账");
}

QStringView auxLedgerModeCaption(AuxLedgerMode mode) {
    switch (mode) {
        case AuxLedgerMode::NoAuxLedger:
            return u"辅助核算： 无";
        case AuxLedgerMode::PerAccountAuxLedger:
            return u"辅助核算： 单科目";
        case AuxLedgerMode::CombinedAuxLedger:
            return u"辅助核算： 全部科目";
    }
    return u"辅助核算： 无";
}

bool usesQuantitySheet(LedgerFormat format) {
    return format == LedgerFormat::QuantityAmount || format == LedgerFormat::ForeignCurrency;
}

QStringView ledgerSheetName(LedgerFormat format) {
    return usesQuantitySheet(format) ? workbook::QuantityLedgerSheet : workbook::LedgerSheet;
}

QStringView ledgerTemplateName(LedgerFormat format) {
    return usesQuantitySheet(format) ? workbook::QuantityLedgerTemplate : workbook::LedgerTemplate;
}

QStringView multiColumnSideHeader(MultiColumnSide side) {
    switch (side) {
        case MultiColumnSide::DebitDetailOnly:
            return u"借方明细";
        case MultiColumnSide::CreditDetailOnly:
            return u"贷方明细";
        case MultiColumnSide::BothSidesCreditNegative:
            return u"借方明细（贷方以负数列示）";
    }
    return u"借方明细";
}

}  // namespace ledgers
