// A workbook we write opens in openpyxl with the same values, formulas, visibility and names.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "package_fixture.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml {
namespace {

model::Cell number(double value, std::uint32_t style = 0) {
    model::Cell cell;
    cell.kind = model::CellKind::Number;
    cell.number = value;
    cell.style = style;
    return cell;
}

// The cell holds only an index into this workbook's string table, so it must not be placed in
// another workbook.
model::Cell text(model::Workbook& workbook, std::string_view value) {
    model::Cell cell;
    cell.kind = model::CellKind::String;
    cell.stringIndex = workbook.strings().intern(value);
    return cell;
}

// Each item here has its counterpart in the test below; a change to one needs the same change to
// the other.
std::unique_ptr<model::Workbook> workbookForOpenpyxl() {
    auto workbook = std::make_unique<model::Workbook>();
    // Cell A2 refers to this format as style 1, which relies on a new workbook already having
    // format 0. The format is what makes openpyxl return 45321 as the date 2024-01-30 and not as a
    // number.
    workbook->styles().cellFormats().push_back({14, 0, 0, 0, 0, {}, {}});
    for (const char* name : {"凭证表", "科目 余额表", "模板"})
        workbook->sheets().push_back(std::make_unique<model::Sheet>(name));
    workbook->sheets()[1]->setVisibility(model::Visibility::Hidden);
    workbook->sheets()[2]->setVisibility(model::Visibility::VeryHidden);
    model::Sheet& sheet = *workbook->sheets()[0];
    sheet.cellForWrite(1, 1) = text(*workbook, "日期");
    // The outer spaces and the markup characters must survive, so this checks both whitespace
    // handling and XML escaping.
    sheet.cellForWrite(1, 2) = text(*workbook, " 摘要 <&> ");
    sheet.cellForWrite(2, 1) = number(45321, 1);
    sheet.cellForWrite(2, 2) = number(1234.56);
    sheet.cellForWrite(2, 3) = number(0.1);
    sheet.cellForWrite(2, 4) = number(1e20);
    model::Cell flag;
    flag.kind = model::CellKind::Boolean;
    flag.boolean = true;
    sheet.cellForWrite(2, 5) = flag;
    model::Cell error;
    error.kind = model::CellKind::Error;
    error.error = static_cast<std::uint8_t>(spreadsheet::CellError::Div0);
    sheet.cellForWrite(2, 6) = error;
    // The value is the result that belongs to the formula set next: 1234.56 + 0.1 = 1234.66.
    sheet.cellForWrite(3, 2) = number(1234.66);
    sheet.setFormula(3, 2, {"SUM(B2,C2)", {}});
    sheet.cellForWrite(3, 3) = text(*workbook, "余额");
    // Needs quotes because the sheet name contains a space. A1 of that sheet holds 余, so the
    // result is the 余额 stored above.
    sheet.setFormula(3, 3, {"'科目 余额表'!A1&\"额\"", {}});
    sheet.cellForWrite(4, 4) = number(2);
    // The second field is the range the array formula fills, read back below as D4:D5.
    sheet.setFormula(4, 4, {"B2:B3*2", "D4:D5"});
    sheet.rowSettingsForWrite(5) = {24, true, true, 1, false, 0, false};
    // The first entry covers columns 2 to 3 with width 30, the second only column 7, which is
    // hidden.
    sheet.columns() = {{2, 3, 30, true, false, 0, false, 0}, {7, 7, 5, true, true, 0, false, 0}};
    workbook->sheets()[1]->cellForWrite(1, 1) = text(*workbook, "余");
    // The third field is a zero-based sheet index, so 1 means the second sheet; nullopt makes the
    // name valid in the whole workbook.
    workbook->names() = {{"hh", "凭证表!$A$1:$B$3", std::nullopt, false},
                         {"本表", "'科目 余额表'!$B$2", 1, true},
                         {"_xlnm.Print_Area", "'科目 余额表'!$A$1:$C$9", 1, false}};
    workbook->setActiveSheet(0);
    // Comes back inverted, as fullPrecision being false.
    workbook->setPrecisionAsDisplayed(true);
    return workbook;
}

TEST(Openpyxl, ReadsTheSameValuesFormulasVisibilityAndNames) {
    if (!testing::haveOpenpyxlReader())
        GTEST_SKIP() << "no python3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("账套.xlsx"));
    QString error;
    ASSERT_TRUE(saveWorkbook(*workbookForOpenpyxl(), path, FileFormat::Xlsx, &error)) << error.toStdString();
    const QJsonObject book = testing::readWithOpenpyxl(path);
    // The helper returns an empty object when the script prints no valid JSON, so this stops the
    // test before every later check fails too.
    ASSERT_FALSE(book.isEmpty());

    EXPECT_EQ(book["active"].toInt(), 0);
    // The default of true makes a missing key fail the check; a plain toBool() would give false
    // and pass.
    EXPECT_FALSE(book["fullPrecision"].toBool(true));
    const QJsonArray names = book["names"].toArray();
    // Three names were written, but the print area is reported with its sheet, which leaves two.
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].toArray(), (QJsonArray{"hh", "凭证表!$A$1:$B$3", QJsonValue(), false}));
    EXPECT_EQ(names[1].toArray(), (QJsonArray{"本表", "'科目 余额表'!$B$2", 1, true}));

    const QJsonArray sheets = book["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 3);
    const QStringList states = {"visible", "hidden", "veryHidden"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sheets[i].toObject()["state"].toString(), states[i]);
    EXPECT_EQ(sheets[1].toObject()["title"].toString(), QStringLiteral("科目 余额表"));
    // openpyxl hands a print area to its sheet.
    EXPECT_EQ(sheets[1].toObject()["printArea"].toArray(), QJsonArray{"$A$1:$C$9"});

    const QJsonObject first = sheets[0].toObject();
    const QJsonObject cells = first["cells"].toObject();
    // Each cell is read as a type tag and a text. Formula cells give their formula and not the
    // stored result, so the results set above are not checked here.
    const std::pair<const char*, QJsonArray> expected[] = {
        {"A1", {"s", "日期"}},
        {"B1", {"s", " 摘要 <&> "}},
        {"A2", {"d", "2024-01-30T00:00:00"}},
        {"B2", {"n", "1234.56"}},
        {"C2", {"n", "0.1"}},
        {"D2", {"n", "1e+20"}},
        {"E2", {"b", "1"}},
        {"F2", {"e", "#DIV/0!"}},
        {"B3", {"f", "=SUM(B2,C2)"}},
        {"C3", {"f", "='科目 余额表'!A1&\"额\""}},
        {"D4", {"f", "=B2:B3*2"}},
    };
    for (const auto& [address, value] : expected)
        EXPECT_EQ(cells[address].toArray(), value) << address;
    // Together with the loop this rules out extra cells. D5, though inside the array range, must
    // not appear as a cell of its own.
    EXPECT_EQ(cells.size(), static_cast<int>(std::size(expected)));
    EXPECT_EQ(first["arrays"].toObject()["D4"].toString(), QStringLiteral("D4:D5"));

    const QJsonObject row = first["rows"].toObject()["5"].toObject();
    EXPECT_TRUE(row["hidden"].toBool());
    EXPECT_EQ(row["outline"].toInt(), 1);
    EXPECT_EQ(row["height"].toDouble(), 24);
    // Columns B and C share one entry, listed under the first letter with the last column number
    // in max.
    const QJsonObject columnB = first["cols"].toObject()["B"].toObject();
    EXPECT_EQ(columnB["width"].toDouble(), 30);
    EXPECT_EQ(columnB["max"].toInt(), 3);
    EXPECT_TRUE(first["cols"].toObject()["G"].toObject()["hidden"].toBool());
}

}  // namespace
}  // namespace embedded::ooxml
