// Writing a workbook and reading it back gives the same model: values of every kind, formulas, visibility,
// names, row and column settings, the active sheet and the precision option.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "package_fixture.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml {
namespace {

using model::Cell;
using model::CellKind;
using testing::describeCell;

struct CellCase {
    int row, column;
    CellKind kind;
    double number = 0;
    std::string text;
    std::uint32_t style = 0;
};

// Texts that the XML must escape or keep exactly.
const std::vector<std::string> kTexts = {
    "摘要：收到货款", " 前后空格 ", "<&>\"'",   "换行\n第二行", "控制\x01字符",
    "_x0041_ 字面",   "",           "制表\t符", "回车\r\n",     "𠀀 四字节",
};

Cell number(double value, std::uint32_t style = 0) {
    Cell cell;
    cell.kind = CellKind::Number;
    cell.number = value;
    cell.style = style;
    return cell;
}

std::unique_ptr<model::Workbook> sampleWorkbook() {
    auto workbook = std::make_unique<model::Workbook>();
    workbook->styles().numberFormats()[176] = "yyyy\"年\"m\"月\"d\"日\"";
    workbook->styles().cellFormats().push_back({14, 0, 0, 0, 0, {}, {}});
    workbook->styles().cellFormats().push_back(
        {176, 0, 0, 0, 0, " applyNumberFormat=\"1\"", "<alignment horizontal=\"center\"/>"});

    for (const char* name : {"凭证表", "科目 余额表", "隐藏", "报表"})
        workbook->sheets().push_back(std::make_unique<model::Sheet>(name));
    model::Sheet& vouchers = *workbook->sheets()[0];
    workbook->sheets()[1]->setVisibility(model::Visibility::Hidden);
    workbook->sheets()[2]->setVisibility(model::Visibility::VeryHidden);
    workbook->setActiveSheet(3);
    workbook->setPrecisionAsDisplayed(true);

    const double numbers[] = {0, 0.1, -2.675, 1e20, 1.5e-300, 123456789012345.0, 45000.5, -0.0000001};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        vouchers.cellForWrite(2, 1 + static_cast<int>(i)) = number(numbers[i]);
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        Cell& cell = vouchers.cellForWrite(3, 1 + static_cast<int>(i));
        cell.kind = CellKind::String;
        cell.stringIndex = workbook->strings().intern(kTexts[i]);
    }
    for (int i = 0; i < 2; ++i) {
        Cell& cell = vouchers.cellForWrite(4, 1 + i);
        cell.kind = CellKind::Boolean;
        cell.boolean = i == 1;
    }
    for (int e = 0; e <= static_cast<int>(spreadsheet::CellError::GettingData); ++e) {
        Cell& cell = vouchers.cellForWrite(5, 1 + e);
        cell.kind = CellKind::Error;
        cell.error = static_cast<std::uint8_t>(e);
    }
    vouchers.cellForWrite(6, 1) = number(45321, 1);  // a date by its format
    vouchers.cellForWrite(6, 2) = number(45321.25, 2);
    vouchers.cellForWrite(6, 5).style = 2;  // styled, no value

    // Formulas: plain with a cached number, cross-sheet with a cached text, array, one never calculated.
    vouchers.cellForWrite(7, 1) = number(0.1);
    vouchers.setFormula(7, 1, {"SUM(A2:B2)", {}});
    Cell& crossSheet = vouchers.cellForWrite(7, 2);
    crossSheet.kind = CellKind::String;
    crossSheet.stringIndex = workbook->strings().intern("余额 x");
    vouchers.setFormula(7, 2, {"'科目 余额表'!A1&\" x\"&IF(A2<1,\"<\",\">\")", {}});
    vouchers.cellForWrite(7, 3) = number(0.2);
    vouchers.cellForWrite(8, 3) = number(-5.35);
    vouchers.setFormula(7, 3, {"A2:B2*2", "C7:C8"});
    vouchers.setFormula(7, 4, {"NOW()", {}});

    vouchers.rowSettingsForWrite(2) = {20.25, true, false, 0, false, 0, false};
    vouchers.rowSettingsForWrite(3) = {0, false, true, 2, true, 0, false};
    vouchers.rowSettingsForWrite(9) = {0, false, false, 1, false, 2, true};  // a styled row without cells
    vouchers.columns() = {{1, 1, 12.5, true, false, 0, false, 0}, {2, 4, 9.140625, false, true, 1, true, 1}};
    vouchers.preserved() = {
        {"sheetViews",
         "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
         "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>"},
        {"mergeCells", "<mergeCells count=\"1\"><mergeCell ref=\"A10:B10\"/></mergeCells>"},
        {"pageMargins",
         "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
         "footer=\"0.3\"/>"}};

    workbook->sheets()[1]->cellForWrite(1, 1) = number(7);
    workbook->sheets()[3]->cellForWrite(1048576, 16384) = number(1);  // the last cell a sheet has

    workbook->names() = {{"hh", "凭证表!$A$2:$B$3", std::nullopt, false},
                         {"_xlnm.Print_Area", "'科目 余额表'!$A$1:$C$9", 1, true},
                         {"本地", "报表!$A$1", 3, false}};
    return workbook;
}

std::unique_ptr<model::Workbook> saveAndLoad(const model::Workbook& workbook, const QString& path,
                                             FileFormat format = FileFormat::Xlsx) {
    QString error;
    EXPECT_TRUE(saveWorkbook(workbook, path, format, &error)) << error.toStdString();
    auto loaded = loadWorkbook(path, &error);
    EXPECT_TRUE(loaded) << error.toStdString();
    return loaded;
}

