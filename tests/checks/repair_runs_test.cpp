// The repairs end to end on the generated sample account set: each damage is undone with every value of
// every sheet as it was, the sheets get their layout back, the trial balance stays the same, and what a
// repair will not do on its own is asked or reported.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "balances/account_set_blocks.h"
#include "balances/trial_balance.h"
#include "check_fixture.h"
#include "check_workbook_fixture.h"
#include "checks/chart_data_check.h"
#include "checks/chart_format_plan.h"
#include "checks/chart_format_repair.h"
#include "checks/voucher_format_plan.h"
#include "checks/voucher_format_repair.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/check_batch_scope.h"
#include "session/session.h"
#include "support/account_set_builder.h"
#include "support/seen_colour.h"
#include "templates/generator/account_set_workbook.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;
using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;

// Gives each test a freshly built sample account set with a session bound to it. A test damages
// some cells, runs a repair and compares with what it read before; as GoogleTest creates a new
// fixture for each test, no damage carries over to the next.
class SampleRepairTest : public ::testing::Test {
  protected:
    SampleRepairTest() : sink_(messages) {
        lanhe::testing::registerSpreadsheet(session, application);
        workbook = &templates::generator::buildSampleWorkbook(application, QStringLiteral("x"));
        // Comes last, as it activates the workbook that the line above has just built.
        bind();
    }

    // A function of its own because ASSERT_TRUE returns from the function it stands in, which a
    // constructor does not allow.
    void bind() {
        workbook->activate();
        const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
        ASSERT_TRUE(attached.bound()) << attached.message.toStdString();
    }

    Worksheet& sheet(QStringView name) const { return workbook->sheetNamed(name.toString()); }

    // Every value of every sheet, by name, within the used range as it is now.
    std::map<QString, CellBlock> allValues() const {
        // Keyed by name, so that a sheet added, removed or renamed shows as a difference too.
        std::map<QString, CellBlock> values;
        for (Worksheet* each : workbook->sheets())
            values[each->name()] = each->usedRange().values();
        return values;
    }

    // The values of the sheet from A1 to the given size, for a comparison that ignores format-only rows.
    CellBlock valuesOf(QStringView name, int rows, int columns) const {
        return sheet(name).range(RangeAddress{1, 1, rows, columns}).values();
    }

