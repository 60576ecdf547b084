#pragma once
// Pieces of a file's XML that the model carries without interpreting them, so that saving writes them back
// as they stood: whole elements, attributes of a part's root element and a part's relationships.

#include <cstdint>
#include <string>

namespace embedded::model {

// An element the model does not hold, written back in its place.
struct PreservedElement {
    std::string name;  // local element name, "conditionalFormatting"
    std::string xml;   // the whole element as it stood
    friend bool operator==(const PreservedElement&, const PreservedElement&) = default;
};

// An attribute of a part's root element, mostly namespace declarations the preserved elements rely on.
struct XmlAttribute {
    std::string name;  // qualified: "xmlns:x14ac", "mc:Ignorable"
    std::string value;
    friend bool operator==(const XmlAttribute&, const XmlAttribute&) = default;
};

// A link from one package part to another part or to an outside address.
struct PartRelationship {
    std::string id;      // "rId3"
    std::string type;    // the relationship type URI
    std::string target;  // as written in the file: relative to the source part, or an outside address
    bool external = false;
    friend bool operator==(const PartRelationship&, const PartRelationship&) = default;
};

}  // namespace embedded::model
