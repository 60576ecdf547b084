/*
 * Translates between the preserved <sheetProtection> element and a SheetProtectionRecord. One
 * table of attributes drives both directions, so that reading and writing agree on each option's
 * name, its inverted sense and its default. Writing builds the element anew from the record
 * instead of editing the old XML, and puts it back in the old one's place.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_protection_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>

#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::ProtectionOptions;

// The element's attributes say what is locked, so each holds the opposite of the option it stands for;
// lockedByDefault is the attribute's value when it is absent.
struct OptionAttribute {
    const char* name;
    bool ProtectionOptions::*allowed;
    bool lockedByDefault;
};

// With formatCells absent, lockedByDefault makes it locked and the option false; with objects
// absent it is unlocked and the option true. A wrong default here would flip an option for files
// that omit its attribute.
constexpr std::array<OptionAttribute, 15> kOptionAttributes = {{
    {"objects", &ProtectionOptions::editObjects, false},
    {"scenarios", &ProtectionOptions::editScenarios, false},
    {"formatCells", &ProtectionOptions::formatCells, true},
    {"formatColumns", &ProtectionOptions::formatColumns, true},
    {"formatRows", &ProtectionOptions::formatRows, true},
    {"insertColumns", &ProtectionOptions::insertColumns, true},
    {"insertRows", &ProtectionOptions::insertRows, true},
    {"insertHyperlinks", &ProtectionOptions::insertHyperlinks, true},
    {"deleteColumns", &ProtectionOptions::deleteColumns, true},
    {"deleteRows", &ProtectionOptions::deleteRows, true},
    {"selectLockedCells", &ProtectionOptions::selectLockedCells, false},
    {"sort", &ProtectionOptions::sort, true},
    {"autoFilter", &ProtectionOptions::autoFilter, true},
    {"pivotTables", &ProtectionOptions::pivotTables, true},
    {"selectUnlockedCells", &ProtectionOptions::selectUnlockedCells, false},
}};

bool isProtectionElement(const model::PreservedElement& element) {
    return ooxml::localName(element.name) == "sheetProtection";
}

// An attribute that is present but neither "1" nor "true" counts as false, whatever its default
// when absent.
bool flagValue(pugi::xml_attribute attribute, bool absent) {
    if (!attribute)
        return absent;
    const std::string_view text = attribute.value();
    return text == "1" || text == "true";
}

}  // namespace

std::optional<SheetProtectionRecord> readSheetProtection(const std::vector<model::PreservedElement>& elements,
                                                         const QString& sheetName) {
    const auto found = std::find_if(elements.begin(), elements.end(), isProtectionElement);
    if (found == elements.end())
        return std::nullopt;
    pugi::xml_document doc;
    // XML that parses but holds no element is reported as damaged too.
    if (!doc.load_buffer(found->xml.data(), found->xml.size()) || !doc.document_element())
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：工作表“%1”的保护设置已损坏，无法读取。").arg(sheetName));
    const pugi::xml_node element = doc.document_element();

    SheetProtectionRecord record;
    // A missing sheet attribute means the protection is off, though the options and password are
    // still read.
    record.sheetProtected = flagValue(element.attribute("sheet"), false);
    for (const OptionAttribute& option : kOptionAttributes)
        record.options.*option.allowed = !flagValue(element.attribute(option.name), option.lockedByDefault);
    record.password.legacyHash = element.attribute("password").value();
    record.password.algorithmName = element.attribute("algorithmName").value();
    record.password.hashValue = element.attribute("hashValue").value();
    record.password.saltValue = element.attribute("saltValue").value();
    record.password.spinCount = element.attribute("spinCount").as_int(0);
    return record;
}

void writeSheetProtection(std::vector<model::PreservedElement>& elements,
                          const std::optional<SheetProtectionRecord>& record) {
    const auto found = std::find_if(elements.begin(), elements.end(), isProtectionElement);
    if (!record) {
        // Erases the first protection element, the same one that readSheetProtection reads.
        if (found != elements.end())
            elements.erase(found);
        return;
    }
    // Keep the prefix the file gave the element, so it stays in the part's namespace.
    const std::string name = found != elements.end() ? found->name : std::string("sheetProtection");
    std::string xml = "<" + name;
    // An empty value leaves the attribute out, which the calls below use to skip what does not
    // apply.
    const auto attribute = [&xml](const char* attributeName, const std::string& value) {
        if (value.empty())
            return;
        xml += ' ';
        xml += attributeName;
        xml += "=\"";
        ooxml::appendEscapedAttribute(xml, value);
        xml += '"';
    };
    const PasswordHash& password = record->password;
    // The legacy hash is written just when there is no newer hash, so the element does not carry
    // both.
    attribute("password", password.hashValue.empty() ? password.legacyHash : std::string());
    attribute("algorithmName", password.algorithmName);
    attribute("hashValue", password.hashValue);
    attribute("saltValue", password.saltValue);
    // The spin count has a meaning only beside hashValue; with a hash it is written even when it
    // is 0.
    attribute("spinCount", password.hashValue.empty() ? std::string() : std::to_string(password.spinCount));
    attribute("sheet", record->sheetProtected ? "1" : "");
    for (const OptionAttribute& option : kOptionAttributes) {
        const bool locked = !(record->options.*option.allowed);
        // Values equal to the default are left out. An allowed formatCells is written as "0",
        // since absence would lock it, and a locked one is not written.
        if (locked != option.lockedByDefault)
            attribute(option.name, locked ? "1" : "0");
    }
    xml += "/>";
    // Nothing has changed the vector since the search, so found still points at the element;
    // replacing its XML keeps its place among the others.
    if (found != elements.end())
        found->xml = std::move(xml);
    else
        elements.push_back({name, std::move(xml)});
}

}  // namespace embedded
