/*
 * Turns single cells of exported books into plain text, amounts, code digits and directions. The
 * text readers all start from plainText, so full-width digits, brackets and blanks are already
 * folded when they compare characters. Unreadable content is reported apart from an empty cell for
 * amounts and directions, while codes give nothing for both.
 */
#include "migration/import_cells.h"

#include "workbook/cell_readers.h"

namespace migration {

QString plainText(const spreadsheet::CellValue& cell) {
    return workbook::cellText(cell).normalized(QString::NormalizationForm_KC).trimmed();
}

ImportedAmount importedAmount(const spreadsheet::CellValue& cell) {
    if (cell.isEmpty())
        return {};
    if (cell.isNumber()) {
        // A number that has no decimal form makes the cell invalid instead of passing as no
        // amount.
        const std::optional<numeric::Decimal> value = numeric::Decimal::fromDouble(cell.toNumber());
        return {value.has_value(), value};
    }
    if (!cell.isText())
        return {false, std::nullopt};
    QString text = plainText(cell);
    text.remove(QLatin1Char(' '));
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("--") ||
        text == QStringLiteral("—"))
        return {};
    bool negative = false;
    // Brackets mean a negative amount: "(12.50)" is read as 12.50 and negated to -12.50 below.
    // Full-width brackets match too after folding.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    std::optional<numeric::Decimal> value = numeric::Decimal::fromString(text.toStdString());
    // A minus sign inside brackets, as in "(-5)", is refused, because negating it would yield a
    // positive 5.
    if (!value || (negative && value->sign() < 0))
        return {false, std::nullopt};
    if (negative)
        value = -*value;
    return {true, value};
}

std::optional<QString> importedCodeDigits(const spreadsheet::CellValue& cell) {
    QString text = plainText(cell);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // "1001 库存现金" is cut to "1001" here. A full-width blank works as well, having been folded to a
    // plain one.
    if (blank > 0)
        text.truncate(blank);
    text.remove(QLatin1Char('.'));
    if (text.isEmpty())
        return std::nullopt;
    // Any other character rejects the whole cell, so 合计 and "1002-01" give nothing instead of a
    // partial code.
    for (const QChar character : text)
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return std::nullopt;
    return text;
}

ImportedDirection importedDirection(const spreadsheet::CellValue& cell) {
    const QString text = plainText(cell);
    if (text.isEmpty())
        return ImportedDirection::Empty;
    if (text == QStringLiteral("借") || text == QStringLiteral("借方"))
        return ImportedDirection::Debit;
    if (text == QStringLiteral("贷") || text == QStringLiteral("贷方"))
        return ImportedDirection::Credit;
    if (text == QStringLiteral("平"))
        return ImportedDirection::Even;
    return ImportedDirection::Unknown;
}

}  // namespace migration
