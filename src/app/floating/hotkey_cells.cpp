#include "app/floating/hotkey_cells.h"

#include <QStringList>
#include <algorithm>

namespace lanhe {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

const QString UnclassifiedName = QStringLiteral("未分类");
const QString UnclassifiedSuffix = QStringLiteral("0000");

bool isDigitText(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString keyAt(const CellBlock& block, int row) {
    return block.columns() >= 1 ? block.at(row, 1).asText().trimmed() : QString();
}

// Names are indented by full-width spaces, which trimming takes off with the blanks.
QString nameAt(const CellBlock& block, int row) {
    return block.columns() >= 2 ? block.at(row, 2).asText().trimmed() : QString();
}

// K1 for an account: its name from the nearest row above `below` keyed by its code.
CellValue accountEntry(const CellBlock& block, const QString& code, int below) {
    for (int row = below - 1; row >= TrialBalanceFirstAccountRow; --row)
        if (keyAt(block, row) == code)
            return CellValue::text(code + QLatin1Char(' ') + nameAt(block, row));
    return CellValue::text(code + QLatin1Char(' '));
}

}  // namespace

std::optional<HotkeyCellValues> hotkeyCellsForRow(const CellBlock& keysAndNames, int row) {
    if (row < TrialBalanceFirstAccountRow || row > keysAndNames.rows())
        return std::nullopt;
    const QStringList parts = keyAt(keysAndNames, row).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || !std::all_of(parts.begin(), parts.end(), isDigitText))
        return std::nullopt;
    const QString name = nameAt(keysAndNames, row);
    if (parts.size() == 2) {
        return HotkeyCellValues{accountEntry(keysAndNames, parts[0], row),
                                CellValue::number(parts[1].toDouble()), CellValue::text(name)};
    }
    if (parts.size() != 1)
        return std::nullopt;
    const QString& code = parts[0];
    // An account's unclassified row is keyed by its code followed by "0000".
    if (name == UnclassifiedName && code.size() > UnclassifiedSuffix.size() &&
        code.endsWith(UnclassifiedSuffix)) {
        const QString account = code.chopped(UnclassifiedSuffix.size());
        const CellValue entry = accountEntry(keysAndNames, account, row);
        if (entry.asText().size() > account.size() + 1)
            return HotkeyCellValues{entry, {}, {}};
    }
    return HotkeyCellValues{CellValue::text(code + QLatin1Char(' ') + name), {}, {}};
}

}  // namespace lanhe
