// The export of all ledgers: the print workbook's index and ledgers, the formats it picks per account, the
// account set left byte for byte as it was, a cancel that leaves no file, and failed ledgers listed.
#include "ledgers/ledger_export.h"
#include "ledger_workbook.h"
#include "ledgers/ledger_export_sheets.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "session/binding.h"
#include "support/account_set_builder.h"
#include "templates/generator/account_set_workbook.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace ledgers::testing {
namespace {

using spreadsheet::RangeAddress;
using ::testing::HasSubstr;
using ::testing::Not;

// Counted from 1 like the rows, so at(5, 11) is cell K5 of the chart. The tests set it by hand
// after a book is built, because the flag is not among the fields given for the chart rows.
constexpr int QuantityFlagColumn = 11;  // K

// Three-column, foreign-currency, quantity-amount (K "是", also with a currency) and an income account
// whose name holds characters a sheet name may not.
Book exportBook() {
    // 1001 is kept by auxiliary item: in the per-account item mode a single run would ask for the item.
    Book book({{.code = 1001, .name = "库存现金", .p = 500, .auxClass = "1"},
               {.code = 1002, .name = "银行存款", .p = 700, .r = 100, .currency = "美元"},
               {.code = 1405, .name = "库存商品", .p = 1000, .t = 100, .unit = "件"},
               {.code = 1406, .name = "发出商品", .currency = "美元", .unit = "件"},
               {.code = 6001, .name = "主营业务收入[A/B]", .direction = "贷"}},
              {{.date = "2024-01-05", .code = 1001, .debit = 200},
               {.date = "2024-01-05", .code = 6001, .credit = 200},
               {.date = "2024-02-10", .code = 1002, .debit = 720, .foreignDebit = 100},
               {.date = "2024-02-10", .code = 1405, .credit = 720, .quantityCredit = 10},
               {.date = "2024-03-01", .code = 1406, .debit = 50, .quantityDebit = 5}});
    // The first account of the list sits on row 3 of the chart, so rows 5 and 6 are the third and
    // fourth accounts, 1405 and 1406. An account inserted above them shifts them down, and these
    // two row numbers must move with it.
    book.chart.at(5, QuantityFlagColumn) = spreadsheet::CellValue::text(QStringLiteral("是"));
    book.chart.at(6, QuantityFlagColumn) = spreadsheet::CellValue::text(QStringLiteral("是"));
    return book;
}

// Builds the entry through the same function that makes account list entries elsewhere, so the
// tests do not depend on its spacing. The quantity argument shapes the entry's text; the format of
// the exported ledger comes from the chart instead.
QString entry(const char* code, const char* name, bool quantity = false) {
    return workbook::accountListEntry(QString::fromUtf8(code), QString::fromUtf8(name), quantity);
}

// In the order of the chart rows of exportBook. Several tests count on positions here: entry i is
// index line i + 1 and sheet i + 2 of the print workbook, and the formats expected below are
// matched to it by the same i.
const QStringList kEntries = {entry("1001", "库存现金"), entry("1002", "银行存款"),
                              entry("1405", "库存商品", true), entry("1406", "发出商品", true),
                              entry("6001", "主营业务收入[A/B]")};

// Makes a job over the book's whole voucher span, which serves both as the years asked for and as
// the span of the vouchers. The output path may be empty where a caller wants just the options, as
// the single-run comparison does.
LedgerExportJob exportJob(const Book& book, const QStringList& entries, const QString& outputPath) {
    LedgerExportJob job;
    job.accountEntries = entries;
    job.options.years = {book.span.firstYear, book.span.lastYear};
    // Neither the panel's format nor its auxiliary mode reaches the export: no picker, no combined ledger.
    job.options.format = LedgerFormat::MultiColumn;
    job.options.auxMode = AuxLedgerMode::PerAccountAuxLedger;
    job.voucherSpan = book.span;
    job.unitName = book.unitName;
    job.outputPath = outputPath;
    return job;
}

// Every cell of the sheet's used range with its value, number format, boldness and fill, then the print
// area and the column widths: what a printed ledger shows.
std::vector<std::string> snapshot(spreadsheet::Worksheet& sheet) {
    // Just the far corner of the used range is taken from here. The loops start at A1 whatever the
    // range's first cell is, so content shifted by a row or column gives different lines instead
    // of an equal block.
    const RangeAddress used = sheet.usedRange().address();
    std::vector<std::string> lines;
    for (int row = 1; row <= used.lastRow; ++row) {
        std::string line;
        for (int column = 1; column <= used.lastColumn; ++column) {
            // The format is read for blank cells too, so a border row or total line that is styled
            // but empty still counts. A bold cell holding 5 with the format 0.00 becomes
            // "5/0.00/b|". The fill is noted as present or not, without its colour.
            const spreadsheet::CellFormat format = sheet.formatting().format({row, column});
            line += cellText(sheet, row, column) + "/" + format.numberFormat.toStdString() +
                    (format.bold ? "/b" : "") + (format.fillColor ? "/f" : "") + "|";
        }
        lines.push_back(line);
    }
    // A sheet without a print area still gets a line of its own, so the widths that follow keep
    // their place in the list. With 12 used rows, entries 0 to 11 are cells, entry 12 is the area
    // and the widths start at 13.
    const auto area = sheet.pageSetup().printArea();
    lines.push_back(area ? spreadsheet::a1(*area).toStdString() : "no print area");
    for (int column = 1; column <= used.lastColumn; ++column)
        lines.push_back(std::to_string(sheet.structure().columnWidth(column)));
    return lines;
}

// The sheet a link of the index leads to: "'6001 主营业务收入_A_B_'!A1" gives "6001 主营业务收入_A_B_".
QString linkedSheet(const QString& subAddress) {
    // Takes the text before the first "!", so the sheet names used in these tests must not hold
    // that character themselves.
    QString sheet = subAddress.section(u'!', 0, 0);
    // The quotes are stripped as a pair, and an apostrophe inside a quoted name is written twice:
    // 'A''B' gives A'B. An unquoted name passes through unchanged.
    if (sheet.startsWith(u'\'') && sheet.endsWith(u'\''))
        sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return sheet;
}

// A file that cannot be opened marks the test as failed but does not stop it; the result is then
// an empty array. Two unreadable files would compare equal, and it is the expectation on open that
// reports them.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Gives each test its own folder, book and account set, so a test may remove or rename sheets
// without touching the others. The member order matters: accountSet is built from book and must
// stay declared after it.
class LedgerExport : public ::testing::Test {
  protected:
    // The same path on each call within a test, so the path handed to the export and the one
    // checked afterwards agree. The stamp in the name is fixed text, not the time of the run.
    QString outputPath() const {
        return folder.filePath(QStringLiteral("03打印用明细账20240401120000.xlsx"));
    }

