#include "platform/spreadsheet/embedded/ooxml/relationships.h"

#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

std::vector<std::string_view> segments(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string_view::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

std::string partFolder(const std::string& partName) {
    const auto slash = partName.rfind('/');
    return slash == std::string::npos ? std::string() : partName.substr(0, slash + 1);
}

std::vector<model::PartRelationship> readRelationships(std::string_view bytes,
                                                       const std::string& relsPartName) {
    pugi::xml_document doc;
    parsePart(doc, bytes, relsPartName);
    const pugi::xml_node root = rootElement(doc, "Relationships", relsPartName);
    std::vector<model::PartRelationship> relationships;
    for (const pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element || localNameOf(node) != "Relationship")
            continue;
        model::PartRelationship relationship;
        relationship.id = node.attribute("Id").value();
        relationship.type = node.attribute("Type").value();
        relationship.target = node.attribute("Target").value();
        relationship.external = std::string_view(node.attribute("TargetMode").value()) == "External";
        relationships.push_back(std::move(relationship));
    }
    return relationships;
}

std::string writeRelationships(const std::vector<model::PartRelationship>& relationships) {
    std::string out;
    appendXmlDeclaration(out);
    out += "<Relationships xmlns=\"";
    out += names::kPackageRelationshipsNamespace;
    out += "\">";
    for (const model::PartRelationship& relationship : relationships) {
        out += "<Relationship Id=\"";
        appendEscapedAttribute(out, relationship.id);
        out += "\" Type=\"";
        appendEscapedAttribute(out, relationship.type);
        out += "\" Target=\"";
        appendEscapedAttribute(out, relationship.target);
        out += relationship.external ? "\" TargetMode=\"External\"/>" : "\"/>";
    }
    out += "</Relationships>";
    return out;
}

std::string relationshipsPartName(const std::string& sourcePart) {
    const std::string folder = partFolder(sourcePart);
    return folder + "_rels/" + sourcePart.substr(folder.size()) + ".rels";
}

std::string resolveTarget(const std::string& sourcePart, std::string_view target) {
    std::string path;
    if (!target.empty() && target.front() == '/')
        path = std::string(target.substr(1));
    else
        path = partFolder(sourcePart) + std::string(target);
    std::vector<std::string_view> kept;
    for (const std::string_view segment : segments(path)) {
        if (segment == "..") {
            if (!kept.empty())
                kept.pop_back();
        } else if (segment != "." && !segment.empty()) {
            kept.push_back(segment);
        }
    }
    std::string resolved;
    for (const std::string_view segment : kept) {
        if (!resolved.empty())
            resolved += '/';
        resolved += segment;
    }
    return resolved;
}

std::string relativeTarget(const std::string& sourcePart, const std::string& partName) {
    const std::string folder = partFolder(sourcePart);
    const std::vector<std::string_view> from = segments(folder);
    const std::vector<std::string_view> to = segments(partName);
    // from ends with an empty segment (the folder's trailing slash); to's last segment is the file.
    std::size_t common = 0;
    while (common + 1 < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    std::string target;
    for (std::size_t i = common; i + 1 < from.size(); ++i)
        target += "../";
    for (std::size_t i = common; i < to.size(); ++i) {
        target += to[i];
        if (i + 1 < to.size())
            target += '/';
    }
    return target;
}

const model::PartRelationship* findRelationship(const std::vector<model::PartRelationship>& relationships,
                                                std::string_view typeSegment) {
    for (const model::PartRelationship& relationship : relationships)
        if (names::relationshipIs(relationship.type, typeSegment))
            return &relationship;
    return nullptr;
}

}  // namespace embedded::ooxml
