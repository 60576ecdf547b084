#include "platform/spreadsheet/embedded/viewer/cell_entry.h"

#include <QDate>
#include <QRegularExpression>

#include "platform/spreadsheet/dates.h"

namespace embedded::viewer {
namespace {

using spreadsheet::CellValue;

// Full-width digits, signs and separators as a Chinese input method types them, in their ASCII form.
QString halfWidth(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code >= 0xFF01 && code <= 0xFF5E)
            plain.append(QChar(static_cast<char16_t>(code - 0xFEE0)));
        else if (code == 0x3000)
            plain.append(QLatin1Char(' '));
        else if (code == 0x3002)  // 。 typed for a decimal point
            plain.append(QLatin1Char('.'));
        else
            plain.append(character);
    }
    return plain;
}

}  // namespace

std::optional<double> typedNumber(const QString& typed) {
    QString text = halfWidth(typed).trimmed();
    if (text.startsWith(QChar(u'¥')) || text.startsWith(QChar(u'￥')))
        text = text.mid(1).trimmed();
    static const QRegularExpression shape(
        QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?([eE][+-]?\\d+)?%?$"));
    if (text.isEmpty() || !shape.match(text).hasMatch() ||
        !text.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    const bool percent = text.endsWith(QLatin1Char('%'));
    if (percent)
        text.chop(1);
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return percent ? number / 100 : number;
}

bool isAmountFormat(const QString& numberFormat) {
    return numberFormat.contains(QStringLiteral("0.00")) || numberFormat.contains(QStringLiteral("#,##0"));
}

std::optional<CellEntry> readEntry(const QString& typed, EntryTarget target) {
    if (typed.isEmpty())
        return CellEntry{};
    if (typed.size() > 1 && (typed.front() == QLatin1Char('=') || typed.front() == QChar(u'＝')))
        return CellEntry{CellEntry::Kind::Formula, QLatin1Char('=') + typed.mid(1)};
    if (typed.front() == QLatin1Char('\''))
        return CellEntry{CellEntry::Kind::Value, {}, CellValue::text(typed.mid(1))};

    const QString plain = halfWidth(typed).trimmed();
    static const QRegularExpression dateShape(
        QStringLiteral("^(\\d{4})\\s*(?:-|/|\\.|年)\\s*(\\d{1,2})\\s*(?:-|/|\\.|月)\\s*(\\d{1,2})\\s*日?$"));
    if (const QRegularExpressionMatch date = dateShape.match(plain); date.hasMatch()) {
        const QDate day(date.captured(1).toInt(), date.captured(2).toInt(), date.captured(3).toInt());
        const std::optional<double> serial = day.isValid() ? spreadsheet::serialFromDate(day) : std::nullopt;
        if (!serial)
            return std::nullopt;
        return CellEntry{CellEntry::Kind::Value, {}, CellValue::date(*serial)};
    }
    if (const std::optional<double> number = typedNumber(plain);
        number && (!target.textFormat || target.amountColumn))
        return CellEntry{CellEntry::Kind::Value, {}, CellValue::number(*number)};
    return CellEntry{CellEntry::Kind::Value, {}, CellValue::text(typed)};
}

}  // namespace embedded::viewer
