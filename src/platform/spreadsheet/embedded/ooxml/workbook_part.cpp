#include "platform/spreadsheet/embedded/ooxml/workbook_part.h"

#include <array>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

constexpr std::array<std::string_view, 19> kWorkbookOrder = {"fileVersion",    "fileSharing",
                                                             "workbookPr",     "workbookProtection",
                                                             "bookViews",      "sheets",
                                                             "functionGroups", "externalReferences",
                                                             "definedNames",   "calcPr",
                                                             "oleSize",        "customWorkbookViews",
                                                             "pivotCaches",    "smartTagPr",
                                                             "smartTagTypes",  "webPublishing",
                                                             "fileRecoveryPr", "webPublishObjects",
                                                             "extLst"};

bool isTrue(std::string_view value) {
    return value == "1" || value == "true";
}

model::Visibility visibilityOf(std::string_view state) {
    if (state == "hidden")
        return model::Visibility::Hidden;
    if (state == "veryHidden")
        return model::Visibility::VeryHidden;
    return model::Visibility::Visible;
}

// The r:id of a <sheet>, whatever prefix the file binds to the relationships namespace.
std::string relationshipIdOf(pugi::xml_node sheet) {
    for (const pugi::xml_attribute attribute : sheet.attributes()) {
        const std::string_view name = attribute.name();
        if (name.ends_with(":id"))
            return attribute.value();
    }
    return {};
}

std::optional<int> intAttribute(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    const auto value = parseInteger(attribute.value());
    if (!value || *value < 0 || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<int>(*value);
}

const char* stateText(model::Visibility visibility) {
    switch (visibility) {
        case model::Visibility::Hidden:
            return "hidden";
        case model::Visibility::VeryHidden:
            return "veryHidden";
        case model::Visibility::Visible:
            break;
    }
    return nullptr;
}

void appendSheet(std::string& out, const std::string& name, model::Visibility visibility,
                 std::uint32_t sheetId, const std::string& relationshipId) {
    out += "<sheet name=\"";
    appendEscapedAttribute(out, name);
    out += "\" sheetId=\"";
    appendInteger(out, sheetId);
    out += '"';
    if (const char* state = stateText(visibility)) {
        out += " state=\"";
        out += state;
        out += '"';
    }
    out += " r:id=\"";
    appendEscapedAttribute(out, relationshipId);
    out += "\"/>";
}

void appendDefinedName(std::string& out, const model::DefinedName& name, std::optional<int> fileSheet) {
    out += "<definedName name=\"";
    appendEscapedAttribute(out, name.name);
    out += '"';
    if (fileSheet) {
        out += " localSheetId=\"";
        appendInteger(out, *fileSheet);
        out += '"';
    }
    if (name.hidden)
        out += " hidden=\"1\"";
    out += '>';
    appendEscapedText(out, name.refersTo);
    out += "</definedName>";
}

}  // namespace

WorkbookPartContent readWorkbookPart(std::string_view bytes, const std::string& partName) {
    pugi::xml_document doc;
    parsePart(doc, bytes, partName);
    const pugi::xml_node root = rootElement(doc, "workbook", partName);
    WorkbookPartContent content;
    content.rootAttributes = attributesOf(root);
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = localNameOf(child);
        if (name == "sheets") {
            for (const pugi::xml_node sheet : child.children()) {
                if (localNameOf(sheet) != "sheet")
                    continue;
                SheetEntry entry;
                entry.name = sheet.attribute("name").value();
                entry.visibility = visibilityOf(sheet.attribute("state").value());
                entry.sheetId = static_cast<std::uint32_t>(intAttribute(sheet, "sheetId").value_or(0));
                entry.relationshipId = relationshipIdOf(sheet);
                content.sheets.push_back(std::move(entry));
            }
        } else if (name == "definedNames") {
            for (pugi::xml_node definedName : child.children()) {
                if (localNameOf(definedName) != "definedName")
                    continue;
                NameEntry entry;
                entry.name.name = definedName.attribute("name").value();
                entry.name.refersTo = definedName.text().get();
                entry.name.hidden = isTrue(definedName.attribute("hidden").value());
                entry.fileSheet = intAttribute(definedName, "localSheetId");
                definedName.remove_attribute("localSheetId");
                entry.xml = elementXml(definedName);
                content.names.push_back(std::move(entry));
            }
        } else {
            if (name == "bookViews") {
                const pugi::xml_node view =
                    child.child("workbookView") ? child.child("workbookView") : child.first_child();
                content.activeTab = intAttribute(view, "activeTab").value_or(0);
            } else if (name == "calcPr") {
                const pugi::xml_attribute fullPrecision = child.attribute("fullPrecision");
                content.precisionAsDisplayed = fullPrecision && !isTrue(fullPrecision.value());
            }
            content.elements.push_back({std::string(child.name()), elementXml(child)});
        }
    }
    if (content.sheets.empty())
        throw PackageError(QStringLiteral("文件已损坏，%1中没有任何工作表。").arg(partLabel(partName)));
    return content;
}

