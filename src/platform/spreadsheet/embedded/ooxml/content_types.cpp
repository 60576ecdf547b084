#include "platform/spreadsheet/embedded/ooxml/content_types.h"

#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/part_name.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

bool sameAscii(std::string_view a, std::string_view b) {
    return foldPartName(a) == foldPartName(b);
}

}  // namespace

std::string ContentTypes::overrideOf(const std::string& partName) const {
    if (auto it = overrides.find(partName); it != overrides.end())
        return it->second;
    for (const auto& [name, type] : overrides)
        if (sameAscii(name, partName))
            return type;
    return {};
}

std::string ContentTypes::typeOf(const std::string& partName) const {
    if (std::string type = overrideOf(partName); !type.empty())
        return type;
    const auto dot = partName.rfind('.');
    const auto slash = partName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    const std::string_view extension = std::string_view(partName).substr(dot + 1);
    for (const auto& [name, type] : defaults)
        if (sameAscii(name, extension))
            return type;
    return {};
}

ContentTypes readContentTypes(std::string_view bytes) {
    const std::string partName(kContentTypesPartName);
    pugi::xml_document doc;
    parsePart(doc, bytes, partName);
    const pugi::xml_node root = rootElement(doc, "Types", partName);
    ContentTypes types;
    for (const pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string_view name = localNameOf(node);
        if (name == "Default") {
            types.defaults.emplace_back(node.attribute("Extension").value(),
                                        node.attribute("ContentType").value());
        } else if (name == "Override") {
            std::string_view part = node.attribute("PartName").value();
            if (!part.empty() && part.front() == '/')
                part.remove_prefix(1);
            types.overrides[std::string(part)] = node.attribute("ContentType").value();
        }
    }
    return types;
}

std::string writeContentTypes(const ContentTypes& types) {
    std::string out;
    appendXmlDeclaration(out);
    out += "<Types xmlns=\"";
    out += names::kContentTypesNamespace;
    out += "\">";
    for (const auto& [extension, type] : types.defaults) {
        out += "<Default Extension=\"";
        appendEscapedAttribute(out, extension);
        out += "\" ContentType=\"";
        appendEscapedAttribute(out, type);
        out += "\"/>";
    }
    for (const auto& [part, type] : types.overrides) {
        out += "<Override PartName=\"/";
        appendEscapedAttribute(out, part);
        out += "\" ContentType=\"";
        appendEscapedAttribute(out, type);
        out += "\"/>";
    }
    out += "</Types>";
    return out;
}

}  // namespace embedded::ooxml
