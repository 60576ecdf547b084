#include "platform/spreadsheet/embedded/backup_generations.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <tuple>
#include <vector>

namespace embedded {
namespace {

const QString StampFormat = QStringLiteral("yyyyMMdd-HHmmss");

struct DatedCopy {
    QDateTime time;
    int number = 0;  // saves within one second are numbered "-1", "-2", …
    QString name;
    bool operator<(const DatedCopy& other) const {
        return std::tie(time, number) < std::tie(other.time, other.number);
    }
};

}  // namespace

QString describeGenerations(const BackupGenerations& keep) {
    QStringList parts;
    if (keep.lastSaves > 0)
        parts << QStringLiteral("最近 %1 次保存各一份").arg(keep.lastSaves);
    if (keep.days > 0)
        parts << QStringLiteral("今天每小时一份") << QStringLiteral("%1 天内每天一份").arg(keep.days);
    return parts.join(QStringLiteral("、"));
}

QString datedCopyName(const QString& stem, const QString& suffix, const QDateTime& time) {
    return stem + QLatin1Char('.') + time.toString(StampFormat) +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

QStringList backupsToPrune(const QStringList& names, const QString& stem, const QString& suffix,
                           const QDateTime& now, const BackupGenerations& keep) {
    const QRegularExpression ours(
        QStringLiteral("^%1\\.(\\d{8}-\\d{6})(?:-(\\d+))?%2$")
            .arg(QRegularExpression::escape(stem),
                 suffix.isEmpty() ? QString() : QRegularExpression::escape(QLatin1Char('.') + suffix)));
    std::vector<DatedCopy> copies;
    for (const QString& name : names)
        if (const QRegularExpressionMatch match = ours.match(name); match.hasMatch()) {
            const QDateTime time = QDateTime::fromString(match.captured(1), StampFormat);
            if (time.isValid())
                copies.push_back({time, match.captured(2).toInt(), name});
        }
    std::sort(copies.begin(), copies.end());

    QSet<QString> kept;
    const auto lastSaves = std::min(copies.size(), static_cast<std::size_t>(std::max(0, keep.lastSaves)));
    for (std::size_t i = copies.size() - lastSaves; i < copies.size(); ++i)
        kept.insert(copies[i].name);
    // Oldest first, so the first copy met in an hour or a day is the one that period keeps.
    QSet<qint64> days;
    QSet<int> hours;
    const QDate today = now.date();
    const QDate firstDay = today.addDays(1 - keep.days);
    for (const DatedCopy& copy : copies) {
        const QDate day = copy.time.date();
        if (keep.days > 0 && day >= firstDay && day <= today && !days.contains(day.toJulianDay())) {
            days.insert(day.toJulianDay());
            kept.insert(copy.name);
        }
        if (keep.days > 0 && day == today && !hours.contains(copy.time.time().hour())) {
            hours.insert(copy.time.time().hour());
            kept.insert(copy.name);
        }
    }
    QStringList pruned;
    for (const DatedCopy& copy : copies)
        if (!kept.contains(copy.name))
            pruned.append(copy.name);
    return pruned;
}

}  // namespace embedded
