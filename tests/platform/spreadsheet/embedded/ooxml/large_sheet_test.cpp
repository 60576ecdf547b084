// A sheet big enough to take the paths of large parts: deflated in many blocks on several threads when
// saved, inflated on a second thread while it is read, and a failure on that thread reported on this one.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml {
namespace {

constexpr int kRows = 30000;
constexpr int kColumns = 8;

double valueAt(int row, int column) {
    // Varied digits keep the text from compressing to almost nothing.
    return static_cast<double>((row * 7919 + column * 104729) % 1000003) / 100.0 + row;
}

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
    ASSERT_GT(bytes.size(), 400u << 10) << "the sheet must be big enough to be read on a second thread";

    const auto loaded = loadWorkbook(path, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const model::Sheet& sheet = *loaded->sheets()[0];
    ASSERT_EQ(sheet.rowCount(), kRows);
    int mismatches = 0;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column < kColumns; ++column) {
            const model::Cell* cell = sheet.cell(row, column);
            if (!cell || cell->kind != model::CellKind::Number || cell->number != valueAt(row, column))
                ++mismatches;
        }
        const model::Cell* text = sheet.cell(row, kColumns);
        if (!text || loaded->strings().at(text->stringIndex) != "摘要" + std::to_string(row % 977))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(LargeSheet, DamageFoundWhileInflatingAheadIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.xlsx"));
    QString error;
    ASSERT_TRUE(saveWorkbook(*largeWorkbook(), path, FileFormat::Xlsx, &error)) << error.toStdString();
    std::string bytes = testing::readFileBytes(path);
    const auto sheet = bytes.find("xl/worksheets/sheet1.xml");
    ASSERT_NE(sheet, std::string::npos);
    for (std::size_t i = sheet + 300000; i < sheet + 300400; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x3C);
    EXPECT_EQ(loadWorkbookFromBytes(bytes, QStringLiteral("large.xlsx"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("large.xlsx")) && error.contains(QStringLiteral("已损坏")))
        << error.toStdString();
}

}  // namespace
}  // namespace embedded::ooxml
