// Which dated copies a save keeps: the last saves, the first copy of each hour today and the first of each
// day back to the set number of days; copies of other files are never touched.
#include <gtest/gtest.h>

#include "platform/spreadsheet/embedded/backup_generations.h"

namespace {

using embedded::BackupGenerations;
using embedded::backupsToPrune;

const QDateTime Now = QDateTime::fromString(QStringLiteral("2026-12-18 17:30:00"), Qt::ISODate);

QString copyAt(const char* stamp) {
    return QStringLiteral("账套.%1.xlsm").arg(QLatin1String(stamp));
}

TEST(BackupGenerations, ADayOfSavesKeepsTheLastOnesEachHoursFirstAndEachDaysFirst) {
    struct Case {
        const char* stamp;
        bool kept;
        const char* why;
    };
    const Case cases[] = {
        {"20261101-090000", false, "older than the days kept"},
        {"20261119-090000", true, "first of a day 30 days back, today included"},
        {"20261119-180000", false, "second of that day"},
        {"20261215-080000", true, "first of last Tuesday"},
        {"20261215-080000-1", false, "a second save in the same second"},
        {"20261215-170000", false, "later that Tuesday"},
        {"20261218-080102", true, "today's first: the file as the morning found it"},
        {"20261218-080500", false, "same hour as the first"},
        {"20261218-081000", false, "same hour"},
        {"20261218-090000", true, "first of nine o'clock"},
        {"20261218-091500", false, "same hour"},
        {"20261218-170000", true, "first of five o'clock, also a last save"},
        {"20261218-171000", true, "a last save"},
        {"20261218-172000", true, "the newest"},
    };
    QStringList names{QStringLiteral("其他.20261101-090000.xlsm"), QStringLiteral("账套.xlsm"),
                      QStringLiteral("账套.20261101-090000.xlsx"), QStringLiteral("账套.2026-bad.xlsm")};
    QStringList expected;
    for (const Case& entry : cases) {
        names << copyAt(entry.stamp);
        if (!entry.kept)
            expected << copyAt(entry.stamp);
    }
    const QStringList pruned = backupsToPrune(names, QStringLiteral("账套"), QStringLiteral("xlsm"), Now,
                                              {.lastSaves = 3, .days = 30});
    EXPECT_EQ(pruned, expected);
    for (const Case& entry : cases)
        EXPECT_EQ(!pruned.contains(copyAt(entry.stamp)), entry.kept) << entry.stamp << ": " << entry.why;
}

TEST(BackupGenerations, TheSettingsNarrowOrWidenWhatStays) {
    const QStringList names{copyAt("20261210-100000"), copyAt("20261218-090000"), copyAt("20261218-093000"),
                            copyAt("20261218-100000")};
    const auto keptWith = [&](const BackupGenerations& keep) {
        QStringList kept = names;
        for (const QString& name :
             backupsToPrune(names, QStringLiteral("账套"), QStringLiteral("xlsm"), Now, keep))
            kept.removeOne(name);
        return kept;
    };
    EXPECT_EQ(keptWith({.lastSaves = 1, .days = 0}), QStringList{copyAt("20261218-100000")});
    EXPECT_EQ(keptWith({.lastSaves = 0, .days = 1}),
              (QStringList{copyAt("20261218-090000"), copyAt("20261218-100000")}));
    EXPECT_EQ(keptWith({.lastSaves = 0, .days = 10}),
              (QStringList{copyAt("20261210-100000"), copyAt("20261218-090000"), copyAt("20261218-100000")}));
    EXPECT_EQ(keptWith({.lastSaves = 10, .days = 0}), names);
}

TEST(BackupGenerations, ACopyIsNamedAfterItsSaveAndTheRuleReadsAsTheUserSeesIt) {
    EXPECT_EQ(embedded::datedCopyName(QStringLiteral("账套"), QStringLiteral("xlsm"), Now),
              QStringLiteral("账套.20261218-173000.xlsm"));
    EXPECT_EQ(embedded::describeGenerations({}),
              QStringLiteral("最近 10 次保存各一份、今天每小时一份、30 天内每天一份"));
}

}  // namespace