    // Reads the sheets anew on each call, so a balance taken after a repair comes from the
    // repaired cells. The year is that of the last voucher as the session's binding holds it.
    balances::TrialBalance trialBalance() {
        const auto blocks = balances::readAccountSetBlocks(*workbook, false);
        EXPECT_TRUE(blocks);
        const lanhe::ReportPeriod period{session.binding.lastVoucherYear, 12, 12, 0};
        auto result = balances::ComputeTrialBalance(*blocks, balances::readBalanceInfoSettings(*workbook),
                                                    period, balances::TrialBalanceOptions{});
        EXPECT_TRUE(result);
        return *result;
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    ui::RecordingMessages messages;
    spreadsheet::Workbook* workbook = nullptr;

  private:
    // Built from messages and therefore declared after it, so that it goes first on destruction.
    ui::ScopedMessageSink sink_;
};

// Compares how the cells read, through asText(), and not their types. The sizes are asserted first
// because the loops index both blocks by the expected size.
void expectSameBlocks(const CellBlock& expected, const CellBlock& actual) {
    ASSERT_EQ(expected.rows(), actual.rows());
    ASSERT_EQ(expected.columns(), actual.columns());
    for (int row = 1; row <= expected.rows(); ++row)
        for (int column = 1; column <= expected.columns(); ++column)
            EXPECT_EQ(expected.at(row, column).asText(), actual.at(row, column).asText())
                << "row " << row << " column " << columnLetters(column).toStdString();
}

TEST_F(SampleRepairTest, ChartRepairUndoesTheDamageAndKeepsEveryValue) {
    Worksheet& chart = sheet(workbook::ChartSheet);
    const int lastRow = chart.lastUsedRow();
    // Taken before any damage. It can be compared cell by cell afterwards because the repair
    // deletes both inserted rows again, which brings every account back to its old row.
    const CellBlock before = valuesOf(workbook::ChartSheet, lastRow, ChartTableLastColumn);
    const auto table = chart.objects().listObjectAt({5, 2});

    // A code turned into text with a leading blank, a name with blanks around it and a wrong
    // level: the repair must bring back the number, trim the name and work out the level from the
    // code.
    chart.cell(3, 1).setValue(QStringLiteral(" ") + before.at(3, 1).asText());
    chart.cell(4, 3).setValue(QStringLiteral("  ") + before.at(4, 3).toText() + QStringLiteral(" "));
    chart.cell(5, 2).setValue(9);
    chart.structure().insertRows(7, 2);  // two empty rows among the accounts
    // Row 8 is one of the two inserted rows. A lone blank in P must not make it count as filled,
    // or it would stay behind.
    chart.cell(8, 16).setValue(" ");
    // Spoils only the number format of P3, not its value; the check on the same cell below shows
    // that the format comes back.
    spreadsheet::FormatChange plainNumber;
    plainNumber.numberFormat = QStringLiteral("0");
    chart.formatting().applyFormat({3, 16, 3, 16}, plainNumber);
    // Hidden so that the checks after the run can show that the repair makes the sheet visible and
    // brings it to the front.
    chart.setVisibility(spreadsheet::SheetVisibility::Hidden);

    runChartFormatRepair(session);

    EXPECT_EQ(chart.visibility(), spreadsheet::SheetVisibility::Visible);
    EXPECT_TRUE(chart.isActive());
    // The selection goes one row below the last row as counted with the two inserted rows still
    // there. With lastRow 100 that count is 102, so the cell is A103.
    EXPECT_EQ(application.selection()->addressText(false), QStringLiteral("A%1").arg(lastRow + 3));

    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().value(0).startsWith(ChartRepairEndedMessage));
    expectSameBlocks(before, valuesOf(workbook::ChartSheet, lastRow, ChartTableLastColumn));
    const int last = lastRow + 2;  // measured before the two rows went
    if (table) {
        // The table runs from the header in row 2 to five spare rows below last: with last 102,
        // down to row 107.
        EXPECT_EQ(chart.objects().listObjectAt({5, 2})->range,
                  (RangeAddress{2, 1, last + 5, ChartTableLastColumn}));
    }
    // The bottom right cell of the table, whose lower edge shows that the borders reach the end of
    // the spare rows.
    const spreadsheet::CellFormat corner = chart.formatting().format({last + 5, ChartTableLastColumn});
    EXPECT_EQ(corner.borders[static_cast<int>(spreadsheet::BorderEdge::Bottom)].color,
              spreadsheet::Color::fromRgb(0x3399FF));
    EXPECT_EQ(chart.cell(3, 16).numberFormat(), QStringLiteral("#,##0.00_ "));
    EXPECT_EQ(chart.formatting().format({3, 2}).horizontal, spreadsheet::HorizontalAlignment::Center);
    // The indent is the level less one, so level 2 gives 1. The expected level comes from the
    // block read before the damage; an indent taken from the wrong level 9 would be 8.
    EXPECT_EQ(chart.formatting().format({5, 3}).indent, before.at(5, 2).toNumber() - 1);
}

// A row empty in the table but holding a note right of it (AE) is no empty row: it stays and is named.
TEST_F(SampleRepairTest, ChartRepairKeepsARowWhoseOnlyNoteIsRightOfTheTable) {
    Worksheet& chart = sheet(workbook::ChartSheet);
    // This account is pushed from row 7 to row 9 by the insertion. Only the inserted row without a
    // note is deleted, so it must end in row 8.
    const QString account = chart.cell(7, 1).value().asText();
    chart.structure().insertRows(7, 2);
    chart.cell(7, 31).setValue(QStringLiteral("年底核对"));

    runChartFormatRepair(session);

    EXPECT_EQ(chart.cell(7, 31).value().asText(), QStringLiteral("年底核对"));
    EXPECT_EQ(chart.cell(8, 1).value().asText(), account);  // the empty row 8 went
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("科目设置表 第 7 行 AE 列")))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("删除 1 个空行")))
        << messages.texts()[1].toStdString();
}

