#include "platform/spreadsheet/embedded/ooxml/xml_document.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

struct StringWriter : pugi::xml_writer {
    std::string& out;
    explicit StringWriter(std::string& target) : out(target) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

void parsePart(pugi::xml_document& doc, std::string_view bytes, const std::string& partName) {
    // Whitespace-only text is kept where it is an element's only content (a blank in a header, a cell text).
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!result)
        throw PackageError(QStringLiteral("文件已损坏，%1的 XML 格式错误（第 %2 字节处：%3）。")
                               .arg(partLabel(partName))
                               .arg(result.offset)
                               .arg(QString::fromLatin1(result.description())));
}

pugi::xml_node rootElement(const pugi::xml_document& doc, std::string_view localName,
                           const std::string& partName) {
    const pugi::xml_node root = doc.document_element();
    if (!root || localNameOf(root) != localName)
        throw PackageError(
            QStringLiteral("文件已损坏，%1不是预期的内容（缺少 <%2> 根元素）。")
                .arg(partLabel(partName),
                     QString::fromLatin1(localName.data(), static_cast<qsizetype>(localName.size()))));
    return root;
}

std::string elementXml(pugi::xml_node element) {
    std::string out;
    StringWriter writer(out);
    element.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

std::vector<model::XmlAttribute> attributesOf(pugi::xml_node element) {
    std::vector<model::XmlAttribute> attributes;
    for (const pugi::xml_attribute attribute : element.attributes())
        attributes.push_back({attribute.name(), attribute.value()});
    return attributes;
}

std::string_view localNameOf(pugi::xml_node node) {
    return localName(node.name());
}

void appendXmlDeclaration(std::string& out) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

void appendRootStart(std::string& out, std::string_view name, const std::vector<model::XmlAttribute>& kept,
                     bool withRelationshipsNamespace) {
    out += '<';
    out += name;
    out += " xmlns=\"";
    out += names::kMainNamespace;
    out += '"';
    if (withRelationshipsNamespace) {
        out += " xmlns:r=\"";
        out += names::kRelationshipsNamespace;
        out += '"';
    }
    for (const model::XmlAttribute& attribute : kept) {
        if (attribute.name == "xmlns" || (withRelationshipsNamespace && attribute.name == "xmlns:r"))
            continue;
        out += ' ';
        out += attribute.name;
        out += "=\"";
        appendEscapedAttribute(out, attribute.value);
        out += '"';
    }
    out += '>';
}

std::string withAttributeSet(const std::string& xml, const char* childName, const char* attribute,
                             std::optional<std::string> value) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        return xml;
    pugi::xml_node target = doc.document_element();
    if (childName) {
        pugi::xml_node found;
        for (const pugi::xml_node child : target.children())
            if (child.type() == pugi::node_element && localNameOf(child) == childName) {
                found = child;
                break;
            }
        if (!found)
            return xml;
        target = found;
    }
    if (value) {
        pugi::xml_attribute existing = target.attribute(attribute);
        if (!existing)
            existing = target.append_attribute(attribute);
        existing.set_value(value->c_str());
    } else {
        target.remove_attribute(attribute);
    }
    return elementXml(doc.document_element());
}

int rankOf(std::string_view name, std::span<const std::string_view> order) {
    const auto it = std::find(order.begin(), order.end(), localName(name));
    return static_cast<int>(it - order.begin());
}

std::vector<RankedElement> rankElements(const std::vector<model::PreservedElement>& elements,
                                        std::span<const std::string_view> order) {
    std::vector<RankedElement> ranked(elements.size());
    int nextKnown = static_cast<int>(order.size());
    for (std::size_t i = elements.size(); i-- > 0;) {
        const int rank = rankOf(elements[i].name, order);
        if (rank < static_cast<int>(order.size()))
            nextKnown = rank;
        ranked[i] = {nextKnown, &elements[i]};
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedElement& a, const RankedElement& b) { return a.rank < b.rank; });
    return ranked;
}

void appendElementsBelow(std::string& out, const std::vector<RankedElement>& ranked, std::size_t& next,
                         int limit) {
    while (next < ranked.size() && ranked[next].rank < limit)
        out += ranked[next++].element->xml;
}

}  // namespace embedded::ooxml
