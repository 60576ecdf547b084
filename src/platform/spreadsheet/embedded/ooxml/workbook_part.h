#pragma once
// The workbook part (xl/workbook.xml): the sheets in order, defined names, the active sheet and the
// precision option; every other element is carried.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::ooxml {

// One <sheet> of the workbook part, of any kind; which kind its relationship tells.
struct SheetEntry {
    std::string name;
    model::Visibility visibility = model::Visibility::Visible;
    std::uint32_t sheetId = 0;
    std::string relationshipId;
};

// A defined name with its sheet as the file numbers sheets (all kinds together).
struct NameEntry {
    model::DefinedName name;  // localSheet unset; see fileSheet
    std::optional<int> fileSheet;
    std::string xml;  // the element without its localSheetId, for names on sheets the model does not hold
};

struct WorkbookPartContent {
    std::vector<SheetEntry> sheets;
    std::vector<NameEntry> names;
    int activeTab = 0;
    bool precisionAsDisplayed = false;
    std::vector<model::XmlAttribute> rootAttributes;
    std::vector<model::PreservedElement> elements;
};

WorkbookPartContent readWorkbookPart(std::string_view bytes, const std::string& partName);

// The sheets as the file will list them: each a worksheet of the model or a foreign sheet.
struct SheetSlot {
    int worksheet = -1;     // index into Workbook::sheets(), or -1
    int foreignSheet = -1;  // index into WorkbookPackageInfo::foreignSheets, or -1
    std::uint32_t sheetId = 0;
    std::string relationshipId;
};

std::string writeWorkbookPart(const model::Workbook& workbook, const std::vector<SheetSlot>& sheetSlots);

}  // namespace embedded::ooxml