    QTemporaryDir folder;
    Book book = exportBook();
    LedgerWorkbook accountSet{book};
};

// Checks the export in three steps: the workbook as a whole, then the index and its links, then
// each ledger cell by cell against a ledger built alone. The sheet list collected in the first
// step is what the other two count positions in.
TEST_F(LedgerExport, IndexLinksEveryLedgerAndLedgersEqualSingleRuns) {
    const LedgerExportResult result = exportAllLedgers(accountSet.application, *accountSet.workbook,
                                                       exportJob(book, kEntries, outputPath()));

    // Has to stop the test on failure, because result.workbook is dereferenced below and is null
    // when an export ends without a workbook.
    ASSERT_EQ(result.status, LedgerExportStatus::Complete) << ledgerExportMessage(result).toStdString();
    EXPECT_THAT(ledgerExportMessage(result).toStdString(), HasSubstr("完成"));
    EXPECT_EQ(result.writtenLedgers, 5);
    ASSERT_TRUE(QFileInfo::exists(outputPath()));
    spreadsheet::Workbook& print = *result.workbook;
    // On success the print workbook stays open under the path it was saved to, with nothing
    // changed since the saving.
    EXPECT_EQ(print.fullName(), outputPath());
    EXPECT_FALSE(print.hasUnsavedChanges());

    QStringList sheets;
    for (const spreadsheet::Worksheet* sheet : print.sheets())
        sheets << sheet->name();
    // The templates went with the clean-up; the name that held "[", "/" and "]" was made safe.
    EXPECT_EQ(sheets, (QStringList{"总目录", "1001 库存现金", "1002 银行存款", "1405 库存商品",
                                   "1406 发出商品", "6001 主营业务收入_A_B_"}));
    EXPECT_TRUE(print.sheetAt(1).isActive());
    EXPECT_FALSE(print.hasMacroProject());
    EXPECT_FALSE(print.findName(QStringLiteral("hh")));
    EXPECT_FALSE(print.findName(QStringLiteral("aa")));

    // Sheet positions count from 1, while the list above counts from 0: sheetAt(1) is sheets[0],
    // the index.
    spreadsheet::Worksheet& index = print.sheetAt(1);
    EXPECT_THAT(rowTexts(index, {4, 1, 8, 4}),
                ::testing::ElementsAre("1|1001|库存现金|三栏式", "2|1002|银行存款|外币金额式",
                                       "3|1405|库存商品|数量金额式", "4|1406|发出商品|数量金额式",
                                       "5|6001|主营业务收入[A/B]|三栏式"));
    QSet<QString> linked;
    for (const spreadsheet::Hyperlink& link : index.objects().hyperlinks()) {
        const QString target = linkedSheet(link.subAddress);
        EXPECT_NE(print.findSheet(target), nullptr) << link.subAddress.toStdString();
        // Ties each link to its own line, not merely to some existing sheet. The second index line
        // is LedgerIndexFirstRow + 1, which gives 3; 1002 is at place 2 of the list, plus 1 also
        // gives 3. An unknown target has place -1 and gives 0, which no line matches.
        EXPECT_EQ(link.anchor.firstRow - LedgerIndexFirstRow + 2, sheets.indexOf(target) + 1);
        linked.insert(target);
    }
    // The loop shows that each link leads somewhere; this shows the reverse, that each ledger
    // sheet is linked. begin() + 1 leaves out the index itself.
    EXPECT_EQ(linked, QSet<QString>(sheets.begin() + 1, sheets.end()));

    // Each ledger equals what the books tab writes for that account in the format the chart gives it.
    const std::vector<LedgerFormat> formats = {LedgerFormat::ThreeColumn, LedgerFormat::ForeignCurrency,
                                               LedgerFormat::QuantityAmount, LedgerFormat::QuantityAmount,
                                               LedgerFormat::ThreeColumn};
    for (int i = 0; i < kEntries.size(); ++i) {
        // A fresh account set for each account, so no single run can be affected by the ledger
        // built before it.
        LedgerWorkbook single(book);
        LedgerRequest request = ledgerRequest(exportJob(book, kEntries, {}).options, kEntries[i]);
        // The options carry the multi-column format set in exportJob, so the expected format has
        // to be put in by hand, as the next line does for the auxiliary mode. Without the latter,
        // 1001 would be built as an item ledger with no item chosen.
        request.format = formats[static_cast<std::size_t>(i)];
        request.auxMode = AuxLedgerMode::NoAuxLedger;
        LedgerSheetJob job = single.job(request);
        job.exportingAllLedgers = true;
        const LedgerSheetOutcome outcome = buildLedgerSheet(*single.workbook, job);
        ASSERT_TRUE(outcome) << outcome.failure.toStdString();
        // sheets[0] is the index, so the ledger of entry i is sheets[i + 1]: entry 0, account
        // 1001, is compared with "1001 库存现金".
        EXPECT_EQ(snapshot(print.sheetNamed(sheets[i + 1])), snapshot(single.sheet(outcome.sheetName)))
            << kEntries[i].toStdString();
    }
}

TEST_F(LedgerExport, SavedFileOpensWithItsIndexAndLinks) {
    const LedgerExportResult result = exportAllLedgers(accountSet.application, *accountSet.workbook,
                                                       exportJob(book, kEntries, outputPath()));
    ASSERT_EQ(result.status, LedgerExportStatus::Complete);

    // A second application reads the file from disk, so the checks see what was saved and not the
    // objects still open in the first one.
    embedded::EmbeddedApplication reader;
    spreadsheet::Workbook* reopened = reader.open(outputPath());
    ASSERT_NE(reopened, nullptr);
    // The index and the five ledgers.
    EXPECT_EQ(reopened->sheetCount(), 6);
    spreadsheet::Worksheet& index = reopened->sheetAt(1);
    EXPECT_EQ(index.name(), QStringLiteral("总目录"));
    const std::vector<spreadsheet::Hyperlink> links = index.objects().hyperlinks();
    // Without this check the loop below would pass on a file that had lost its links.
    EXPECT_FALSE(links.empty());
    for (const spreadsheet::Hyperlink& link : links)
        EXPECT_NE(reopened->findSheet(linkedSheet(link.subAddress)), nullptr)
            << link.subAddress.toStdString();
}

TEST_F(LedgerExport, AccountSetFileStaysByteForByte) {
    // The names the old print macro needed gone, and the used-accounts and format options, stay as they are.
    spreadsheet::Workbook& books = *accountSet.workbook;
    // The names and the two options are set before saveAs, so that they are part of the file whose
    // bytes are taken as the starting point.
    books.addName(QStringLiteral("hh"), QStringLiteral("=凭证表!$A$1"));
    books.addName(QStringLiteral("aa"), QStringLiteral("=凭证表!$A$2"));
    spreadsheet::Worksheet& info = books.sheetNamed(workbook::InfoSheet.toString());
    info.range(QStringLiteral("C35")).setValue(spreadsheet::CellValue::number(4));
    info.range(QStringLiteral("C38")).setValue(spreadsheet::CellValue::text(QString()));
    const QString accountSetPath = folder.filePath(QStringLiteral("账套.xlsm"));
    books.saveAs(accountSetPath);
    // Read between the saving and the export. Read earlier there would be no file yet; read later
    // it could already hold a change made by the export.
    const QByteArray before = fileBytes(accountSetPath);
    const QStringList sheetsBefore = accountSet.sheetNames();

    const LedgerExportResult result =
        exportAllLedgers(accountSet.application, books, exportJob(book, kEntries, outputPath()));
    ASSERT_EQ(result.status, LedgerExportStatus::Complete);
    // What the operation frame does when an operation ends: changed workbooks go back to their files.
    EXPECT_TRUE(accountSet.application.saveChangedWorkbooks().isEmpty());

    EXPECT_FALSE(books.hasUnsavedChanges());
    // Compared after changed workbooks were saved. Had the export left the account set changed,
    // even in a way not visible in its sheets, that saving would have rewritten the file and the
    // bytes could differ.
    EXPECT_EQ(fileBytes(accountSetPath), before);
    EXPECT_EQ(accountSet.sheetNames(), sheetsBefore);
    EXPECT_TRUE(books.findName(QStringLiteral("hh")));
    EXPECT_TRUE(books.findName(QStringLiteral("aa")));
}

TEST_F(LedgerExport, CancelLeavesNoFile) {
    // Stopped before the second ledger, and stopped after the last one just before saving.
    for (const int stopAt : {1, static_cast<int>(kEntries.size())}) {
        std::vector<int> asked;
        const LedgerExportResult result = exportAllLedgers(accountSet.application, *accountSet.workbook,
                                                           exportJob(book, kEntries, outputPath()),
                                                           [&](int done, int total, const QString&) {
                                                               EXPECT_EQ(total, kEntries.size());
                                                               asked.push_back(done);
                                                               // Returning false asks the export to stop. With
                                                               // stopAt 1 that happens once one ledger is done;
                                                               // with 5 the counts 1 to 4 let it go on and it is
                                                               // refused at 5, when all ledgers are built but
                                                               // nothing is saved.
                                                               return done < stopAt;
                                                           });
        EXPECT_EQ(result.status, LedgerExportStatus::Cancelled) << stopAt;
        // The refused count is also the last one reported: if the export carried on after the
        // refusal, a higher count would stand at the end.
        EXPECT_EQ(asked.back(), stopAt);
        EXPECT_EQ(result.workbook, nullptr);
        // A cancel gives no text to show, unlike a failed export, whose message names the cause.
        EXPECT_TRUE(ledgerExportMessage(result).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(outputPath()));
        // The print workbook is closed: only the account set is left open.
        EXPECT_EQ(accountSet.application.workbookCount(), 1);
    }
}

TEST_F(LedgerExport, FailedLedgersAreListedAndNotReportedDone) {
    // An account the chart lacks, and quantity ledgers without their template.
    accountSet.sheet(workbook::QuantityLedgerTemplate.toString()).remove();
    QStringList entries = kEntries;
    // Put second, between accounts that can be built, so the test also shows that the export goes
    // on after a failure instead of ending there.
    entries.insert(1, entry("9999", "不存在"));
    const LedgerExportResult result = exportAllLedgers(accountSet.application, *accountSet.workbook,
                                                       exportJob(book, entries, outputPath()));

    ASSERT_EQ(result.status, LedgerExportStatus::Incomplete);
    // Of the six entries, 1001 and 6001 use the three-column format and are written.
    EXPECT_EQ(result.writtenLedgers, 2);
    std::vector<std::string> failed;
    for (const FailedLedger& failure : result.failedLedgers)
        failed.push_back(accountCodeOfEntry(failure.accountEntry).toStdString());
    // In the order of the entries. 1002 fails along with 1405 and 1406 because a foreign-currency
    // ledger is laid out on the same template as the quantity ledgers.
    EXPECT_EQ(failed, (std::vector<std::string>{"9999", "1002", "1405", "1406"}));
    const std::string message = ledgerExportMessage(result).toStdString();
    EXPECT_THAT(message, Not(HasSubstr("完成")));
    EXPECT_THAT(message, HasSubstr("9999 不存在"));
    EXPECT_THAT(message, HasSubstr("数量金额明细账模板"));
    // What was written is saved, and the index links only the ledgers that exist.
    ASSERT_TRUE(QFileInfo::exists(outputPath()));
    // The index and the two written ledgers; the failed ones leave no sheet behind.
    EXPECT_EQ(result.workbook->sheetCount(), 3);
    EXPECT_EQ(result.workbook->sheetAt(1).objects().hyperlinks().size(), 2u);
}

TEST_F(LedgerExport, WithoutTheVoucherSheetNothingIsMade) {
    // The sheet is looked up by name, so renaming it is enough to make it unavailable while its
    // data stays in the workbook.
    accountSet.sheet(workbook::VoucherSheet.toString()).setName(QStringLiteral("凭证"));
    const LedgerExportResult result = exportAllLedgers(accountSet.application, *accountSet.workbook,
                                                       exportJob(book, kEntries, outputPath()));
    EXPECT_EQ(result.status, LedgerExportStatus::Failed);
    EXPECT_THAT(ledgerExportMessage(result).toStdString(), HasSubstr("凭证表"));
    EXPECT_FALSE(QFileInfo::exists(outputPath()));
    // One open workbook is the account set itself, so no half-made print workbook is left behind.
    EXPECT_EQ(accountSet.application.workbookCount(), 1);
}

TEST_F(LedgerExport, UnwritableFolderReportsAndLeavesNothingOpen) {
    // The folder in this path is not created, so the file cannot be saved there. The account set
    // and entries are the same as in the complete export, which leaves the path as the cause of
    // the failure.
    const QString path = folder.filePath(QStringLiteral("不存在的文件夹/明细账.xlsx"));
    const LedgerExportResult result =
        exportAllLedgers(accountSet.application, *accountSet.workbook, exportJob(book, kEntries, path));
    EXPECT_EQ(result.status, LedgerExportStatus::Failed);
    EXPECT_THAT(ledgerExportMessage(result).toStdString(), HasSubstr("未生成明细账文件"));
    EXPECT_THAT(ledgerExportMessage(result).toStdString(), Not(HasSubstr("完成")));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(accountSet.application.workbookCount(), 1);
}

// No accounts counts as a complete export, not as a failure: the file is saved with the index as
// its one sheet.
TEST_F(LedgerExport, EmptyListStillGivesASavedIndex) {
    const LedgerExportResult result =
        exportAllLedgers(accountSet.application, *accountSet.workbook, exportJob(book, {}, outputPath()));
    ASSERT_EQ(result.status, LedgerExportStatus::Complete);
    EXPECT_TRUE(QFileInfo::exists(outputPath()));
    EXPECT_EQ(result.workbook->sheetCount(), 1);
    EXPECT_EQ(cellText(result.workbook->sheetAt(1), 1, 1), "总目录");
}

// Every ledger of the print workbook equals what the books tab writes for its account, in the format the
// chart gives it, built alone afterwards in the account set.
void expectLedgersEqualSingleRuns(const LedgerExportResult& result, spreadsheet::Workbook& accountSet,
                                  const LedgerExportJob& job) {
    // A failed ASSERT returns from this helper and not from the test that called it. Callers
    // therefore make it their last step, with nothing after it that relies on its result.
    ASSERT_EQ(result.status, LedgerExportStatus::Complete) << ledgerExportMessage(result).toStdString();
    spreadsheet::Workbook& print = *result.workbook;
    // Checked before the loop, which reaches the ledgers by position and needs one sheet for each
    // entry after the index.
    ASSERT_EQ(print.sheetCount(), job.accountEntries.size() + 1);
    // The formats come from the chart through the same class that ExportLedgerFormats tests on its
    // own below. The chart sheet must exist, as the block is dereferenced without a check.
    const ExportLedgerFormats formats(*workbook::viewSheetBlock(accountSet, workbook::ChartSheet));
    for (int i = 0; i < job.accountEntries.size(); ++i) {
        const QString& entry = job.accountEntries[i];
        LedgerSheetJob single;
        // Type and years come from the job's options, so the single run follows whatever the test
        // set there; format, auxiliary mode and item are then replaced one by one.
        single.request = ledgerRequest(job.options, entry);
        single.request.format = formats.formatOf(entry);
        single.request.auxMode = AuxLedgerMode::NoAuxLedger;
        single.request.auxItem.reset();
        single.voucherSpan = job.voucherSpan;
        single.unitName = job.unitName;
        single.exportingAllLedgers = true;
        const LedgerSheetOutcome outcome = buildLedgerSheet(accountSet, single);
        ASSERT_TRUE(outcome) << outcome.failure.toStdString();
        // Positions count from 1 and the index is first, so entry 0 is sheet 2. The comparison
        // stays inside the loop, right after each build, because the next build works in the same
        // account set.
        EXPECT_EQ(snapshot(print.sheetAt(i + 2)), snapshot(accountSet.sheetNamed(outcome.sheetName)))
            << entry.toStdString();
    }
}

TEST(LedgerExportInOnePass, LedgersOfManyAccountsEqualSingleRuns) {
    const Book book = manyAccountsBook();
    const struct {
        LedgerType type;
        LedgerYearRange years;
    } cases[] = {
        {LedgerType::Detail, {2023, 2024}},
        {LedgerType::General, {2023, 2024}},
        {LedgerType::Detail, {2024, 2024}},
    };
    for (const auto& [type, years] : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(type)) + " from " + std::to_string(years.startYear));
        QTemporaryDir folder;
        // A new account set for each case, since the comparison builds its single ledgers into the
        // account set and would leave them there for the next case.
        LedgerWorkbook accountSet(book);
        LedgerExportJob job = exportJob(book, chartAccountEntries(*accountSet.workbook),
                                        folder.filePath(QStringLiteral("明细账.xlsx")));
        // Replaces just the type and the years asked for. The voucher span stays the book's, so
        // the years of a ledger and the years of the vouchers vary independently.
        job.options.type = type;
        job.options.years = years;
        // Guards the comparison: with an empty entry list the export would still be complete and
        // the loop would have nothing to compare.
        ASSERT_EQ(job.accountEntries.size(), 10);
        const LedgerExportResult result = exportAllLedgers(accountSet.application, *accountSet.workbook, job);
        expectLedgersEqualSingleRuns(result, *accountSet.workbook, job);
    }
}

