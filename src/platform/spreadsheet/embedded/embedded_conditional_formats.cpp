#include "platform/spreadsheet/embedded/embedded_conditional_formats.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "platform/spreadsheet/common/formula_shape.h"
#include "platform/spreadsheet/embedded/cell_format_xml.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/embedded/style_item_list.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::FormatChange;
using spreadsheet::SpreadsheetError;

// The extension that holds the newer rule kinds (data bars, icon sets) of the sheet.
constexpr const char* kConditionalFormattingExtension = "{78C0D931-6437-407d-A8EE-F0AAD7539E65}";

std::string printed(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

bool isConditionalFormatting(const model::PreservedElement& element) {
    return ooxml::localName(element.name) == "conditionalFormatting";
}

// A rule's fill keeps its colour as the background colour, as the spreadsheet writes differential formats.
std::string differentialFill(const FormatChange& change) {
    const std::string fill = changedFillXml("<fill/>", change);
    pugi::xml_document document;
    document.load_buffer(fill.data(), fill.size());
    pugi::xml_node pattern = findChild(document.document_element(), "patternFill");
    if (std::string_view(pattern.attribute("patternType").value()) == "solid") {
        pattern.remove_attribute("patternType");
        if (pugi::xml_node color = findChild(pattern, "fgColor"))
            color.set_name("bgColor");
    }
    return printed(document.document_element());
}

std::string differentialFormat(const FormatChange& change) {
    std::string xml = "<dxf>";
    if (changesFont(change))
        xml += changedFontXml("<font/>", change);
    if (changesFill(change))
        xml += differentialFill(change);
    if (changesBorder(change))
        xml += changedBorderXml("<border/>", change);
    return xml + "</dxf>";
}

void checkRuleFormat(const FormatChange& change, const QString& sheetName) {
    const bool unsupported = change.numberFormat || change.fontName || change.fontSize || change.horizontal ||
                             change.vertical || change.indent || change.wrapText || change.locked;
    if (unsupported)
        throw SpreadsheetError(
            QStringLiteral("工作表“%1”的条件格式只能设置字体颜色、加粗、填充和边框。").arg(sheetName));
}

// Every rule moves one place down, so that a new one can stand first.
void lowerPriorities(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (ooxml::localName(child.name()) == "cfRule")
            if (const auto priority = ooxml::parseInteger(child.attribute("priority").value()))
                child.attribute("priority").set_value(*priority + 1);
        lowerPriorities(child);
    }
}

void readRuleFormat(const model::Styles& styles, pugi::xml_node rule, spreadsheet::ConditionalRule& out) {
    const auto dxfId = ooxml::parseInteger(rule.attribute("dxfId").value());
    if (!dxfId)
        return;
    const std::vector<std::string> dxfs = StyleItemList::itemsOf(styles, "dxfs", "dxf");
    if (*dxfId < 0 || static_cast<std::size_t>(*dxfId) >= dxfs.size())
        return;
    const std::string& dxf = dxfs[static_cast<std::size_t>(*dxfId)];
    pugi::xml_document document;
    document.load_buffer(dxf.data(), dxf.size());
    spreadsheet::CellFormat format;
    if (pugi::xml_node font = findChild(document.document_element(), "font")) {
        readFontXml(printed(font), format);
        out.fontColor = format.fontColor;
    }
    if (pugi::xml_node fill = findChild(document.document_element(), "fill")) {
        pugi::xml_node pattern = findChild(fill, "patternFill");
        pugi::xml_node background = findChild(pattern, "bgColor");
        if (background && !pattern.attribute("patternType")) {
            background.set_name("fgColor");
            pattern.append_attribute("patternType").set_value("solid");
        }
        readFillXml(printed(fill), format);
        out.fillColor = format.fillColor;
    }
}

}  // namespace

model::Sheet& EmbeddedConditionalFormats::sheet() const {
    model::Sheet* sheet = worksheet_.modelSheet();
    if (!sheet || !worksheet_.embeddedWorkbook().isOpen())
        throw SpreadsheetError(QStringLiteral("这张工作表已被删除，或它所在的工作簿已经关闭。"));
    return *sheet;
}

