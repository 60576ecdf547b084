#include "platform/spreadsheet/sheet_naming.h"

#include <QRegularExpression>

namespace spreadsheet {
namespace {

constexpr int kMaxSheetNameLength = 31;

// Cuts text to at most length UTF-16 units without splitting a character made of two.
QString leftWhole(const QString& text, int length) {
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

}  // namespace

QString copyName(const QString& sourceName, const NameTaken& taken) {
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\((\\d+)\\)$"));
    QString base = sourceName;
    if (const auto match = numbered.match(sourceName); match.hasMatch() && !match.captured(1).isEmpty())
        base = match.captured(1);
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString candidate =
            leftWhole(base, kMaxSheetNameLength - static_cast<int>(suffix.size())) + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

QString newSheetName(int from, const NameTaken& taken) {
    for (int n = std::max(from, 1);; ++n) {
        const QString candidate = QStringLiteral("Sheet%1").arg(n);
        if (!taken(candidate))
            return candidate;
    }
}

}  // namespace spreadsheet
