#pragma once
// The pugixml side of the parts: parsing a part with a clear error, turning an element back into its XML,
// root attributes, and putting carried elements back in the order the part's schema wants.

#include <pugixml.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/embedded/model/xml_fragments.h"

namespace embedded::ooxml {

// Parses bytes into doc. Throws PackageError naming the part and where the XML breaks.
void parsePart(pugi::xml_document& doc, std::string_view bytes, const std::string& partName);
// The root element of doc, or a PackageError when it has none or its local name differs.
pugi::xml_node rootElement(const pugi::xml_document& doc, std::string_view localName,
                           const std::string& partName);

std::string elementXml(pugi::xml_node element);
std::vector<model::XmlAttribute> attributesOf(pugi::xml_node element);
std::string_view localNameOf(pugi::xml_node node);

void appendXmlDeclaration(std::string& out);
// "<name xmlns=\"…main\" xmlns:r=\"…\" …kept attributes>": the namespaces this folder writes, then the kept
// attributes that do not repeat them.
void appendRootStart(std::string& out, std::string_view name, const std::vector<model::XmlAttribute>& kept,
                     bool withRelationshipsNamespace = true);

// A carried element's XML with one attribute set (value) or removed (nullopt), on the element itself
// (childName null) or on its first child of that local name. Unchanged when that element is missing.
std::string withAttributeSet(const std::string& xml, const char* childName, const char* attribute,
                             std::optional<std::string> value);

// A preserved element with its place in the part's element order.
struct RankedElement {
    int rank;
    const model::PreservedElement* element;
};

// The preserved elements sorted by the order the part requires (order lists local names, first to last).
// An element whose name is not listed stays just before the listed element that followed it (or at the end).
std::vector<RankedElement> rankElements(const std::vector<model::PreservedElement>& elements,
                                        std::span<const std::string_view> order);
// The rank of name in order (order.size() when not listed).
int rankOf(std::string_view name, std::span<const std::string_view> order);
// Appends the elements whose rank is below limit, starting at next; advances next.
void appendElementsBelow(std::string& out, const std::vector<RankedElement>& ranked, std::size_t& next,
                         int limit);

}  // namespace embedded::ooxml
