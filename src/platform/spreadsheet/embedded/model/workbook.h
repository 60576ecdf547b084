#pragma once
// The in-memory workbook of the embedded spreadsheet: its sheets in order, texts, cell formats, names and
// every package part the model does not hold.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/embedded/model/stored_part.h"
#include "platform/spreadsheet/embedded/model/string_pool.h"
#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded::model {

struct DefinedName {
    std::string name;
    std::string refersTo;           // A1 notation, without "=", as the file holds it: "凭证表!$A$2:$U$9"
    std::optional<int> localSheet;  // sheet position (0-based) for a sheet-level name
    bool hidden = false;
    friend bool operator==(const DefinedName&, const DefinedName&) = default;
};

// A sheet of a kind the model does not hold (chart sheet, dialog sheet, macro sheet). Its part and the
// parts it links to are carried; this keeps its tab, name and place among the worksheets.
struct ForeignSheet {
    std::string name;
    Visibility visibility = Visibility::Visible;
    std::uint32_t sheetId = 0;
    int worksheetsBefore = 0;      // its place: after this many worksheets of sheets()
    std::string relationshipType;  // how the workbook part links to it
    std::string partName;          // "xl/chartsheets/sheet1.xml"
    // Names defined on this sheet, as <definedName> elements without their localSheetId.
    std::vector<std::string> localNames;
};

// What the package needs besides the modelled content, kept so that saving writes a package equivalent to
// the one loaded: the workbook part's other elements and relationships, the package relationships, the
// content types of carried parts and the sheets of other kinds.
struct WorkbookPackageInfo {
    std::string workbookPartName = "xl/workbook.xml";
    std::vector<XmlAttribute> rootAttributes;
    // Elements of the workbook part other than its sheets and defined names, in file order.
    std::vector<PreservedElement> elements;
    // Relationships of the workbook part to carried parts (theme, macro project, external links, ...).
    std::vector<PartRelationship> relationships;
    // Relationships of the package itself (document properties, thumbnail), without the workbook's.
    std::vector<PartRelationship> packageRelationships;
    std::vector<std::pair<std::string, std::string>> defaultContentTypes;  // extension -> content type
    std::map<std::string, std::string> partContentTypes;                   // carried part name -> type
    std::vector<ForeignSheet> foreignSheets;
    // The file's shared-string table as pool indexes [first, first + count): carried parts that refer to it
    // by number (macro sheets) need those numbers to keep meaning the same texts.
    std::uint32_t sharedStringsFirst = 0;
    std::uint32_t sharedStringsCount = 0;
    // What the file listed but could not give and was left out when it was read, one line each for the
    // user ("工作表“月报”：文件中没有它的部件"); a save does not write it back.
    std::vector<std::string> skippedOnRead;
};

class Workbook {
  public:
    Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    std::vector<std::unique_ptr<Sheet>>& sheets() { return sheets_; }
    const std::vector<std::unique_ptr<Sheet>>& sheets() const { return sheets_; }
    // Sheet names compare without regard to letter case, as the spreadsheet compares them.
    Sheet* sheetByName(std::string_view name);
    const Sheet* sheetByName(std::string_view name) const;
    int sheetIndex(const Sheet* sheet) const;  // -1 when not in this workbook

    StringPool& strings() { return strings_; }
    const StringPool& strings() const { return strings_; }
    Styles& styles() { return styles_; }
    const Styles& styles() const { return styles_; }

    std::vector<DefinedName>& names() { return names_; }
    const std::vector<DefinedName>& names() const { return names_; }

    int activeSheet() const { return activeSheet_; }
    void setActiveSheet(int index) { activeSheet_ = index; }

    // The workbook's "precision as displayed" option; stored and saved, never applied to values.
    bool precisionAsDisplayed() const { return precisionAsDisplayed_; }
    void setPrecisionAsDisplayed(bool on) { precisionAsDisplayed_ = on; }

    bool hasMacroProject() const { return carriedParts_.count("xl/vbaProject.bin") != 0; }

    // Package parts carried through unchanged, by part name ("xl/vbaProject.bin"), with their bytes.
    std::map<std::string, std::string>& carriedParts() { return carriedParts_; }
    const std::map<std::string, std::string>& carriedParts() const { return carriedParts_; }

    WorkbookPackageInfo& packageInfo() { return packageInfo_; }
    const WorkbookPackageInfo& packageInfo() const { return packageInfo_; }

    // The package this workbook was read from, for saving what did not change as it stands.
    PackageAsRead& packageAsRead() { return packageAsRead_; }
    const PackageAsRead& packageAsRead() const { return packageAsRead_; }

  private:
    std::vector<std::unique_ptr<Sheet>> sheets_;
    StringPool strings_;
    Styles styles_;
    std::vector<DefinedName> names_;
    int activeSheet_ = 0;
    bool precisionAsDisplayed_ = false;
    std::map<std::string, std::string> carriedParts_;
    WorkbookPackageInfo packageInfo_;
    PackageAsRead packageAsRead_;
};

// Case-insensitive comparison of sheet names (ASCII letters fold; other characters compare as they are).
bool sameSheetName(std::string_view a, std::string_view b);

}  // namespace embedded::model
