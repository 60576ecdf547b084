#include "workbook/voucher_sheet.h"

#include <array>
#include <cassert>

namespace workbook {
namespace {

constexpr std::array<QStringView, VoucherColumnCount> kHeaders = {
    u"年-月-日",
    u"凭证号",
    u"摘 要",
    u"科目代码",
    u"科目名称",
    u"本币借方",
    u"本币贷方",
    u"外币借方",
    u"外币贷方",
    u"数量借方",
    u"数量贷方",
    u"单价",
    u"核算项目",
    u"核算项目2\r\n（暂不用）",
    u"核算项目3\r\n（暂不用）",
    u"附件张数",
    u"现金流量",
    u"附件图片",
    u"结账标志\r\n（暂不用）",
    u"列1\r\n（暂不用）",
    u"格式标识",
};

}  // namespace

QStringView voucherHeaderText(VoucherColumn column) {
    const int index = columnNumber(column) - 1;
    assert(index >= 0 && index < VoucherColumnCount);
    return kHeaders[static_cast<std::size_t>(index)];
}

QString voucherTitleText(QStringView unitName) {
    QString title = VoucherTitlePrefix.toString();
    return title.append(unitName);
}

bool isVoucherDateHeader(QStringView headerOfA) {
    return headerOfA.contains(voucherHeaderText(VoucherColumn::Date)) || headerOfA.contains(u"日期");
}

bool isFormatMarkerHeader(QStringView headerOfU) {
    return headerOfU == voucherHeaderText(VoucherColumn::FormatMarker);
}

bool isHeaderMovedDown(QStringView textOfB3, QStringView textOfF3) {
    return textOfB3 == voucherHeaderText(VoucherColumn::VoucherNumber) &&
           textOfF3 == voucherHeaderText(VoucherColumn::Debit);
}

QString voucherNumberText(QStringView prefix, QStringView number) {
    QString text = prefix.toString();
    return text.append(number);
}

std::optional<QString> voucherNumberAfterPrefix(QStringView voucherNumber, QStringView prefix) {
    if (!voucherNumber.startsWith(prefix))
        return std::nullopt;
    return voucherNumber.mid(prefix.size()).toString();
}

QString formatMarkerFormula(int row) {
    assert(row > VoucherFirstDataRow);
    const QString r = QString::number(row);
    const QString q = QString::number(row - 1);
    return QStringLiteral("=IF(OR(MONTH(A%1)<>MONTH(A%2),B%1<>B%2)=TRUE,U%2*-1,U%2)").arg(r, q);
}

}  // namespace workbook
