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
#include "platform/spreadsheet/embedded/model/string_pool.h"
#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded::model {

struct DefinedName {
    std::string name;
    std::string refersTo;            // A1 notation, without "=", as the file holds it: "凭证表!$A$2:$U$9"
    std::optional<int> localSheet;   // sheet position (0-based) for a sheet-level name
    bool hidden = false;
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

private:
    std::vector<std::unique_ptr<Sheet>> sheets_;
    StringPool strings_;
    Styles styles_;
    std::vector<DefinedName> names_;
    int activeSheet_ = 0;
    bool precisionAsDisplayed_ = false;
    std::map<std::string, std::string> carriedParts_;
};

// Case-insensitive comparison of sheet names (ASCII letters fold; other characters compare as they are).
bool sameSheetName(std::string_view a, std::string_view b);

}  // namespace embedded::model