TEST(LedgerExportInOnePass, LedgersOfTheSampleEqualSingleRuns) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& sample =
        templates::generator::buildSampleWorkbook(application, QStringLiteral("x"));
    lanhe::Session session;
    lanhe::testing::registerSpreadsheet(session, application);
    // Must come after the application is registered and before the binding is read: the years,
    // last month and unit name used for the job below are taken from the attached session.
    ASSERT_TRUE(lanhe::AttachWorkbook(session));
    const lanhe::BindingState& binding = session.binding;
    QTemporaryDir folder;
    LedgerExportJob job;
    job.accountEntries = chartAccountEntries(sample);
    job.options.years = {binding.firstVoucherYear, binding.lastVoucherYear};
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    job.outputPath = folder.filePath(QStringLiteral("明细账.xlsx"));
    const LedgerExportResult result = exportAllLedgers(application, sample, job);
    expectLedgersEqualSingleRuns(result, sample, job);
}

TEST(ExportLedgerFormats, FormatComesFromTheChartRow) {
    // Each odd row would give another result if it were read wrongly. The second 1001, a text
    // code, has a currency and would turn the account into a foreign-currency ledger; 2001 has one
    // too, but lies below the row without a code, so it gets the three-column default, as the
    // unknown 9999 does.
    Book book({{.code = 1001, .name = "库存现金"},
               {.code = 1002, .name = "银行存款", .currency = "美元"},
               {.code = 1405, .name = "库存商品", .unit = "件"},
               {.code = 1406, .name = "发出商品", .currency = "美元"},
               {.code = "1001", .name = "重复", .currency = "欧元"},
               {.name = "空编码"},
               {.code = 2001, .name = "空行以下", .currency = "美元"}},
              {});
    // Rows 5 and 6 are 1405 and 1406, as in exportBook. 1406 also has a currency, which tests the
    // precedence of the flag, and its entry below lacks the "≡" sign, so the flag alone decides.
    book.chart.at(5, QuantityFlagColumn) = spreadsheet::CellValue::text(QStringLiteral("是"));
    book.chart.at(6, QuantityFlagColumn) = spreadsheet::CellValue::text(QStringLiteral("是"));
    const ExportLedgerFormats formats(book.chart);
    const struct {
        const char* entry;
        LedgerFormat format;
    } cases[] = {
        {"1001          库存现金", LedgerFormat::ThreeColumn},  // the first of two rows counts
        {"1002          银行存款", LedgerFormat::ForeignCurrency},
        {"1405    ≡    库存商品", LedgerFormat::QuantityAmount},
        {"1406          发出商品", LedgerFormat::QuantityAmount},  // K wins over a currency
        {"2001          空行以下", LedgerFormat::ThreeColumn},     // below the first row without a code
        {"9999          不存在", LedgerFormat::ThreeColumn},
    };
    for (const auto& [text, format] : cases)
        EXPECT_EQ(formats.formatOf(QString::fromUtf8(text)), format) << text;
}