std::string writeWorkbookPart(const model::Workbook& workbook, const std::vector<SheetSlot>& sheetSlots) {
    const model::WorkbookPackageInfo& info = workbook.packageInfo();
    std::vector<int> fileIndexOfWorksheet(workbook.sheets().size(), 0);
    std::vector<int> fileIndexOfForeign(info.foreignSheets.size(), 0);
    for (std::size_t i = 0; i < sheetSlots.size(); ++i) {
        if (sheetSlots[i].worksheet >= 0)
            fileIndexOfWorksheet[sheetSlots[i].worksheet] = static_cast<int>(i);
        if (sheetSlots[i].foreignSheet >= 0)
            fileIndexOfForeign[sheetSlots[i].foreignSheet] = static_cast<int>(i);
    }
    const int active = workbook.activeSheet();
    const int activeTab = active >= 0 && active < static_cast<int>(fileIndexOfWorksheet.size())
                              ? fileIndexOfWorksheet[active]
                              : 0;

    std::vector<model::PreservedElement> elements = info.elements;
    bool hasBookViews = false, hasCalcPr = false;
    for (model::PreservedElement& element : elements) {
        const std::string_view name = localName(element.name);
        if (name == "bookViews") {
            hasBookViews = true;
            element.xml =
                withAttributeSet(element.xml, "workbookView", "activeTab",
                                 activeTab ? std::optional(std::to_string(activeTab)) : std::nullopt);
        } else if (name == "calcPr") {
            hasCalcPr = true;
            element.xml = withAttributeSet(
                element.xml, nullptr, "fullPrecision",
                workbook.precisionAsDisplayed() ? std::optional<std::string>("0") : std::nullopt);
        }
    }
    if (!hasBookViews)
        elements.push_back({"bookViews", activeTab ? "<bookViews><workbookView activeTab=\"" +
                                                         std::to_string(activeTab) + "\"/></bookViews>"
                                                   : std::string("<bookViews><workbookView/></bookViews>")});
    if (!hasCalcPr && workbook.precisionAsDisplayed())
        elements.push_back({"calcPr", "<calcPr fullPrecision=\"0\"/>"});

    const std::span<const std::string_view> order(kWorkbookOrder);
    const std::vector<RankedElement> ranked = rankElements(elements, order);
    std::string out;
    appendXmlDeclaration(out);
    appendRootStart(out, "workbook", info.rootAttributes);
    std::size_t next = 0;
    appendElementsBelow(out, ranked, next, rankOf("sheets", order));
    out += "<sheets>";
    for (const SheetSlot& slot : sheetSlots) {
        if (slot.worksheet >= 0) {
            const model::Sheet& sheet = *workbook.sheets()[slot.worksheet];
            appendSheet(out, sheet.name(), sheet.visibility(), slot.sheetId, slot.relationshipId);
        } else {
            const model::ForeignSheet& foreign = info.foreignSheets[slot.foreignSheet];
            appendSheet(out, foreign.name, foreign.visibility, slot.sheetId, slot.relationshipId);
        }
    }
    out += "</sheets>";
    appendElementsBelow(out, ranked, next, rankOf("definedNames", order));
    bool anyName = !workbook.names().empty();
    for (const model::ForeignSheet& foreign : info.foreignSheets)
        anyName = anyName || !foreign.localNames.empty();
    if (anyName) {
        out += "<definedNames>";
        for (const model::DefinedName& name : workbook.names()) {
            std::optional<int> fileSheet;
            if (name.localSheet) {
                // A name on a sheet that no longer exists cannot be written as local; it is left out.
                if (*name.localSheet < 0 || *name.localSheet >= static_cast<int>(fileIndexOfWorksheet.size()))
                    continue;
                fileSheet = fileIndexOfWorksheet[*name.localSheet];
            }
            appendDefinedName(out, name, fileSheet);
        }
        for (std::size_t i = 0; i < info.foreignSheets.size(); ++i)
            for (const std::string& xml : info.foreignSheets[i].localNames)
                out += withAttributeSet(xml, nullptr, "localSheetId", std::to_string(fileIndexOfForeign[i]));
        out += "</definedNames>";
    }
    appendElementsBelow(out, ranked, next, static_cast<int>(order.size()) + 1);
    out += "</workbook>";
    return out;
}

}  // namespace embedded::ooxml