void EmbeddedConditionalFormats::addExpressionRule(const spreadsheet::RangeAddress& range,
                                                   const QString& formula, const FormatChange& format) {
    spreadsheet::checkOnSheet(range);
    model::Sheet& target = sheet();
    const QString sheetName = QString::fromStdString(target.name());
    checkRuleFormat(format, sheetName);
    worksheet_.editGuard().check(GuardedEdit::Formats, range);
    const QString expression = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    if (!spreadsheet::isWellFormedFormula(expression))
        throw SpreadsheetError(QStringLiteral("工作表“%1”%2 的条件格式公式“%3”无效。")
                                   .arg(sheetName, spreadsheet::a1(range), formula));

    // Read everything first, so that a damaged element leaves the sheet as it was.
    std::vector<model::PreservedElement> elements = target.preserved();
    for (model::PreservedElement& element : elements) {
        const std::string_view name = ooxml::localName(element.name);
        if (name != "conditionalFormatting" && name != "extLst")
            continue;
        pugi::xml_document document;
        if (!document.load_buffer(element.xml.data(), element.xml.size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata))
            throw SpreadsheetError(
                QStringLiteral("提示：工作表“%1”的条件格式已损坏，无法读取。").arg(sheetName));
        lowerPriorities(document);
        element.xml = printed(document.document_element());
    }
    model::Styles& styles = worksheet_.embeddedWorkbook().model().styles();
    const std::uint32_t dxfId = StyleItemList(styles, "dxfs", "dxf").findOrAdd(differentialFormat(format));

    pugi::xml_document document;
    pugi::xml_node element = document.append_child("conditionalFormatting");
    element.append_attribute("sqref").set_value(spreadsheet::a1(range).toUtf8().constData());
    pugi::xml_node rule = element.append_child("cfRule");
    rule.append_attribute("type").set_value("expression");
    rule.append_attribute("dxfId").set_value(dxfId);
    rule.append_attribute("priority").set_value(1);
    rule.append_child("formula").text().set(expression.toUtf8().constData());
    const auto firstRule = std::find_if(elements.begin(), elements.end(), isConditionalFormatting);
    elements.insert(firstRule, {"conditionalFormatting", printed(element)});
    target.preserved() = std::move(elements);
    worksheet_.embeddedWorkbook().markChanged();
}

std::vector<spreadsheet::ConditionalRule> EmbeddedConditionalFormats::rules() const {
    const model::Sheet& source = sheet();
    const model::Styles& styles = worksheet_.embeddedWorkbook().model().styles();
    std::vector<std::pair<long long, spreadsheet::ConditionalRule>> found;
    for (const model::PreservedElement& element : source.preserved()) {
        if (!isConditionalFormatting(element))
            continue;
        pugi::xml_document document;
        if (!document.load_buffer(element.xml.data(), element.xml.size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata))
            throw SpreadsheetError(QStringLiteral("提示：工作表“%1”的条件格式已损坏，无法读取。")
                                       .arg(QString::fromStdString(source.name())));
        const pugi::xml_node root = document.document_element();
        const QString firstArea =
            QString::fromUtf8(root.attribute("sqref").value()).section(QLatin1Char(' '), 0, 0);
        const auto area = spreadsheet::parseA1Range(firstArea);
        for (pugi::xml_node rule : root.children()) {
            if (ooxml::localName(rule.name()) != "cfRule")
                continue;
            spreadsheet::ConditionalRule entry;
            entry.range = area.value_or(spreadsheet::RangeAddress{});
            if (pugi::xml_node formula = findChild(rule, "formula"))
                entry.formula = QLatin1Char('=') + QString::fromUtf8(formula.child_value());
            readRuleFormat(styles, rule, entry);
            found.emplace_back(ooxml::parseInteger(rule.attribute("priority").value()).value_or(0), entry);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<spreadsheet::ConditionalRule> result;
    for (auto& [priority, rule] : found)
        result.push_back(std::move(rule));
    return result;
}

void EmbeddedConditionalFormats::deleteAll() {
    model::Sheet& target = sheet();
    std::vector<model::PreservedElement> elements = target.preserved();
    std::erase_if(elements, isConditionalFormatting);
    for (auto element = elements.begin(); element != elements.end(); ++element) {
        if (ooxml::localName(element->name) != "extLst")
            continue;
        pugi::xml_document document;
        if (!document.load_buffer(element->xml.data(), element->xml.size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata))
            throw SpreadsheetError(QStringLiteral("提示：工作表“%1”的扩展设置已损坏，无法读取。")
                                       .arg(QString::fromStdString(target.name())));
        pugi::xml_node list = document.document_element();
        for (pugi::xml_node extension = list.first_child(); extension;) {
            pugi::xml_node next = extension.next_sibling();
            if (std::string_view(extension.attribute("uri").value()) == kConditionalFormattingExtension)
                list.remove_child(extension);
            extension = next;
        }
        if (!list.first_child()) {
            elements.erase(element);
            break;
        }
        element->xml = printed(list);
    }
    if (elements.size() == target.preserved().size() && elements == target.preserved())
        return;
    worksheet_.editGuard().check(GuardedEdit::Formats,
                                 {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    target.preserved() = std::move(elements);
    worksheet_.embeddedWorkbook().markChanged();
}

}  // namespace embedded