TEST_F(SampleRepairTest, VoucherRepairUndoesTheDamageAndKeepsEveryValue) {
    Worksheet& vouchers = sheet(workbook::VoucherSheet);
    const int lastRow = session.binding.lastDatedRow;
    const CellBlock before = valuesOf(workbook::VoucherSheet, lastRow, VoucherTableLastColumn);
    // The typed text is made from the row's own date, so the repaired cell has to return to the
    // same serial number. The weekday is fixed text whatever the date; the repair has to drop it.
    const QDate day = spreadsheet::dateFromSerial(before.at(5, 1).toNumber());

    vouchers.cell(5, 1).setValue(day.toString(QStringLiteral("yyyy.M.d")) + QStringLiteral(" 星期二"));
    // Column F is empty on lines that carry their amount on the other side, so row 7 is taken when
    // row 6 has no number there.
    const int amountRow = before.at(6, 6).isNumber() ? 6 : 7;
    vouchers.cell(amountRow, 6).setValue(QStringLiteral(" ") + before.at(amountRow, 6).asText());
    // Empties the markers of rows 5 to 12 and, on the next line, puts a wrong constant into row 4.
    // As each marker builds on the one above, all of them must be formulas again for the values to
    // match.
    vouchers.range(RangeAddress{5, MarkerColumn, 12, MarkerColumn}).clearContents();
    vouchers.cell(4, MarkerColumn).setValue(7);
    vouchers.cell(lastRow + 30, 22).setValue("远处的备注");  // outside A:U: not data of the table

    messages.scriptAnswer(ui::Answer::No);  // the note beside the vouchers stays

    runVoucherFormatRepair(session);

    // The question answered above is among the three texts, and the closing message comes after
    // everything else.
    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_TRUE(messages.texts().value(2).startsWith(CheckEndedMessage))
        << messages.texts().join(u'\n').toStdString();
    expectSameBlocks(before, valuesOf(workbook::VoucherSheet, lastRow, VoucherTableLastColumn));
    // Values alone would not tell a formula from a constant, so a marker that had been cleared is
    // checked for its formula as well.
    EXPECT_EQ(vouchers.cell(6, MarkerColumn).formula(), markerFormula(6));
    EXPECT_EQ(vouchers.cell(lastRow + 30, 22).value().asText(), QStringLiteral("远处的备注"));
    const auto table = vouchers.objects().listObjectAt({5, 2});
    if (table) {
        // Five spare rows below the last dated row belong to the table; the note 30 rows down does
        // not stretch it.
        EXPECT_EQ(table->range, (RangeAddress{2, 1, lastRow + 5, VoucherTableLastColumn}));
    }
    const spreadsheet::CellFormat header = vouchers.formatting().format({2, 3});
    EXPECT_EQ(header.fillColor, spreadsheet::Color::fromRgb(0x92D050));
    EXPECT_EQ(vouchers.cell(3, 10).numberFormat(), QuantityNumberFormat);
    EXPECT_EQ(vouchers.cell(3, 6).numberFormat(), QStringLiteral("#,##0.00_ "));
}

// Read back from the saved file: the sample's voucher sheet is white around its table, where notes and new
// vouchers are typed, as it is inside it; the title and header rows keep their colours.
TEST_F(SampleRepairTest, VoucherRepairLeavesTheSheetWhiteAroundItsTable) {
    const int lastRow = session.binding.lastDatedRow;
    runVoucherFormatRepair(session);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("repaired.xlsm"));
    // Saved and opened again in a second application, so the colours come from the file and not
    // from what the first one still holds in memory.
    workbook->saveAs(path);
    embedded::EmbeddedApplication reader;
    Worksheet& vouchers = reader.open(path)->sheetNamed(workbook::VoucherSheet.toString());
    // Covers the inside of the table, its last row and both sides of its edge: the table ends at
    // lastRow + 5 and column 21, so lastRow + 6 and column 22 are the first cells outside.
    const struct {
        int row;
        int column;
        const char* fill;
    } cells[] = {
        {1, 3, "#00B0F0"},           // title row
        {2, 3, "#92D050"},           // header row
        {3, 6, "white"},             // a voucher line
        {lastRow + 5, 21, "white"},  // the table's last spare row
        {lastRow + 6, 1, "white"},   // below the table
        {lastRow + 40, 3, "white"},
        {5, 22, "white"},  // beside the table
        {1, 30, "white"},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(spreadsheet::a1(spreadsheet::CellAddress{cell.row, cell.column}).toStdString());
        const spreadsheet::CellFormat format = vouchers.formatting().format({cell.row, cell.column});
        EXPECT_EQ(lanhe::testing::seenFill(format), QString::fromLatin1(cell.fill));
        EXPECT_EQ(lanhe::testing::seenFontColour(format), QStringLiteral("black"));
    }
}

