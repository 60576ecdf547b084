// The sample account set's first month printed through lanhe_batch into PDF on every paper style: the PDF
// has as many sheets of paper as the vouchers' pages need on that paper, and its first page is not blank.

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "vouchers/voucher_print_layout.h"
#include "workbook/sheet_block.h"
#include "workbook/voucher_date.h"

namespace vouchers {
namespace {

// The test derives the number of voucher pages from the sample sheet by its own count, lets the
// batch program print the same month, and compares that number with the program's report and with
// the sheets of paper in the PDF. Both paths come from the build folder set at compile time.
const QString kBatch = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");
const QString kSample = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm");

// The exit code stays -1 for a program that did not finish or crashed, so a check for 0 fails in
// those cases too.
struct ProcessRun {
    int exitCode = -1;
    QString output;
};

// Waits up to three minutes. Past that the result is the default one with no output, and the
// process is killed as its QProcess goes out of scope. Error output follows the standard output in
// one string.
ProcessRun runProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(180000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// The line counts of the vouchers of January of the sample's year, counted here from the sheet.
std::vector<int> januaryVoucherLines(const QString& path, int& year) {
    // Lives only inside this function, so the workbook is let go before the batch program opens
    // the same file.
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* workbook = application.open(path);
    const spreadsheet::CellBlock block = *workbook::readSheetBlock(*workbook, u"凭证表", 2);
    std::vector<int> lines;
    QString previous;
    // The first voucher row has to carry a date; it sets the year for the whole count.
    year = lanhe::voucherMonth(block.at(3, 1))->year;
    for (int row = 3; row <= block.rows(); ++row) {
        const std::optional<lanhe::VoucherMonth> month = lanhe::voucherMonth(block.at(row, 1));
        // Stops at the first row outside January, so the month's lines have to stand together from
        // row 3 on.
        if (!month || month->month != 1 || month->year != year)
            break;
        const QString number = block.at(row, 2).asText();
        // A voucher starts where the number differs from the row above, so its lines have to be
        // adjacent.
        if (lines.empty() || number != previous)
            lines.push_back(0);
        ++lines.back();
        previous = number;
    }
    return lines;
}

TEST(VoucherPrintPdfTest, TheSamplesFirstMonthPrintsOnTheExpectedSheetsOfPaper) {
    // A build without these two files skips the test; missing PDF tools, by contrast, make it
    // fail.
    if (!QFileInfo::exists(kBatch) || !QFileInfo::exists(kSample))
        GTEST_SKIP() << "lanhe_batch or the generated sample is not built";
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdfinfo.isEmpty() || pdftoppm.isEmpty())
        << "poppler-utils is missing (scripts/install-deps)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The batch program works on a copy, so the shared sample stays as it was built.
    const QString sample = folder.filePath(QStringLiteral("shilizhangtao.xlsm"));
    ASSERT_TRUE(QFile::copy(kSample, sample));
    int year = 0;
    const std::vector<int> lines = januaryVoucherLines(sample, year);
    // With at least four vouchers even the paper that takes three needs a second sheet.
    ASSERT_GT(lines.size(), 3u);

    struct Case {
        int style;
        // How many voucher blocks fit on one sheet of paper.
        int vouchersPerSheet;
    };
    for (const Case c :
         {Case{1, 2}, Case{2, 1}, Case{3, 2}, Case{4, 1}, Case{5, 3}, Case{6, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.style);
        int voucherPages = 0;
        // Rounds up: six lines on a five-line form give 5 / 5 + 1 = 2 pages, five lines give 4 / 5
        // + 1 = 1.
        for (const int count : lines)
            voucherPages += (count - 1) / paperStyle(c.style).linesPerBlock + 1;
        const QString pdf = folder.filePath(QStringLiteral("凭证%1.pdf").arg(c.style));
        const ProcessRun batch = runProcess(
            kBatch, {sample, "--op", "print-vouchers", "--period", QStringLiteral("%1-01").arg(year),
                     "--paper-style", QString::number(c.style), "--out", pdf});
        ASSERT_EQ(batch.exitCode, 0) << batch.output.toStdString();
        // The comma closes the number, so an expected 1 is not found in 12.
        EXPECT_TRUE(batch.output.contains(QStringLiteral("voucher pages: %1,").arg(voucherPages)))
            << batch.output.toStdString();

        const ProcessRun info = runProcess(pdfinfo, {pdf});
        ASSERT_EQ(info.exitCode, 0) << info.output.toStdString();
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
        ASSERT_TRUE(pages.hasMatch());
        // Rounds up as well: seven pages at three to a sheet need (7 + 2) / 3 = 3 sheets.
        EXPECT_EQ(pages.captured(1).toInt(), (voucherPages + c.vouchersPerSheet - 1) / c.vouchersPerSheet);

        const QString picture = folder.filePath(QStringLiteral("page%1").arg(c.style));
        // Draws only the first page, at 30 dots per inch to keep the picture small; with
        // -singlefile the name gets .png and no page number.
        ASSERT_EQ(
            runProcess(pdftoppm, {"-r", "30", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, picture})
                .exitCode,
            0);
        const QImage page(picture + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        // Pixels darker than mid-grey are counted. More than 200 are asked for, so a few stray
        // dots do not pass for a printed page.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dark, 200) << "the first page looks blank";
    }
}

}  // namespace
}  // namespace vouchers
