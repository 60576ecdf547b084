#include "workbook/standard_code.h"

#include "platform/numeric/decimal.h"

#include <limits>
#include <optional>

namespace workbook {

StandardCode standardFromCode(int code) {
    switch (code) {
        case 10:
            return StandardCode::NonProfit;
        case 20:
            return StandardCode::Government2019;
        case 30:
            return StandardCode::VillageCollective;
        default:
            return StandardCode::SmallEnterprise;
    }
}

QStringView standardName(StandardCode standard) {
    switch (standard) {
        case StandardCode::SmallEnterprise:
            return u"小企业会计准则";
        case StandardCode::NonProfit:
            return u"民间非盈利组织会计制度";
        case StandardCode::Government2019:
            return u"政府会计制度 2019";
        case StandardCode::VillageCollective:
            return u"村集体经济组织会计制度";
    }
    return {};
}

QStringView chartTemplateSheet(StandardCode standard) {
    switch (standard) {
        case StandardCode::SmallEnterprise:
            return u"科目设置表模板01";
        case StandardCode::NonProfit:
            return u"科目设置表模板10";
        case StandardCode::Government2019:
            return u"科目设置表模板20";
        case StandardCode::VillageCollective:
            return u"科目设置表模板30";
    }
    return {};
}

QStringView closingAccountName(StandardCode standard) {
    switch (standard) {
        case StandardCode::SmallEnterprise:
            return u"本年利润";
        case StandardCode::NonProfit:
            return u"非限定性净资产";
        case StandardCode::Government2019:
            return u"本期盈余";
        case StandardCode::VillageCollective:
            return u"本年收益";
    }
    return {};
}

ParseResult<int, StandardCellError> standardCodeFromCell(const spreadsheet::CellValue& cell) {
    std::optional<numeric::Decimal> value;
    if (cell.isEmpty())
        return 0;
    if (cell.isNumber()) {
        value = numeric::Decimal::fromDouble(cell.toNumber());
    } else if (cell.isText()) {
        const QString text = cell.toText().trimmed();
        if (text.isEmpty())
            return 0;  // re-initialisation writes "" for the small-enterprise standard
        value = numeric::Decimal::fromString(text.toStdString());
        if (!value)
            return StandardCellError::NotANumber;
    } else {
        return StandardCellError::NotANumber;
    }
    if (!value)
        return StandardCellError::OutOfRange;
    const numeric::Decimal whole = value->roundHalfEven(0);
    if (whole < numeric::Decimal::fromInteger(std::numeric_limits<std::int16_t>::min()) ||
        whole > numeric::Decimal::fromInteger(std::numeric_limits<std::int16_t>::max())) {
        return StandardCellError::OutOfRange;
    }
    return static_cast<int>(whole.toDouble());
}

}  // namespace workbook