TEST_F(SampleRepairTest, RepairedSampleGivesTheSameTrialBalance) {
    // Computed before the damage below, as the measure for the balance after both repairs.
    const balances::TrialBalance before = trialBalance();
    Worksheet& chart = sheet(workbook::ChartSheet);
    chart.cell(3, 1).setValue(QStringLiteral(" ") + chart.cell(3, 1).value().asText());
    chart.structure().insertRows(6, 1);
    Worksheet& vouchers = sheet(workbook::VoucherSheet);
    vouchers.cell(4, 7).setValue(QStringLiteral(" ") + vouchers.cell(4, 7).value().asText());
    {
        // Batch mode lasts as long as this object, so the inner block limits it to the two
        // repairs. In that mode they leave out their closing messages, which is why no text at all
        // is expected afterwards.
        lanhe::CheckBatchScope chain(session.checkBatchMode);
        runChartFormatRepair(session);
        runVoucherFormatRepair(session);
    }
    const balances::TrialBalance after = trialBalance();

    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(before.rows.size(), after.rows.size());
    // Rows are compared by position, so the accounts must also keep their order.
    for (std::size_t index = 0; index < before.rows.size(); ++index) {
        EXPECT_EQ(before.rows[index].name, after.rows[index].name);
        EXPECT_EQ(before.rows[index].closingDebit, after.rows[index].closingDebit);
        EXPECT_EQ(before.rows[index].closingCredit, after.rows[index].closingCredit);
        EXPECT_EQ(before.rows[index].yearDebit, after.rows[index].yearDebit);
    }
    EXPECT_EQ(before.totals.yearDebit, after.totals.yearDebit);
    EXPECT_EQ(before.totals.openingDebit, after.totals.openingDebit);
}

TEST_F(SampleRepairTest, BrokenReferencesAndStrayRowsAreReportedNotCut) {
    Worksheet& vouchers = sheet(workbook::VoucherSheet);
    const int lastRow = session.binding.lastDatedRow;
    // Only the amount is filled in. Without a date the row lies below the last dated row and is
    // asked about instead of being taken as a voucher.
    vouchers.cell(lastRow + 20, 7).setValue(123);  // a stray amount under the vouchers
    vouchers.cell(4, 19).setFormula(QStringLiteral("=#REF!+1"));
    messages.scriptEnter();  // Enter keeps the stray row

    runVoucherFormatRepair(session);

    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'\n').toStdString();
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    // arg() puts the same number in both places, since the one stray row is both the start and the
    // end of the range asked about.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("第 %1 行至第 %1 行").arg(lastRow + 20)));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("第 4 行 S 列：含有“#REF!”")));
    // The row that was kept is named again in the report, together with the broken formula.
    EXPECT_TRUE(texts[1].contains(QStringLiteral("第 %1 行 A 列").arg(lastRow + 20)));
    EXPECT_TRUE(texts[2].startsWith(CheckEndedMessage));
    EXPECT_EQ(vouchers.cell(4, 19).formula(), QStringLiteral("=#REF!+1"));
    EXPECT_EQ(vouchers.cell(lastRow + 20, 7).value().toNumber(), 123);

    // Emptied before the second run, which asks about the same row again; this time the answer is
    // Yes and the amount must be gone.
    messages.clear();
    messages.scriptAnswer(ui::Answer::Yes);
    runVoucherFormatRepair(session);
    EXPECT_TRUE(vouchers.cell(lastRow + 20, 7).value().isEmpty());
}