void expectSameSheets(const model::Workbook& expected, const model::Workbook& actual) {
    ASSERT_EQ(actual.sheets().size(), expected.sheets().size());
    for (std::size_t s = 0; s < expected.sheets().size(); ++s) {
        const model::Sheet& a = *expected.sheets()[s];
        const model::Sheet& b = *actual.sheets()[s];
        SCOPED_TRACE(a.name());
        EXPECT_EQ(b.name(), a.name());
        EXPECT_EQ(b.visibility(), a.visibility());
        const int rows = std::max(a.rowCount(), b.rowCount());
        for (int row = 1; row <= rows; ++row) {
            EXPECT_EQ(b.rowSettings(row), a.rowSettings(row)) << "row " << row;
            a.forEachCellInRow(row, [&](int column, const Cell& cell) {
                if (cell.isBlank() && cell.style == 0)
                    return;
                const Cell* other = b.cell(row, column);
                ASSERT_NE(other, nullptr) << row << "," << column;
                EXPECT_EQ(describeCell(actual, b, row, column), describeCell(expected, a, row, column))
                    << row << "," << column;
                EXPECT_EQ(other->style, cell.style) << row << "," << column;
                EXPECT_EQ(other->hasFormula, cell.hasFormula) << row << "," << column;
                if (cell.hasFormula) {
                    EXPECT_EQ(*b.formula(row, column), *a.formula(row, column));
                }
            });
        }
        EXPECT_EQ(b.formulaCount(), a.formulaCount());
        EXPECT_EQ(b.columns(), a.columns());
        EXPECT_EQ(b.preserved(), a.preserved());
    }
}

TEST(RoundTrip, ModelReadsBackAsWritten) {
    QTemporaryDir dir;
    const auto workbook = sampleWorkbook();
    const auto loaded = saveAndLoad(*workbook, dir.filePath("round.xlsx"));
    ASSERT_TRUE(loaded);
    expectSameSheets(*workbook, *loaded);
    EXPECT_EQ(loaded->names(), workbook->names());
    EXPECT_EQ(loaded->activeSheet(), 3);
    EXPECT_TRUE(loaded->precisionAsDisplayed());
    EXPECT_EQ(loaded->styles().cellFormats(), workbook->styles().cellFormats());
    EXPECT_EQ(loaded->styles().numberFormats(), workbook->styles().numberFormats());
    EXPECT_EQ(loaded->styles().numberFormatCode(1), "yyyy/m/d");
}

TEST(RoundTrip, SecondSaveWritesTheSameParts) {
    QTemporaryDir dir;
    const auto workbook = sampleWorkbook();
    const auto loaded = saveAndLoad(*workbook, dir.filePath("first.xlsx"));
    ASSERT_TRUE(loaded);
    QString error;
    ASSERT_TRUE(saveWorkbook(*loaded, dir.filePath("second.xlsx"), FileFormat::Xlsx, &error));
    EXPECT_EQ(testing::readZip(dir.filePath("second.xlsx")), testing::readZip(dir.filePath("first.xlsx")));
}

TEST(RoundTrip, PrecisionOffAndFirstSheetActiveLeaveNoTrace) {
    QTemporaryDir dir;
    model::Workbook workbook;
    workbook.sheets().push_back(std::make_unique<model::Sheet>("Sheet1"));
    const auto loaded = saveAndLoad(workbook, dir.filePath("plain.xlsx"));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->precisionAsDisplayed());
    EXPECT_EQ(loaded->activeSheet(), 0);
    const auto parts = testing::readZip(dir.filePath("plain.xlsx"));
    EXPECT_EQ(parts.at("xl/workbook.xml").find("fullPrecision"), std::string::npos);
    EXPECT_NE(parts.at("xl/worksheets/sheet1.xml").find("<dimension ref=\"A1\"/>"), std::string::npos);
}

TEST(RoundTrip, DimensionCoversTheUsedRange) {
    QTemporaryDir dir;
    const auto workbook = sampleWorkbook();
    QString error;
    ASSERT_TRUE(saveWorkbook(*workbook, dir.filePath("d.xlsx"), FileFormat::Xlsx, &error));
    const auto parts = testing::readZip(dir.filePath("d.xlsx"));
    EXPECT_NE(parts.at("xl/worksheets/sheet1.xml").find("<dimension ref=\"A2:J8\"/>"), std::string::npos);
    EXPECT_NE(parts.at("xl/worksheets/sheet4.xml").find("<dimension ref=\"XFD1048576\"/>"),
              std::string::npos);
}

TEST(RoundTrip, CarriedElementsAreWrittenInTheOrderTheSheetRequires) {
    QTemporaryDir dir;
    model::Workbook workbook;
    workbook.sheets().push_back(std::make_unique<model::Sheet>("S"));
    // Added out of order, as code that edits a sheet may do.
    workbook.sheets()[0]->preserved() = {
        {"pageMargins",
         "<pageMargins left=\"1\" right=\"1\" top=\"1\" bottom=\"1\" header=\"0\" footer=\"0\"/>"},
        {"mergeCells", "<mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/></mergeCells>"},
        {"sheetPr", "<sheetPr><tabColor rgb=\"FFFF0000\"/></sheetPr>"}};
    const auto loaded = saveAndLoad(workbook, dir.filePath("order.xlsx"));
    ASSERT_TRUE(loaded);
    std::vector<std::string> order;
    for (const auto& element : loaded->sheets()[0]->preserved())
        order.push_back(element.name);
    EXPECT_EQ(order, (std::vector<std::string>{"sheetPr", "mergeCells", "pageMargins"}));
}

}  // namespace
}  // namespace embedded::ooxml