TEST(LedgerSheetNames, SafeShortAndUnique) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    // Takes the plain name of the first case in advance, which is why that case expects the suffix
    // " (2)".
    workbook.sheetAt(1).setName(QStringLiteral("1001 库存现金"));
    // Runs of spaces shrink to one, and the "≡" sign and a leading apostrophe go. Each forbidden
    // character becomes its own underscore, so ":A\B?*" gives "_A_B__". The last name would have
    // 35 characters: 13 for the code and space, 22 for the title. It is cut to Excel's limit of
    // 31, which drops the last four.
    const struct {
        const char* entry;
        const char* name;
    } cases[] = {
        {"1001          库存现金", "1001 库存现金 (2)"},
        {"2202          应付账款:A\\B?*", "2202 应付账款_A_B__"},
        {"1405    ≡    库存商品", "1405 库存商品"},
        {"'3001", "3001"},
        {"100101010101  一个名称非常非常非常非常非常非常非常长的科目",
         "100101010101 一个名称非常非常非常非常非常非常非常"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(ledgerSheetNameFor(workbook, QString::fromUtf8(text)).toStdString(), name) << text;
}

TEST(LedgerExportPath, StampedBesideTheAccountSetAndNeverOverwritten) {
    QTemporaryDir folder;
    // A fixed time makes the stamp predictable: 31 January 2024, 23:59:58 gives 20240131235958,
    // with the month padded to two digits.
    const QDateTime now(QDate(2024, 1, 31), QTime(23, 59, 58));
    const QString first = ledgerExportPath(folder.path(), now);
    EXPECT_EQ(first, QDir(folder.path()).filePath(QStringLiteral("03打印用明细账20240131235958.xlsx")));
    // The path function just proposes a name, so the test has to create the file itself before the
    // name counts as taken. An empty file is enough.
    QFile taken(first);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // The same folder and the same second again: the number goes before the extension, so the file
    // remains an .xlsx.
    EXPECT_EQ(QFileInfo(ledgerExportPath(folder.path(), now)).fileName(),
              QStringLiteral("03打印用明细账20240131235958 (2).xlsx"));
}

}  // namespace
}  // namespace ledgers::testing
