// The exported workbook as other readers see the saved file: openpyxl lists its statement sheets and reads
// the figures the program wrote, and LibreOffice opens and converts it. Skipped where a reader is missing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "export_fixture.h"
#include "platform/ui/message_box.h"
#include "statements/report_export.h"
#include "templates/data/sample_account_set.h"

namespace statements {
namespace {

// The system's Python, which has the packaged openpyxl, whatever other Python comes first on the path.
QString python() {
    // Without the system's own interpreter, the bare name leaves the search to the path.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

// The output is standard output after a successful run and standard error after a failed one, so a
// failing assertion can print the reader's own complaint.
struct ReaderRun {
    bool ran = false;
    QString output;
};

// Scratch files of the readers go to the test's folder, never to /tmp.
ReaderRun runReader(const QString& program, const QStringList& arguments, int seconds,
                    const QString& scratch = {}) {
    QProcess process;
    if (!scratch.isEmpty()) {
        // A process environment set by hand replaces the inherited one whole. Starting from the
        // system's copy keeps PATH and HOME for the reader.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), scratch);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    // The wait fails on a timeout and also when the program could not be started; a crash or a
    // nonzero exit code counts as failure too. The limit is in milliseconds, so 60 seconds become
    // 60000.
    if (!process.waitForFinished(seconds * 1000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {false, QString::fromUtf8(process.readAllStandardError())};
    return {true, QString::fromUtf8(process.readAllStandardOutput())};
}

TEST(ExportedFileReadersTest, OpenpyxlAndLibreOfficeReadTheExportedWorkbook) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    testing::BoundSample sample(testing::copyOfSample(folder, QStringLiteral("账套.xlsm")));
    // Month 3 closes the first quarter, so a job for this single month yields both a monthly
    // balance sheet and a quarterly income statement.
    const ReportBatchJob job{{templates::SampleYear, 3, 3},
                             {.monthlyBalanceSheet = true, .quarterlyIncome = true},
                             reportExportPath(folder.path(), QDateTime::currentDateTime())};
    const ReportExportResult result =
        exportReportBatch(sample.session, sample.application, *sample.workbook, job);
    ASSERT_EQ(result.status, ReportExportStatus::Complete) << reportExportMessage(result).toStdString();
    // The workbook is recalculated so that C9 is current before it serves as the expected figure
    // for the saved file.
    result.workbook->calculate();
    const double assets = result.workbook->sheetNamed(QStringLiteral("资产负债表3"))
                              .range(QStringLiteral("C9"))
                              .value()
                              .toNumber();

    // Importing the module is the probe: if it fails, this half is skipped and the test goes on to
    // LibreOffice.
    if (runReader(python(), {QStringLiteral("-c"), QStringLiteral("import openpyxl")}, 60).ran) {
        // Loaded this way, openpyxl returns a formula as its text, which would convert to 0 below.
        // A nonzero match therefore also shows that C9 was saved as a plain figure.
        const ReaderRun read = runReader(python(),
                                         {QStringLiteral("-c"),
                                          QStringLiteral("import sys, openpyxl\n"
                                                         "book = openpyxl.load_workbook(sys.argv[1])\n"
                                                         "print('|'.join(book.sheetnames))\n"
                                                         "print(book['资产负债表3']['C9'].value)\n"),
                                          job.outputPath},
                                         60);
        ASSERT_TRUE(read.ran) << read.output.toStdString();
        const QStringList lines = read.output.split(u'\n', Qt::SkipEmptyParts);
        // One line per print call; the empty piece after the last newline has been dropped by the
        // split.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("资产负债表3|利润表Q1"));
        EXPECT_NEAR(lines[1].toDouble(), assets, 0.005);
    }

    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!office.isEmpty()) {
        // A profile inside the test's folder keeps the run apart from the user's own LibreOffice,
        // whose open instance could otherwise take over the call. The option expects a URL, not a
        // path.
        const QString profile = QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
        const QString converted = folder.filePath(QStringLiteral("converted"));
        const ReaderRun conversion =
            runReader(office,
                      {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + profile,
                       QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"),
                       converted, job.outputPath},
                      180, folder.path());
        ASSERT_TRUE(conversion.ran) << conversion.output.toStdString();
        // The exit code alone does not prove that a document was written, so the output folder is
        // counted.
        EXPECT_EQ(QDir(converted).entryList(QDir::Files).size(), 1);
    }
}

}  // namespace
}  // namespace statements