TEST_F(SampleRepairTest, ProtectedOrMovedHeaderStopsTheVoucherRepair) {
    Worksheet& vouchers = sheet(workbook::VoucherSheet);
    Worksheet& info = sheet(workbook::InfoSheet);
    lanhe::writeInfoCell(info, workbook::InfoSetting::VoucherSheetProtected, CellValue::number(1));
    const auto before = allValues();
    {
        // Even in batch mode the protection notice is shown; the closing message is not. Comparing
        // all sheets afterwards shows that the repair stopped before writing any value.
        lanhe::CheckBatchScope chain(session.checkBatchMode);
        runVoucherFormatRepair(session);
    }
    EXPECT_EQ(messages.texts(), QStringList{VoucherSheetProtectedMessage});
    EXPECT_EQ(allValues(), before);

    lanhe::writeInfoCell(info, workbook::InfoSetting::VoucherSheetProtected, CellValue::number(0));
    // A row above the title moves the header from row 2 to row 3, which the repair reports instead
    // of formatting the wrong rows. Outside batch mode the closing message follows.
    vouchers.structure().insertRows(1, 1);
    messages.clear();
    runVoucherFormatRepair(session);
    EXPECT_EQ(messages.texts(), (QStringList{voucherHeaderMovedMessage(), CheckEndedMessage}));
}

TEST_F(SampleRepairTest, MissingSheetsAreToldAndTheClosingMessageFollows) {
    // Renamed after binding, so the session is still bound while the repair no longer finds the
    // sheet by its name.
    sheet(workbook::ChartSheet).setName(QStringLiteral("科目设置表1"));
    runChartFormatRepair(session);
    EXPECT_EQ(messages.texts(), (QStringList{ChartSheetMissingMessage, ChartRepairEndedMessage}));
}

TEST_F(SampleRepairTest, ChartRepairReportsWhatItWillNotRewrite) {
    Worksheet& chart = sheet(workbook::ChartSheet);
    const int below = chart.lastUsedRow() + 1;
    // The code can be put right although the name beside it is a formula: the repair decides cell
    // by cell, not for the whole row.
    chart.cell(below, 1).setValue(" 9901");
    // The result has blanks that would be trimmed in a plain name, but writing the trimmed text
    // would replace the formula. It is reported and kept.
    chart.cell(below, 3).setFormula(QStringLiteral("=\"  新科目 \""));
    chart.cell(below + 1, 17).setValue(5);  // no code, no name, but an opening: kept
    // With a letter in it the code is no whole number, so neither a number nor a level can be made
    // from it; it is reported with its text and left.
    chart.cell(below + 2, 1).setValue("9902a");
    chart.cell(below + 2, 3).setValue("杂项");

    runChartFormatRepair(session);

    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(u'\n').toStdString();
    const QString notice = messages.texts()[0];
    EXPECT_TRUE(notice.contains(QStringLiteral("第 %1 行 C 列：是公式，未改动").arg(below)))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("“9902a”"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("第 %1 行 Q 列").arg(below + 1))) << notice.toStdString();
    EXPECT_EQ(chart.cell(below, 1).value().toNumber(), 9901);
    EXPECT_TRUE(chart.cell(below, 3).hasFormula());
    EXPECT_EQ(chart.cell(below + 1, 17).value().toNumber(), 5);
    EXPECT_EQ(chart.cell(below + 2, 1).value().asText(), QStringLiteral("9902a"));
}

// Works on sheets filled from the test's own voucher lines, so the number of rows and the expected
// markers are known exactly.
class VoucherSheetRepairTest : public CheckWorkbookTest {};

