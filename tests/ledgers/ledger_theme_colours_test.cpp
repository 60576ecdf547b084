// The shading and tip colours of the ledger sheets as another reader of the saved file sees them: the
// opening and total rows and the combined ledger's rule in accent 5 lightened, the tips in accent 3.
#include "combined_aux_fixture.h"
#include "ledger_workbook.h"
#include "ledgers/combined_aux_ledger_run.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace ledgers::testing {
namespace {

// The system's Python, which has the packaged openpyxl, whatever other Python comes first on the path.
QString python() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

// One line per place, as theme_colours.py prints them; empty when the reader could not run.
QStringList themeColoursInFile(const QString& file, const QStringList& places) {
    QProcess reader;
    reader.start(
        python(),
        QStringList{QStringLiteral(LANHE_SOURCE_DIR "/tests/ledgers/theme_colours.py"), file} + places);
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        ADD_FAILURE() << reader.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class LedgerColoursInTheFile : public ::testing::Test {
  protected:
    void SetUp() override {
        QProcess probe;
        probe.start(python(), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
            GTEST_SKIP() << "python3-openpyxl is not installed";
        ASSERT_TRUE(folder.isValid());
    }
    QTemporaryDir folder;
};

constexpr const char* kAccentFiveLightened = "accent5 0.799981688894314";

TEST_F(LedgerColoursInTheFile, DetailLedgerRowsAndTips) {
    const Book book(
        {{.code = 1002, .name = "银行存款", .p = 1000}},
        {{.date = "2024-01-05", .code = 1002, .debit = 200, .summary = "收货款", .number = "记-1"}});
    LedgerWorkbook workbook(book);
    workbook.build(request(book, "1002"));
    const QString file = folder.filePath(QStringLiteral("明细账.xlsx"));
    workbook.workbook->saveAs(file);

    // Opening row 6, month total row 8; the tips from L7.
    const QStringList colours =
        themeColoursInFile(file, {QStringLiteral("明细账!A6:fill"), QStringLiteral("明细账!H8:fill"),
                                  QStringLiteral("明细账!L8:font")});
    EXPECT_EQ(colours,
              (QStringList{kAccentFiveLightened, kAccentFiveLightened, QStringLiteral("accent3 0.0")}));
}

TEST_F(LedgerColoursInTheFile, CombinedAuxLedgerRule) {
    const Book book = combinedAuxBook();
    LedgerWorkbook workbook(book, combinedAuxItems());
    const QString failure =
        buildCombinedAuxLedgerSheet(*workbook.workbook, {QString::fromUtf8(kItem101Entry),
                                                         {book.span.firstYear, book.span.lastYear},
                                                         book.span,
                                                         book.unitName});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString file = folder.filePath(QStringLiteral("综合.xlsx"));
    workbook.workbook->saveAs(file);

    EXPECT_EQ(themeColoursInFile(file, {QStringLiteral("明细账:rule")}), QStringList{kAccentFiveLightened});
}

}  // namespace
}  // namespace ledgers::testing
