/*
 * Turns the sheet's hyperlinks and HYPERLINK formulas into SheetLink records, and finds the range
 * an inside location names. A link carries either a location or an outside address, and a leading
 * "#" marks the former and is dropped.
 */
#include "platform/spreadsheet/embedded/viewer/sheet_links.h"

#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace embedded::viewer {
namespace {

using spreadsheet::SpreadsheetError;

// Removes one "#" only; the rest of the text is untouched.
QString withoutHash(QString location) {
    if (location.startsWith(QLatin1Char('#')))
        location.remove(0, 1);
    return location;
}

// Reads a quoted text starting at `position` and leaves `position` just after its closing quote. A
// doubled quote inside stands for one, so "a""b" gives a"b. Going byte by byte is sound in UTF-8,
// where a quote's byte never occurs inside another character.
std::optional<std::string> quotedText(std::string_view text, std::size_t& position) {
    if (position >= text.size() || text[position] != '"')
        return std::nullopt;
    std::string value;
    for (++position; position < text.size(); ++position) {
        if (text[position] != '"') {
            value += text[position];
            continue;
        }
        if (position + 1 < text.size() && text[position + 1] == '"') {
            value += '"';
            ++position;
            continue;
        }
        ++position;
        return value;
    }
    return std::nullopt;  // the text never ends
}

}  // namespace

std::vector<SheetLink> readSheetLinks(spreadsheet::Worksheet& sheet) {
    std::vector<SheetLink> links;
    // An outside address wins: when a link has one, its place within the target is left out.
    for (const spreadsheet::Hyperlink& link : sheet.objects().hyperlinks())
        links.push_back(
            {link.anchor, link.address.isEmpty() ? withoutHash(link.subAddress) : QString(), link.address});
    return links;
}

// Expects the formula without its "=", since the name is compared from the first character, in
// upper or lower case.
std::optional<SheetLink> hyperlinkFormulaLink(std::string_view formula, spreadsheet::CellAddress cell) {
    constexpr std::string_view kCall = "HYPERLINK(";
    if (formula.size() < kCall.size())
        return std::nullopt;
    // The cast matters: std::toupper is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    for (std::size_t i = 0; i < kCall.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(formula[i])) != kCall[i])
            return std::nullopt;
    std::size_t position = kCall.size();
    while (position < formula.size() && formula[position] == ' ')
        ++position;
    const std::optional<std::string> target = quotedText(formula, position);
    if (!target || target->empty())
        return std::nullopt;
    SheetLink link{{cell.row, cell.column, cell.row, cell.column}, {}, {}};
    const QString text = QString::fromStdString(*target);
    if (text.startsWith(QLatin1Char('#')))
        link.location = withoutHash(text);
    else
        link.address = text;
    return link;
}

spreadsheet::Range resolveLocation(const spreadsheet::Workbook& workbook, spreadsheet::Worksheet& from,
                                   const QString& location) {
    // A cell reference is tried before a defined name, so a text that reads as both leads to the
    // cells.
    if (const std::optional<spreadsheet::SheetRange> reference = spreadsheet::parseA1Reference(location)) {
        spreadsheet::Worksheet& sheet =
            reference->sheet.isEmpty() ? from : workbook.sheetNamed(reference->sheet);
        return sheet.range(reference->range);
    }
    if (workbook.findName(location))
        return workbook.namedRange(location);
    throw SpreadsheetError(QStringLiteral("提示：链接的目标“%1”在工作簿中不存在。").arg(location));
}

}  // namespace embedded::viewer
