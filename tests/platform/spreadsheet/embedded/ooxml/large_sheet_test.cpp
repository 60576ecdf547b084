// A sheet big enough to take the paths of large parts: deflated in many blocks on several threads when
// saved, inflated on a second thread while it is read, and a failure on that thread reported on this one.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/embedded/ooxml/shared_strings.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet_writer.h"

namespace embedded::ooxml {
namespace {

constexpr int kRows = 30000;
constexpr int kColumns = 8;

// Depends on row and column alone, so a test can recompute what it stored. Row 1, column 1 gives
// 112648 / 100 + 1 = 1127.48. The largest product, 30000 * 7919, still fits an int.
double valueAt(int row, int column) {
    // Varied digits keep the text from compressing to almost nothing.
    return static_cast<double>((row * 7919 + column * 104729) % 1000003) / 100.0 + row;
}

// Columns 1 to 7 hold numbers and column 8 holds text. The text repeats every 977 rows, so 30000
// text cells share 977 interned strings. Each call builds a new workbook, which a test may change
// freely.
std::unique_ptr<model::Workbook> largeWorkbook() {
    auto workbook = std::make_unique<model::Workbook>();
    workbook->sheets().push_back(std::make_unique<model::Sheet>("大表"));
    model::Sheet& sheet = *workbook->sheets()[0];
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column < kColumns; ++column) {
            model::Cell& cell = sheet.cellForWrite(row, column);
            cell.kind = model::CellKind::Number;
            cell.number = valueAt(row, column);
        }
        model::Cell& text = sheet.cellForWrite(row, kColumns);
        text.kind = model::CellKind::String;
        text.stringIndex = workbook->strings().intern("摘要" + std::to_string(row % 977));
    }
    return workbook;
}

TEST(LargeSheet, RoundTripsThroughTheParallelPaths) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.xlsx"));
    QString error;
    ASSERT_TRUE(saveWorkbook(*largeWorkbook(), path, FileFormat::Xlsx, &error)) << error.toStdString();
    const std::string bytes = testing::readFileBytes(path);
    // 400u << 10 is 409600 bytes. If the sheet ever compressed below that, the test would stop
    // here instead of passing without using the second thread.
    ASSERT_GT(bytes.size(), 400u << 10) << "the sheet must be big enough to be read on a second thread";

    const auto loaded = loadWorkbook(path, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const model::Sheet& sheet = *loaded->sheets()[0];
    ASSERT_EQ(sheet.rowCount(), kRows);
    // Differences are counted and checked once, so a broken reader gives one failure and not up to
    // 240000.
    int mismatches = 0;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column < kColumns; ++column) {
            const model::Cell* cell = sheet.cell(row, column);
            // Compares doubles exactly, so the saved digits must read back to the same value.
            if (!cell || cell->kind != model::CellKind::Number || cell->number != valueAt(row, column))
                ++mismatches;
        }
        const model::Cell* text = sheet.cell(row, kColumns);
        if (!text || loaded->strings().at(text->stringIndex) != "摘要" + std::to_string(row % 977))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// Collects the whole sheet in one string. The text is not cleared between calls, so this relies on
// produce adding to it until it returns false.
std::string sheetXml(const model::Sheet& sheet, const SharedStringTable& table, unsigned threads) {
    const std::unique_ptr<ChunkProducer> producer = worksheetProducer(sheet, table, true, threads);
    std::string text;
    while (producer->produce(text)) {
    }
    return text;
}

TEST(LargeSheet, RowsWrittenOnSeveralThreadsComeOutAsOnOne) {
    const auto workbook = largeWorkbook();
    model::Sheet& sheet = *workbook->sheets()[0];
    // Rows the runs must keep in place: a gap, a styled empty row, settings beyond the last cell, a formula.
    for (int row = 1000; row < 1100; ++row)
        for (int column = 1; column <= kColumns; ++column)
            sheet.eraseCell(row, column);
    // Row 1050 lies inside the erased rows 1000 to 1099 and has settings but no cells, so it is
    // the one row of the gap that must still be written.
    sheet.rowSettingsForWrite(1050).hidden = true;
    sheet.cellForWrite(2000, 12).style = 3;
    sheet.setFormula(2500, kColumns + 1, model::Formula{"A2500+B2500", {}});
    // Row 30040 lies past the last cell, so the writer must also go by row settings to find where
    // the sheet ends.
    model::RowSettings& tall = sheet.rowSettingsForWrite(kRows + 40);
    tall.height = 30;
    tall.customHeight = true;
    // Collected after the edits above, so that the table describes the sheet as it is written.
    const SharedStringTable table = collectSharedStrings(*workbook);

    const std::string one = sheetXml(sheet, table, 1);
    // Compared inside EXPECT_TRUE so that a mismatch prints the thread count and not two whole
    // sheets.
    for (const unsigned threads : {2u, 3u, 8u})
        EXPECT_TRUE(sheetXml(sheet, table, threads) == one) << threads << " threads";
    std::size_t rows = 0;
    for (std::size_t at = one.find("<row "); at != std::string::npos; at = one.find("<row ", at + 1))
        ++rows;
    // 30000 rows less the 100 erased, plus row 1050 and row 30040, make 29902.
    EXPECT_EQ(rows, static_cast<std::size_t>(kRows - 100 + 1 + 1));
    EXPECT_NE(one.find("<row r=\"1050\" hidden=\"1\"></row>"), std::string::npos);
    EXPECT_NE(one.find("<f>A2500+B2500</f>"), std::string::npos);
    EXPECT_TRUE(one.ends_with("</worksheet>"));
}

TEST(LargeSheet, DamageFoundWhileInflatingAheadIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.xlsx"));
    QString error;
    ASSERT_TRUE(saveWorkbook(*largeWorkbook(), path, FileFormat::Xlsx, &error)) << error.toStdString();
    std::string bytes = testing::readFileBytes(path);
    // A zip entry's name stands in its header just before its data, so offsets from the name reach
    // into the compressed sheet.
    const auto sheet = bytes.find("xl/worksheets/sheet1.xml");
    ASSERT_NE(sheet, std::string::npos);
    // Starts well inside the data, so reading begins normally and meets the damage later. XOR with
    // a nonzero value changes every one of the 400 bytes.
    for (std::size_t i = sheet + 300000; i < sheet + 300400; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x3C);
    // The failure must reach the caller as a null workbook and a message that names the file and
    // calls it damaged.
    EXPECT_EQ(loadWorkbookFromBytes(bytes, QStringLiteral("large.xlsx"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("large.xlsx")) && error.contains(QStringLiteral("已损坏")))
        << error.toStdString();
}

}  // namespace
}  // namespace embedded::ooxml
