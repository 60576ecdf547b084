#include "templates/data/aux_sheets.h"

namespace templates {

QStringView auxItemColumnTitle(AuxItemColumn column) {
    switch (column) {
        case AuxItemColumn::Code:
            return u"项目编码";
        case AuxItemColumn::Level:
            return u"项目级次";
        case AuxItemColumn::Name:
            return u"项目名称";
        case AuxItemColumn::EveryClass:
            return u"通用项目（是/否）";
    }
    return {};
}

QStringView auxOpeningColumnTitle(AuxOpeningColumn column) {
    switch (column) {
        case AuxOpeningColumn::AccountCode:
            return u"科目编码";
        case AuxOpeningColumn::AccountName:
            return u"科目名称";
        case AuxOpeningColumn::Direction:
            return u"余额方向";
        case AuxOpeningColumn::AuxClass:
            return u"辅助核算类别";
        case AuxOpeningColumn::ItemCode:
            return u"核算项目编码";
        case AuxOpeningColumn::ItemName:
            return u"核算项目名称";
        case AuxOpeningColumn::Debit:
            return u"年初余额借方";
        case AuxOpeningColumn::Credit:
            return u"年初余额贷方";
    }
    return {};
}

}  // namespace templates
