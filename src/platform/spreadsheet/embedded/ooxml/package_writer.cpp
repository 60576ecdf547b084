#include "platform/spreadsheet/embedded/ooxml/package_writer.h"

#include <set>

#include "platform/spreadsheet/embedded/ooxml/content_types.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/part_name.h"
#include "platform/spreadsheet/embedded/ooxml/relationships.h"
#include "platform/spreadsheet/embedded/ooxml/shared_strings.h"
#include "platform/spreadsheet/embedded/ooxml/styles_part.h"
#include "platform/spreadsheet/embedded/ooxml/workbook_part.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet_writer.h"

namespace embedded::ooxml {
namespace {

class PackageSave {
  public:
    PackageSave(const model::Workbook& workbook, FileFormat format)
        : workbook_(workbook), info_(workbook.packageInfo()), format_(format) {
        workbookPart_ =
            info_.workbookPartName.empty() ? std::string("xl/workbook.xml") : info_.workbookPartName;
        for (const auto& [name, bytes] : workbook_.carriedParts())
            takenNames_.insert(foldPartName(name));
        for (const model::PartRelationship& relationship : info_.relationships)
            takenIds_.insert(relationship.id);
        if (format_ == FileFormat::Xlsx)
            collectMacroParts();
    }

    void write(ZipWriter& zip) {
        const SharedStringTable strings = collectSharedStrings(workbook_, carriedPartsUseSharedStrings());
        planSheets();

        ContentTypes types;
        types.defaults = info_.defaultContentTypes;
        std::vector<model::PartRelationship> workbookRelationships;
        for (const model::PartRelationship& relationship : info_.relationships)
            if (relationship.external || !isDropped(resolveTarget(workbookPart_, relationship.target)))
                workbookRelationships.push_back(relationship);
        for (const SheetSlot& slot : slots_) {
            const std::string part = slotPart(slot);
            const std::string type = slot.worksheet >= 0
                                         ? std::string(names::kWorksheetRelationship)
                                         : info_.foreignSheets[slot.foreignSheet].relationshipType;
            workbookRelationships.push_back(
                {slot.relationshipId, type, relativeTarget(workbookPart_, part), false});
        }
        const std::string folder = partFolder(workbookPart_);
        const std::string stylesPart = freeName(folder + "styles.xml");
        workbookRelationships.push_back({newId(), std::string(names::kStylesRelationship),
                                         relativeTarget(workbookPart_, stylesPart), false});
        std::string stringsPart;
        if (!strings.poolIndexes.empty()) {
            stringsPart = freeName(folder + "sharedStrings.xml");
            workbookRelationships.push_back({newId(), std::string(names::kSharedStringsRelationship),
                                             relativeTarget(workbookPart_, stringsPart), false});
        }

        // Content types of the parts made here, then of the carried ones.
        types.overrides[workbookPart_] = std::string(
            format_ == FileFormat::Xlsm ? names::kMacroWorkbookContentType : names::kWorkbookContentType);
        for (std::size_t i = 0; i < sheetParts_.size(); ++i)
            types.overrides[sheetParts_[i]] = std::string(names::kWorksheetContentType);
        types.overrides[stylesPart] = std::string(names::kStylesContentType);
        if (!stringsPart.empty())
            types.overrides[stringsPart] = std::string(names::kSharedStringsContentType);
        if (format_ == FileFormat::Xlsx)
            std::erase_if(types.defaults,
                          [](const auto& entry) { return entry.second == names::kVbaProjectContentType; });
        ensureDefault(types, "rels", names::kRelationshipsContentType);
        ensureDefault(types, "xml", names::kXmlContentType);
        for (const auto& [name, bytes] : workbook_.carriedParts()) {
            if (isDropped(name))
                continue;
            if (auto it = info_.partContentTypes.find(name); it != info_.partContentTypes.end())
                types.overrides[name] = it->second;
            else if (types.typeOf(name).empty())
                types.overrides[name] = guessedType(name);
        }

        std::vector<model::PartRelationship> packageRelationships;
        std::set<std::string> packageIds;
        for (const model::PartRelationship& relationship : info_.packageRelationships) {
            if (!relationship.external && isDropped(resolveTarget("", relationship.target)))
                continue;
            packageRelationships.push_back(relationship);
            packageIds.insert(relationship.id);
        }
        std::string officeId = "rId1";
        for (int n = 1; packageIds.count(officeId); ++n)
            officeId = "rId" + std::to_string(n);
        packageRelationships.insert(
            packageRelationships.begin(),
            {officeId, std::string(names::kOfficeDocumentRelationship), workbookPart_, false});

        zip.addPart(std::string(kContentTypesPartName), writeContentTypes(types));
        zip.addPart(relationshipsPartName(""), writeRelationships(packageRelationships));
        zip.addPart(workbookPart_, writeWorkbookPart(workbook_, slots_));
        zip.addPart(relationshipsPartName(workbookPart_), writeRelationships(workbookRelationships));
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].worksheet < 0)
                continue;
            const int index = slots_[i].worksheet;
            const model::Sheet& sheet = *workbook_.sheets()[index];
            const std::string& part = sheetParts_[index];
            zip.addStreamedPart(part, worksheetProducer(sheet, strings, index == workbook_.activeSheet()));
            if (!sheet.packageInfo().relationships.empty())
                zip.addPart(relationshipsPartName(part),
                            writeRelationships(sheet.packageInfo().relationships));
        }
        zip.addPart(stylesPart, writeStyles(workbook_.styles()));
        if (!stringsPart.empty())
            zip.addPart(stringsPart, writeSharedStrings(strings), ZipWriter::kFastLevel);
        for (const auto& [name, bytes] : workbook_.carriedParts())
            if (!isDropped(name))
                zip.addPartView(name, bytes);
        zip.commit();
    }

  private:
    // The macro project, and what hangs off it (its signature), is left out of an .xlsx.
    void collectMacroParts() {
        std::vector<std::string> pending;
        for (const auto& [name, type] : info_.partContentTypes)
            if (type == names::kVbaProjectContentType)
                pending.push_back(name);
        for (const auto& [extension, type] : info_.defaultContentTypes) {
            if (type != names::kVbaProjectContentType)
                continue;
            std::string suffix = ".";
            suffix += foldPartName(extension);
            for (const auto& [name, bytes] : workbook_.carriedParts())
                if (foldPartName(name).ends_with(suffix) && !info_.partContentTypes.count(name))
                    pending.push_back(name);
        }
        for (const model::PartRelationship& relationship : info_.relationships)
            if (names::relationshipIs(relationship.type, "vbaProject") && !relationship.external)
                pending.push_back(resolveTarget(workbookPart_, relationship.target));
        while (!pending.empty()) {
            const std::string name = pending.back();
            pending.pop_back();
            if (!dropped_.insert(foldPartName(name)).second)
                continue;
            const std::string rels = relationshipsPartName(name);
            auto it = workbook_.carriedParts().find(rels);
            if (it == workbook_.carriedParts().end())
                continue;
            dropped_.insert(foldPartName(rels));
            for (const model::PartRelationship& relationship : readRelationships(it->second, rels))
                if (!relationship.external)
                    pending.push_back(resolveTarget(name, relationship.target));
        }
    }

    // A carried sheet (a macro sheet) whose cells point into the file's shared-string table by number.
    bool carriedPartsUseSharedStrings() const {
        for (const auto& [name, bytes] : workbook_.carriedParts()) {
            if (isDropped(name) || !foldPartName(name).ends_with(".xml"))
                continue;
            const std::string_view text(bytes);
            if (text.find("t=\"s\"") != std::string_view::npos ||
                text.find("t='s'") != std::string_view::npos)
                return true;
        }
        return false;
    }

    bool isDropped(const std::string& partName) const { return dropped_.count(foldPartName(partName)) != 0; }

    std::string newId() {
        for (;;) {
            std::string id = "rId" + std::to_string(nextId_++);
            if (takenIds_.insert(id).second)
                return id;
        }
    }

    std::string freeName(const std::string& wanted) {
        std::string name = wanted;
        const auto dot = wanted.rfind('.');
        for (int n = 2; takenNames_.count(foldPartName(name)); ++n)
            name = wanted.substr(0, dot) + std::to_string(n) + wanted.substr(dot);
        takenNames_.insert(foldPartName(name));
        return name;
    }

    void planSheets() {
        const std::string folder = partFolder(workbookPart_) + "worksheets/";
        std::set<std::uint32_t> sheetIds;
        std::uint32_t largestId = 0;
        auto claimId = [&](std::uint32_t wanted) {
            if (wanted != 0 && sheetIds.insert(wanted).second) {
                largestId = std::max(largestId, wanted);
                return wanted;
            }
            return std::uint32_t{0};
        };
        // Sheet parts are numbered in tab order; the sheets' own relationship targets are relative to the
        // folder, so they stay valid.
        int partNumber = 1;
        for (std::size_t i = 0; i < workbook_.sheets().size(); ++i) {
            std::string name;
            do {
                name = folder + "sheet" + std::to_string(partNumber++) + ".xml";
            } while (takenNames_.count(foldPartName(name)));
            takenNames_.insert(foldPartName(name));
            sheetParts_.push_back(name);
        }
        const auto& foreign = info_.foreignSheets;
        std::size_t nextForeign = 0;
        auto addForeignUpTo = [&](int worksheetsBefore) {
            while (nextForeign < foreign.size() &&
                   foreign[nextForeign].worksheetsBefore <= worksheetsBefore) {
                slots_.push_back({-1, static_cast<int>(nextForeign), foreign[nextForeign].sheetId, newId()});
                ++nextForeign;
            }
        };
        for (std::size_t i = 0; i < workbook_.sheets().size(); ++i) {
            addForeignUpTo(static_cast<int>(i));
            slots_.push_back(
                {static_cast<int>(i), -1, workbook_.sheets()[i]->packageInfo().sheetId, newId()});
        }
        addForeignUpTo(std::numeric_limits<int>::max());
        for (SheetSlot& slot : slots_)
            slot.sheetId = claimId(slot.sheetId);
        for (SheetSlot& slot : slots_)
            if (slot.sheetId == 0)
                slot.sheetId = claimId(largestId + 1);
    }

    std::string slotPart(const SheetSlot& slot) const {
        return slot.worksheet >= 0 ? sheetParts_[slot.worksheet]
                                   : info_.foreignSheets[slot.foreignSheet].partName;
    }

    static void ensureDefault(ContentTypes& types, const char* extension, std::string_view type) {
        for (const auto& [name, existing] : types.defaults)
            if (foldPartName(name) == extension)
                return;
        types.defaults.emplace_back(extension, std::string(type));
    }

    // A carried part whose type came from a default that is gone (the macro project's ".bin").
    static std::string guessedType(const std::string& name) {
        if (foldPartName(name).find("printersettings") != std::string::npos)
            return std::string(names::kPrinterSettingsContentType);
        return "application/octet-stream";
    }

    const model::Workbook& workbook_;
    const model::WorkbookPackageInfo& info_;
    const FileFormat format_;
    std::string workbookPart_;
    std::set<std::string> takenNames_;
    std::set<std::string> takenIds_;
    std::set<std::string> dropped_;
    int nextId_ = 1;
    std::vector<SheetSlot> slots_;
    std::vector<std::string> sheetParts_;
};

}  // namespace

void writePackage(const model::Workbook& workbook, const QString& path, FileFormat format) {
    if (workbook.sheets().empty())
        throw PackageError(QStringLiteral("工作簿中没有任何工作表。"));
    PackageSave save(workbook, format);
    ZipWriter zip(path);
    save.write(zip);
}

}  // namespace embedded::ooxml
