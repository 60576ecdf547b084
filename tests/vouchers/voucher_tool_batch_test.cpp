// lanhe_batch refresh-names and renumber end to end: a saved account set with attachment folders beside it,
// the operation run as a separate process, the output file read back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "bulk_tool_fixture.h"

namespace vouchers {
namespace {

using lanhe::testing::dateCell;
using spreadsheet::CellValue;

// The path is joined at compile time, so LANHE_BINARY_DIR has to be defined as a string literal.
const QString kBatch = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");

struct BatchRun {
    int exitCode = -1;
    QString errors;
};

// Blocks for up to two minutes. A crash is reported as -1, which keeps it apart from a regular
// exit code, and the error output is read as UTF-8 so that Chinese messages can be searched.
BatchRun runBatch(const QStringList& arguments) {
    QProcess batch;
    batch.start(kBatch, arguments);
    batch.waitForFinished(120000);
    return {batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1,
            QString::fromUtf8(batch.readAllStandardError())};
}

class VoucherToolBatchTest : public ::testing::Test {
  protected:
    // The work is done here and not in a constructor because GTEST_SKIP and the ASSERT checks
    // return from the function; a skip or fatal failure here also keeps the test body from
    // running.
    void SetUp() override {
        if (!QFileInfo::exists(kBatch))
            GTEST_SKIP() << "lanhe_batch is not built";
        ASSERT_TRUE(folder_.isValid());
        std::map<int, CellValue> dates;
        for (int row = 3; row <= 6; ++row)
            dates[row] = dateCell(2024, 5, 20);
        lanhe::testing::AccountSetLayout layout = testing::layoutWithDates(dates);
        layout.infoCells[QStringLiteral("C20")] = CellValue::text(QStringLiteral("记-"));
        // Local to the set-up, so this application is gone before the separate process opens the
        // saved file.
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook& workbook = lanhe::testing::addAccountSet(application, layout);
        testing::addLevelledChart(workbook, {{1002, 1, u"银行存款"}, {100201, 2, u"工行"}});
        spreadsheet::Worksheet& vouchers = workbook.sheetNamed(QStringLiteral("凭证表"));
        const char16_t* numbers[] = {u"记-1", u"记-1", u"记-2", u"记-3"};
        for (int row = 3; row <= 6; ++row) {
            vouchers.cell(row, 2).setValue(QString::fromUtf16(numbers[row - 3]));
            // Rows 4 and 6 get account 1002, rows 3 and 5 its sub-account 100201. The old name in
            // column 5 makes a row that was not refreshed easy to recognise.
            vouchers.cell(row, 4).setValue(row % 2 == 0 ? 1002 : 100201);
            vouchers.cell(row, 5).setValue("旧名");
        }
        input_ = folder_.filePath(QStringLiteral("账套.xlsx"));
        workbook.saveAs(input_);
        // Vouchers 1 and 2 get a folder, voucher 3 gets none.
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("附件扫描/2024-05 记-1")));
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("附件扫描/2024-05 记-2")));
    }

    // Opens the file in a new application, so the texts come from what was written to disk. They
    // are copied out before the application and its sheet go.
    QStringList columnOf(const QString& file, int column) {
        embedded::EmbeddedApplication application;
        spreadsheet::Worksheet& sheet = application.open(file)->sheetNamed(QStringLiteral("凭证表"));
        QStringList texts;
        for (int row = 3; row <= 6; ++row)
            texts.append(sheet.cell(row, column).value().asText());
        return texts;
    }
    QStringList folders() const {
        return QDir(folder_.filePath(QStringLiteral("附件扫描")))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir folder_;
    QString input_;
};

TEST_F(VoucherToolBatchTest, RefreshNamesWritesTheFullNames) {
    const QString output = folder_.filePath(QStringLiteral("名称.xlsx"));
    const BatchRun run =
        runBatch({input_, QStringLiteral("--op"), QStringLiteral("refresh-names"), QStringLiteral("--rows"),
                  QStringLiteral("4-5"), QStringLiteral("--out"), output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Row 4 gets the name of 1002 and row 5 the parent's name joined to its own; rows 3 and 6,
    // outside 4-5, keep the old text.
    EXPECT_EQ(columnOf(output, 5), (QStringList{"旧名", "银行存款", "银行存款-工行", "旧名"}));
}

TEST_F(VoucherToolBatchTest, RenumberMovesTheFoldersAndRefusesACollisionWithNothingMoved) {
    const QString refused = folder_.filePath(QStringLiteral("拒绝.xlsx"));
    // No offset is passed. A rise of one would turn 记-1 into 记-2, which row 5 keeps, so the run
    // must fail and write no output file.
    const BatchRun collision =
        runBatch({input_, QStringLiteral("--op"), QStringLiteral("renumber"), QStringLiteral("--rows"),
                  QStringLiteral("3-4"), QStringLiteral("--out"), refused});
    EXPECT_NE(collision.exitCode, 0);
    EXPECT_TRUE(collision.errors.contains(QStringLiteral("同号凭证重复"))) << collision.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
    EXPECT_EQ(folders(), (QStringList{"2024-05 记-1", "2024-05 记-2"}));

    const QString output = folder_.filePath(QStringLiteral("整理.xlsx"));
    // The same input serves again, since the refused run left the folders as they were. With row 6
    // selected too, 记-1 can become 记-3 because the old 记-3 moves on to 记-5.
    const BatchRun run =
        runBatch({input_, QStringLiteral("--op"), QStringLiteral("renumber"), QStringLiteral("--rows"),
                  QStringLiteral("3-6"), QStringLiteral("--offset"), QStringLiteral("2"),
                  QStringLiteral("--out"), output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(columnOf(output, 2), (QStringList{"记-3", "记-3", "记-4", "记-5"}));
    EXPECT_EQ(folders(), (QStringList{"2024-05 记-3", "2024-05 记-4"}));
}

}  // namespace
}  // namespace vouchers
