// Which template a new account set comes from and the name its file gets.

#include <gtest/gtest.h>

#include <QSet>

#include "accountset/new_account_set_plan.h"

namespace accountset {
namespace {

using workbook::StandardCode;
using workbook::WorkbookFormat;

// Feeds template codes, workbook formats and wanted file names through the planning functions and
// compares the exact strings that come back. A code is parsed into a standard and a format, and
// that choice together with a time gives the server's file name and the new file's name. Numbering
// a taken name is tested apart, against a set held in memory. The plans share this fixed moment,
// so 15:04:09 on 31 January 2024 must appear zero-padded as 20240131150409.
const QDateTime Afternoon(QDate(2024, 1, 31), QTime(15, 4, 9));

TEST(NewAccountSetPlanTest, EveryTemplateCodeNamesItsServerFileAndNewFile) {
    struct Case {
        const char16_t* code;
        StandardCode standard;
        WorkbookFormat format;
        const char16_t* serverFile;
        const char16_t* fileName;
    };
    const Case cases[] = {
        {u"01", StandardCode::SmallEnterprise, WorkbookFormat::Xlsm, u"01lanheshujubiao2010.xlsm",
         u"01澜禾财务基础数据表20240131150409.xlsm"},
        {u"11", StandardCode::NonProfit, WorkbookFormat::Xlsm, u"11lanheshujubiao2010.xlsm",
         u"11澜禾财务基础数据表20240131150409.xlsm"},
        {u"21", StandardCode::Government2019, WorkbookFormat::Xlsm, u"21lanheshujubiao2010.xlsm",
         u"21澜禾财务基础数据表20240131150409.xlsm"},
        {u"31", StandardCode::VillageCollective, WorkbookFormat::Xlsm, u"31lanheshujubiao2010.xlsm",
         u"31澜禾财务基础数据表20240131150409.xlsm"},
        {u"02", StandardCode::SmallEnterprise, WorkbookFormat::Xls, u"02lanheshujubiao2003.xls",
         u"02澜禾财务基础数据表20240131150409.xls"},
        {u"32", StandardCode::VillageCollective, WorkbookFormat::Xls, u"32lanheshujubiao2003.xls",
         u"32澜禾财务基础数据表20240131150409.xls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        const std::optional<TemplateChoice> choice = templateChoiceFromCode(QString::fromUtf16(c.code));
        // Stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(choice);
        EXPECT_EQ(*choice, (TemplateChoice{c.standard, c.format}));
        const NewAccountSetFile file = planNewAccountSet(*choice, Afternoon);
        EXPECT_EQ(file.serverFileName, QString::fromUtf16(c.serverFile));
        EXPECT_EQ(file.fileName, QString::fromUtf16(c.fileName));
    }
    // The first digit picks the standard and the second the format, so "41" fails on its 4 and
    // "03" and "10" on their second digit. A full-width zero and a leading space are refused too:
    // the code is neither normalised nor trimmed.
    for (const char16_t* invalid : {u"", u"1", u"03", u"41", u"10", u"001", u"０1", u" 01"})
        EXPECT_FALSE(templateChoiceFromCode(QString::fromUtf16(invalid)))
            << QString::fromUtf16(invalid).toStdString();
}

TEST(NewAccountSetPlanTest, BlankWorkbooksAreSmallEnterpriseWithPrefix01InBothFormats) {
    const NewAccountSetFile xlsm = planBlankWorkbook(WorkbookFormat::Xlsm, Afternoon);
    EXPECT_EQ(xlsm.serverFileName, QStringLiteral("01lanheshujubiao2010.xlsm"));
    EXPECT_EQ(xlsm.fileName, QStringLiteral("01澜禾财务基础数据表20240131150409  空白.xlsm"));
    // The server file changes to 02 for .xls while the new name keeps its 01, so the prefix can't
    // be taken from the server file's name.
    const NewAccountSetFile xls = planBlankWorkbook(WorkbookFormat::Xls, Afternoon);
    EXPECT_EQ(xls.serverFileName, QStringLiteral("02lanheshujubiao2003.xls"));
    EXPECT_EQ(xls.fileName, QStringLiteral("01澜禾财务基础数据表20240131150409  空白.xls"));
}

TEST(NewAccountSetPlanTest, ATakenNameGivesTheNextFreeNumberedName) {
    QSet<QString> taken;
    auto isTaken = [&](const QString& name) { return taken.contains(name); };
    const QString wanted = QStringLiteral("01澜禾财务基础数据表20240131150409.xlsm");
    EXPECT_EQ(freeFileName(wanted, isTaken), wanted);
    // With the plain name and (2) both taken, the search must go on to (3). The number goes before
    // the extension.
    taken << wanted << QStringLiteral("01澜禾财务基础数据表20240131150409(2).xlsm");
    EXPECT_EQ(freeFileName(wanted, isTaken), QStringLiteral("01澜禾财务基础数据表20240131150409(3).xlsm"));
    taken << QStringLiteral("示例账套.xls");
    EXPECT_EQ(freeFileName(QStringLiteral("示例账套.xls"), isTaken), QStringLiteral("示例账套(2).xls"));
}

}  // namespace
}  // namespace accountset
