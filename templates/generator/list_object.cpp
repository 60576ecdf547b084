/*
 * Turns a cell range into a table by adding the package pieces that a spreadsheet file needs for
 * one: the table part, its content type, a relationship from the sheet and an entry in the sheet's
 * tableParts element. addListObject reads the column names from the header cells first, then
 * registers these pieces under unused numbers. The header texts must therefore be written before
 * the call and stay unchanged afterwards, since the part holds its own copy of them.
 */
#include "templates/generator/list_object.h"

#include <QSet>
#include <string>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace templates::generator {
namespace {

using spreadsheet::SpreadsheetError;

constexpr std::string_view kTableRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table";
constexpr std::string_view kTableContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml";

// Names and headers are free text; an unescaped quote or ampersand would break the XML attribute.
std::string attribute(const QString& text) {
    std::string escaped;
    embedded::ooxml::appendEscapedAttribute(escaped, text.toStdString());
    return escaped;
}

// The filter covers the same range as the table, header included. Column ids run from 1 in sheet
// order, and the stated count must equal the number of tableColumn elements.
std::string tableXml(int id, const QString& name, const spreadsheet::RangeAddress& area,
                     const QStringList& columns) {
    const std::string ref = spreadsheet::a1(area).toStdString();
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"" +
        std::to_string(id) + "\" name=\"" + attribute(name) + "\" displayName=\"" + attribute(name) +
        "\" ref=\"" + ref + "\" totalsRowShown=\"0\"><autoFilter ref=\"" + ref +
        "\"/><tableColumns count=\"" + std::to_string(columns.size()) + "\">";
    for (int i = 0; i < columns.size(); ++i)
        xml += "<tableColumn id=\"" + std::to_string(i + 1) + "\" name=\"" + attribute(columns[i]) + "\"/>";
    // No table style: the sheet's own fills and lines are the ones the format repairs keep.
    xml +=
        "</tableColumns><tableStyleInfo showFirstColumn=\"0\" showLastColumn=\"0\" showRowStripes=\"0\" "
        "showColumnStripes=\"0\"/></table>";
    return xml;
}

QStringList headerTexts(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& area,
                        const QString& name) {
    const spreadsheet::CellBlock header =
        sheet
            .range(spreadsheet::RangeAddress{area.firstRow, area.firstColumn, area.firstRow, area.lastColumn})
            .values();
    QStringList columns;
    QSet<QString> seen;
    for (int column = 1; column <= header.columns(); ++column) {
        const QString text = header.at(1, column).asText();
        // Names are compared in lower case because Excel treats table column names that differ
        // only in case as duplicates. The message gives the sheet column: the second header of an
        // area starting at column 3 is reported as 4.
        if (text.isEmpty() || seen.contains(text.toLower()))
            throw SpreadsheetError(QStringLiteral("提示：表格“%1”的标题行第 %2 列为空或与其他列重名。")
                                       .arg(name)
                                       .arg(area.firstColumn + column - 1));
        seen.insert(text.toLower());
        columns.push_back(text);
    }
    return columns;
}

}  // namespace

void addListObject(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& area,
                   const QString& name) {
    auto* embeddedSheet = dynamic_cast<embedded::EmbeddedWorksheet*>(&sheet);
    if (!embeddedSheet || !embeddedSheet->modelSheet())
        throw SpreadsheetError(QStringLiteral("提示：只有内置电子表格能够生成表格“%1”。").arg(name));
    // Reading the header can throw, so it is done before the workbook model is touched.
    const QStringList columns = headerTexts(sheet, area, name);
    embedded::model::Workbook& workbook = embeddedSheet->embeddedWorkbook().model();
    embedded::model::Sheet& model = *embeddedSheet->modelSheet();

    // Takes the lowest number without a table part in the whole workbook, not just this sheet,
    // because it serves as both the file name and the table id.
    int id = 1;
    while (workbook.carriedParts().count("xl/tables/table" + std::to_string(id) + ".xml"))
        ++id;
    const std::string part = "xl/tables/table" + std::to_string(id) + ".xml";
    workbook.carriedParts()[part] = tableXml(id, name, area, columns);
    workbook.packageInfo().partContentTypes[part] = std::string(kTableContentType);

    std::vector<embedded::model::PartRelationship>& links = model.packageInfo().relationships;
    // Counting links is only a first guess, as ids may have gaps: with rId1 and rId3 present the
    // guess rId3 is taken, and the loop moves on to rId4.
    int linkNumber = static_cast<int>(links.size()) + 1;
    auto taken = [&links](const std::string& candidate) {
        for (const auto& link : links)
            if (link.id == candidate)
                return true;
        return false;
    };
    while (taken("rId" + std::to_string(linkNumber)))
        ++linkNumber;
    const std::string linkId = "rId" + std::to_string(linkNumber);
    // The target is relative to the sheet part's folder. The link must be added before the loop
    // below, which builds the element from the links and would otherwise leave the new table out.
    links.push_back(
        {linkId, std::string(kTableRelationship), "../tables/table" + std::to_string(id) + ".xml", false});

    // One tableParts element lists every table of the sheet.
    std::string parts;
    int count = 0;
    for (const auto& link : links) {
        if (link.type != kTableRelationship)
            continue;
        parts += "<tablePart r:id=\"" + link.id + "\"/>";
        ++count;
    }
    const std::string element =
        "<tableParts count=\"" + std::to_string(count) + "\">" + parts + "</tableParts>";
    // A worksheet may hold only one tableParts element, so the kept one is replaced by the full
    // list instead of gaining a second beside it.
    std::erase_if(model.preserved(), [](const auto& kept) { return kept.name == "tableParts"; });
    model.preserved().push_back({"tableParts", element});
    embeddedSheet->embeddedWorkbook().markChanged();
}

}  // namespace templates::generator
