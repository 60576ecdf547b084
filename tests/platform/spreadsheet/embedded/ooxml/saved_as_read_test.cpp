// Saving a workbook read from a file copies every part that did not change as it was stored, and makes
// only what changed: the rest of the package stays byte for byte, and the file still reads back whole.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {
namespace {

using testing::describeCell;

model::Cell text(model::Workbook& workbook, std::string_view value) {
    model::Cell cell;
    cell.kind = model::CellKind::String;
    cell.stringIndex = workbook.strings().intern(value);
    return cell;
}

model::Cell number(double value, std::uint32_t style = 0) {
    model::Cell cell;
    cell.kind = model::CellKind::Number;
    cell.number = value;
    cell.style = style;
    return cell;
}

std::string sheetViews(bool selected) {
    return selected ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                    : "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
}

// Three sheets with texts, numbers, a date style and a formula; the first one active; a carried part.
std::unique_ptr<model::Workbook> accountSet() {
    auto workbook = std::make_unique<model::Workbook>();
    workbook->styles().cellFormats().push_back({14, 0, 0, 0, 0, {}, {}});
    for (const char* name : {"凭证表", "科目设置表", "报表"}) {
        workbook->sheets().push_back(std::make_unique<model::Sheet>(name));
        workbook->sheets().back()->preserved().push_back(
            {"sheetViews", sheetViews(workbook->sheets().size() == 1)});
    }
    model::Sheet& vouchers = *workbook->sheets()[0];
    vouchers.cellForWrite(1, 23) = number(0);
    for (int row = 3; row < 40; ++row) {
        vouchers.cellForWrite(row, 1) = number(45300 + row, 1);
        vouchers.cellForWrite(row, 3) = text(*workbook, "摘要" + std::to_string(row % 7));
        vouchers.cellForWrite(row, 6) = number(row * 10.25);
    }
    vouchers.cellForWrite(40, 6) = number(0);
    vouchers.setFormula(40, 6, {"SUM(F3:F39)", {}});
    model::Sheet& chart = *workbook->sheets()[1];
    chart.cellForWrite(3, 1) = text(*workbook, "1001");
    chart.cellForWrite(3, 3) = text(*workbook, "库存现金");
    workbook->sheets()[2]->cellForWrite(1, 1) = text(*workbook, "科目余额表");
    workbook->carriedParts()["customXml/item1.xml"] = "<root>一</root>";
    workbook->carriedParts()["docProps/custom.xml"] = "<Properties/>";
    return workbook;
}

void save(const model::Workbook& workbook, const QString& path) {
    QString error;
    ASSERT_TRUE(saveWorkbook(workbook, path, FileFormat::Xlsx, &error)) << error.toStdString();
}

std::unique_ptr<model::Workbook> load(const QString& path) {
    QString error;
    auto workbook = loadWorkbook(path, &error);
    EXPECT_TRUE(workbook) << error.toStdString();
    return workbook;
}

// Each entry of the archive as stored: its compressed bytes and checksum.
std::map<std::string, std::pair<std::string, std::uint32_t>> storedEntries(const QString& path) {
    std::map<std::string, std::pair<std::string, std::uint32_t>> entries;
    auto zip = ZipReader::openFile(path);
    for (const std::string& name : zip->partNames()) {
        const auto part = zip->storedPart(name);
        EXPECT_TRUE(part) << name;
        if (part)
            entries[name] = {part->data, part->crc};
    }
    return entries;
}

// Every cell of every sheet as "sheet!row,column=value", so that two workbooks compare whole.
std::map<std::string, std::string> allCells(const model::Workbook& workbook) {
    std::map<std::string, std::string> cells;
    for (const auto& sheet : workbook.sheets())
        for (int row = 1; row <= sheet->rowCount(); ++row)
            sheet->forEachCellInRow(row, [&](int column, const model::Cell&) {
                const std::string key =
                    sheet->name() + "!" + std::to_string(row) + "," + std::to_string(column);
                cells[key] = describeCell(workbook, *sheet, row, column);
                if (const model::Formula* formula = sheet->formula(row, column))
                    cells[key] += " =" + formula->text;
            });
    return cells;
}

class SavedAsRead : public ::testing::Test {
  protected:
    void SetUp() override {
        first = dir.filePath(QStringLiteral("账套.xlsx"));
        second = dir.filePath(QStringLiteral("再存.xlsx"));
        save(*accountSet(), first);
    }
    QTemporaryDir dir;
    QString first, second;
};

TEST_F(SavedAsRead, UnchangedWorkbookKeepsEveryPartByteForByte) {
    auto workbook = load(first);
    ASSERT_TRUE(workbook);
    // Writing what cells hold already changes nothing.
    model::Sheet& vouchers = *workbook->sheets()[0];
    vouchers.storeCell(1, 23, number(0));
    vouchers.storeCell(3, 3, *vouchers.cell(3, 3));
    vouchers.clearContents(2, 2);
    save(*workbook, second);
    EXPECT_EQ(storedEntries(second), storedEntries(first));
}

TEST_F(SavedAsRead, OneChangedCellRewritesItsSheetAloneAndAppendsItsText) {
    const auto before = storedEntries(first);
    auto workbook = load(first);
    ASSERT_TRUE(workbook);
    workbook->sheets()[1]->storeCell(4, 3, text(*workbook, "银行存款（新）"));
    save(*workbook, second);
    const auto after = storedEntries(second);
    EXPECT_EQ(after.at("xl/worksheets/sheet1.xml"), before.at("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(after.at("xl/worksheets/sheet3.xml"), before.at("xl/worksheets/sheet3.xml"));
    EXPECT_NE(after.at("xl/worksheets/sheet2.xml"), before.at("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(after.at("xl/workbook.xml"), before.at("xl/workbook.xml"));
    EXPECT_EQ(after.at("customXml/item1.xml"), before.at("customXml/item1.xml"));

    auto reread = load(second);
    ASSERT_TRUE(reread);
    auto expected = allCells(*load(first));
    expected["科目设置表!4,3"] = "s:银行存款（新）";
    EXPECT_EQ(allCells(*reread), expected);

    if (!testing::haveOpenpyxlReader())
        GTEST_SKIP() << "no python3";
    const QJsonArray sheets = testing::readWithOpenpyxl(second)["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 3);
    const QJsonObject vouchers = sheets[0].toObject()["cells"].toObject();
    EXPECT_EQ(vouchers["C5"].toArray(), (QJsonArray{"s", "摘要5"}));
    EXPECT_EQ(vouchers["F40"].toArray(), (QJsonArray{"f", "=SUM(F3:F39)"}));
    const QJsonObject chart = sheets[1].toObject()["cells"].toObject();
    EXPECT_EQ(chart["C3"].toArray(), (QJsonArray{"s", "库存现金"}));
    EXPECT_EQ(chart["C4"].toArray(), (QJsonArray{"s", "银行存款（新）"}));
    EXPECT_EQ(sheets[2].toObject()["cells"].toObject()["A1"].toArray(), (QJsonArray{"s", "科目余额表"}));
}

TEST_F(SavedAsRead, AnotherActiveSheetLeavesOneTabSelected) {
    auto workbook = load(first);
    ASSERT_TRUE(workbook);
    workbook->setActiveSheet(2);
    save(*workbook, second);
    const auto parts = testing::readZip(second);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const std::string& xml = parts.at("xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
        EXPECT_EQ(xml.find("tabSelected=\"1\"") != std::string::npos, sheet == 3) << sheet;
    }
    EXPECT_EQ(storedEntries(second).at("xl/worksheets/sheet2.xml"),
              storedEntries(first).at("xl/worksheets/sheet2.xml"));
    auto reread = load(second);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->activeSheet(), 2);
    EXPECT_EQ(allCells(*reread), allCells(*load(first)));
}

TEST_F(SavedAsRead, AddedRemovedAndRenamedSheetsKeepTheOthersAsRead) {
    const auto before = storedEntries(first);
    auto workbook = load(first);
    ASSERT_TRUE(workbook);
    workbook->sheets()[1]->setName("科目表");
    workbook->sheets().erase(workbook->sheets().begin() + 2);
    workbook->sheets().push_back(std::make_unique<model::Sheet>("新表"));
    workbook->sheets().back()->cellForWrite(2, 2) = text(*workbook, "新的");
    save(*workbook, second);

    auto reread = load(second);
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->sheets().size(), 3u);
    EXPECT_EQ(reread->sheets()[1]->name(), "科目表");
    EXPECT_EQ(describeCell(*reread, *reread->sheets()[1], 3, 3), "s:库存现金");
    EXPECT_EQ(describeCell(*reread, *reread->sheets()[2], 2, 2), "s:新的");
    EXPECT_EQ(allCells(*reread).count("报表!1,1"), 0u);
    // The voucher sheet went into the new package as it was stored.
    EXPECT_EQ(storedEntries(second).at("xl/worksheets/sheet1.xml"), before.at("xl/worksheets/sheet1.xml"));
}

TEST_F(SavedAsRead, ChangedCarriedPartIsWrittenAnew) {
    auto workbook = load(first);
    ASSERT_TRUE(workbook);
    workbook->carriedParts()["customXml/item1.xml"] = "<root>二</root>";  // same size, other bytes
    save(*workbook, second);
    EXPECT_EQ(testing::readZip(second).at("customXml/item1.xml"), "<root>二</root>");
    EXPECT_EQ(storedEntries(second).at("docProps/custom.xml"),
              storedEntries(first).at("docProps/custom.xml"));
}

// A calculation chain lists formula cells; it is kept while every sheet is as read and dropped with its
// relationship and content type once one changed, since a stale chain makes spreadsheets repair the file.
TEST_F(SavedAsRead, CalculationChainStaysOnlyWhileNoSheetChanged) {
    auto parts = testing::readZip(first);
    testing::Parts withChain(parts.begin(), parts.end());
    const std::string chainType =
        "<Override PartName=\"/xl/calcChain.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>";
    std::string types = parts.at("[Content_Types].xml");
    types.replace(types.rfind("</Types>"), 8, chainType);
    std::string rels = parts.at("xl/_rels/workbook.xml.rels");
    rels.replace(rels.rfind("</Relationships>"), 16,
                 "<Relationship Id=\"rIdChain\" "
                 "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
                 "Target=\"calcChain.xml\"/></Relationships>");
    testing::setPart(withChain, "[Content_Types].xml", types);
    testing::setPart(withChain, "xl/_rels/workbook.xml.rels", rels);
    testing::setPart(withChain, "xl/calcChain.xml",
                     "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                     "<c r=\"F40\" i=\"1\"/></calcChain>");
    testing::writeZip(first, withChain);

    auto unchanged = load(first);
    ASSERT_TRUE(unchanged);
    save(*unchanged, second);
    EXPECT_EQ(storedEntries(second), storedEntries(first));

    auto changed = load(first);
    ASSERT_TRUE(changed);
    changed->sheets()[0]->removeFormula(40, 6);
    save(*changed, second);
    const auto written = testing::readZip(second);
    EXPECT_EQ(written.count("xl/calcChain.xml"), 0u);
    EXPECT_EQ(written.at("xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    EXPECT_EQ(written.at("[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_TRUE(load(second));
}

}  // namespace
}  // namespace embedded::ooxml