// Formats stretched far below the vouchers are cut back in one step; the values stay.
TEST_F(VoucherSheetRepairTest, FormatsFarBelowTheVouchersAreCutBack) {
    std::vector<VoucherLine> lines;
    // With two rows above them, 2398 lines fill rows 3 to 2400. Two lines share each voucher
    // number, debit first; index / 200 reaches 11 at the end, so the months run to December, and
    // the days stay within 1 to 28, valid in any month.
    for (int index = 0; index < 2398; ++index) {
        const bool debit = index % 2 == 0;
        lines.push_back({date(2024, 1 + index / 200, 1 + index % 28),
                         CellValue::text(QStringLiteral("记-%1").arg(index / 2 + 1)),
                         num(debit ? 1001 : 5001), debit ? u"库存现金" : u"主营业务收入",
                         debit ? num(10) : CellValue(), debit ? CellValue() : num(10)});
    }
    const CellBlock vouchers = voucherBlock(lines);
    openAccountSet(vouchers, chartBlock(cleanChart()));
    Worksheet& sheet = workbook->sheetNamed(workbook::VoucherSheet.toString());
    spreadsheet::FormatChange bold;
    bold.bold = true;
    // A format without any value is enough to stretch the used range to row 300000, which the
    // assertion below makes sure of before the repair runs.
    sheet.formatting().applyFormat({300000, 1, 300000, 3}, bold);
    ASSERT_EQ(sheet.usedRange().lastRow(), 300000);

    runVoucherFormatRepair(session);

    // Row 2400 is the last voucher; the margin leaves room for the formatted spare rows under the
    // table.
    EXPECT_LE(sheet.usedRange().lastRow(), 2400 + 15);
    // Stops at column 20 because column 21 holds the markers, which the repair writes itself.
    const CellBlock after = sheet.range(RangeAddress{1, 1, vouchers.rows(), 20}).values();
    for (int row = 1; row <= vouchers.rows(); ++row)
        for (int column = 1; column <= 20; ++column)
            ASSERT_EQ(after.at(row, column).asText(), vouchers.at(row, column).asText())
                << row << "," << column;
    // Only the closing message: rows that hold formats but no values are cut without a question.
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'\n').toStdString();
}

TEST_F(VoucherSheetRepairTest, MarkersAlternateByVoucherAndAnEmptySheetGetsTheFirstTwo) {
    openAccountSet(voucherBlock({
                       {date(2024, 1, 5), txt(u"记-1"), num(1001), u"库存现金", num(5)},
                       {date(2024, 1, 5), txt(u"记-1"), num(5001), u"主营业务收入", {}, num(5)},
                       {date(2024, 1, 6), txt(u"记-2"), num(1001), u"库存现金", num(7)},
                       {date(2024, 1, 6), txt(u"记-2"), num(5001), u"主营业务收入", {}, num(7)},
                       {date(2024, 2, 1), txt(u"记-1"), num(1001), u"库存现金", num(9)},
                   }),
                   chartBlock(cleanChart()));
    Worksheet& vouchers = workbook->sheetNamed(workbook::VoucherSheet.toString());
    runVoucherFormatRepair(session);
    std::vector<double> markers;
    for (int row = 3; row <= 7; ++row)
        markers.push_back(vouchers.cell(row, MarkerColumn).value().toNumber());
    // Row 3 starts with 1 and row 4, the same voucher, keeps it. Row 5 has a new number and turns
    // to -1, and row 6 keeps that. In row 7 both month and number change, but the formula joins
    // them with OR, so the sign turns only once, back to 1.
    EXPECT_EQ(markers, (std::vector<double>{1, 1, -1, -1, 1}));

    // Clears the vouchers but leaves title and header, so the second run meets a sheet without a
    // single voucher.
    vouchers.range(RangeAddress{3, 1, 7, 21}).clearContents();
    messages.clear();
    runVoucherFormatRepair(session);
    EXPECT_EQ(messages.texts().size(), 1);
    // Row 3 has no voucher above to compare with, so it holds the constant 1. Row 4 gets the first
    // formula, and nothing is filled in below it.
    EXPECT_EQ(vouchers.cell(3, MarkerColumn).value().toNumber(), 1);
    EXPECT_EQ(vouchers.cell(4, MarkerColumn).formula(), markerFormula(4));
    EXPECT_FALSE(vouchers.cell(5, MarkerColumn).hasFormula());
    // Without vouchers the table is measured from header row 2 and ends at 2 + 5 = 7. The first
    // run had drawn it down to row 12, so row 8 without a border shows that the old frame was
    // taken back.
    const spreadsheet::CellFormat lastTableCell = vouchers.formatting().format({7, 21});
    EXPECT_EQ(lastTableCell.borders[static_cast<int>(spreadsheet::BorderEdge::Bottom)].weight,
              spreadsheet::BorderWeight::Thin);
    EXPECT_EQ(vouchers.formatting()
                  .format({8, 21})
                  .borders[static_cast<int>(spreadsheet::BorderEdge::Bottom)]
                  .weight,
              spreadsheet::BorderWeight::None);
}

}  // namespace
}  // namespace checks
