#include "platform/spreadsheet/embedded/ooxml/package_writer.h"

#include <libdeflate.h>

#include <functional>
#include <set>

#include "platform/spreadsheet/embedded/ooxml/content_types.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/part_name.h"
#include "platform/spreadsheet/embedded/ooxml/relationships.h"
#include "platform/spreadsheet/embedded/ooxml/retouched_part.h"
#include "platform/spreadsheet/embedded/ooxml/shared_strings.h"
#include "platform/spreadsheet/embedded/ooxml/styles_part.h"
#include "platform/spreadsheet/embedded/ooxml/workbook_part.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet_writer.h"

namespace embedded::ooxml {
namespace {

std::uint64_t fingerprint(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

// A carried part's bytes are as read when their size, checksum and fingerprint all are.
bool sameAsRead(const model::CarriedAsRead& asRead, const std::string& bytes) {
    return asRead.stored && bytes.size() == asRead.stored->size &&
           libdeflate_crc32(0, bytes.data(), bytes.size()) == asRead.stored->crc &&
           fingerprint(bytes) == asRead.hash;
}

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

    // The package's own parts as the model makes them; names the parts the model makes.
    struct Structure {
        std::string contentTypes;
        std::string packageRelationships;
        std::string workbook;
        std::string workbookRelationships;
    };

    Structure plan(bool withSharedStrings) {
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
        stylesPart_ = freeName(folder + "styles.xml");
        workbookRelationships.push_back({newId(), std::string(names::kStylesRelationship),
                                         relativeTarget(workbookPart_, stylesPart_), false});
        if (withSharedStrings) {
            stringsPart_ = freeName(folder + "sharedStrings.xml");
            workbookRelationships.push_back({newId(), std::string(names::kSharedStringsRelationship),
                                             relativeTarget(workbookPart_, stringsPart_), false});
        }

        // Content types of the parts made here, then of the carried ones.
        types.overrides[workbookPart_] = std::string(
            format_ == FileFormat::Xlsm ? names::kMacroWorkbookContentType : names::kWorkbookContentType);
        for (std::size_t i = 0; i < sheetParts_.size(); ++i)
            types.overrides[sheetParts_[i]] = std::string(names::kWorksheetContentType);
        types.overrides[stylesPart_] = std::string(names::kStylesContentType);
        if (!stringsPart_.empty())
            types.overrides[stringsPart_] = std::string(names::kSharedStringsContentType);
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

        return {writeContentTypes(types), writeRelationships(packageRelationships),
                writeWorkbookPart(workbook_, slots_), writeRelationships(workbookRelationships)};
    }

    void write(ZipWriter& zip) {
        const std::string contentTypesPart(kContentTypesPartName);
        const model::PackageAsRead& asRead = workbook_.packageAsRead();
        // A sheet that nothing changed since reading goes into the package as it was read; one whose tab is
        // selected or no longer is gets that mended in its text as read, without making its rows anew.
        const std::size_t sheetCount = workbook_.sheets().size();
        std::vector<bool> asStored(sheetCount, false);
        std::vector<std::shared_ptr<const model::StoredPart>> stored(sheetCount);
        std::vector<std::unique_ptr<ChunkProducer>> retouched(sheetCount);
        bool anyAsStored = false;
        bool allAsStored = true;
        for (std::size_t i = 0; i < sheetCount; ++i) {
            const model::Sheet& sheet = sheetAt(i);
            stored[i] = sheet.partAsRead();
            if (stored[i]) {
                const std::vector<ElementChange> changes =
                    tabSelectionChanges(sheet, static_cast<int>(i) == workbook_.activeSheet());
                if (changes.size() == 1)
                    retouched[i] = retouchedPart(stored[i], changes[0].from, changes[0].to, "<sheetData");
                asStored[i] = changes.empty() || retouched[i];
            }
            anyAsStored |= asStored[i];
            allAsStored &= asStored[i] && !retouched[i];
        }
        const SharedStringTable strings =
            collectSharedStrings(workbook_, anyAsStored || carriedPartsUseSharedStrings(), asStored);
        const Structure structure = plan(!strings.poolIndexes.empty());

        // The package's own parts go as read when the model makes them as it did right after reading; every
        // part then goes under the name it had (the relationships as read point there). The calculation
        // chain, which lists formula cells, stays only while every sheet is as read.
        const std::string packageRelationshipsPart = relationshipsPartName("");
        const std::string workbookRelationshipsPart = relationshipsPartName(workbookPart_);
        const bool structureAsRead = asRead.namesKept && (!asRead.calculationChain || allAsStored) &&
                                     everyPartMadeBefore() &&
                                     madeAsRead(contentTypesPart, structure.contentTypes) &&
                                     madeAsRead(packageRelationshipsPart, structure.packageRelationships) &&
                                     madeAsRead(workbookPart_, structure.workbook) &&
                                     madeAsRead(workbookRelationshipsPart, structure.workbookRelationships);
        const auto nameOf = [&](const std::string& part) {
            return structureAsRead ? asRead.madeParts.at(part).name : part;
        };
        // A part made as it was right after reading goes as read: its content does not depend on its name.
        const auto put = [&](const std::string& part, const std::string& name, std::string text) {
            if (madeAsRead(part, text))
                zip.addStoredPart(name, asRead.madeParts.at(part).stored);
            else
                zip.addPart(name, std::move(text));
        };
        // The package's own parts name the others and each other's ids: all as read, or all made.
        if (structureAsRead) {
            for (const std::string& part :
                 {contentTypesPart, packageRelationshipsPart, workbookPart_, workbookRelationshipsPart})
                zip.addStoredPart(nameOf(part), asRead.madeParts.at(part).stored);
        } else {
            zip.addPart(contentTypesPart, structure.contentTypes);
            zip.addPart(packageRelationshipsPart, structure.packageRelationships);
            zip.addPart(workbookPart_, structure.workbook);
            zip.addPart(workbookRelationshipsPart, structure.workbookRelationships);
        }
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].worksheet < 0)
                continue;
            const int index = slots_[i].worksheet;
            const model::Sheet& sheet = sheetAt(static_cast<std::size_t>(index));
            const std::string& part = sheetParts_[index];
            const std::string name = nameOf(part);
            if (retouched[index])
                zip.addStreamedPart(name, std::move(retouched[index]));
            else if (asStored[index])
                zip.addStoredPart(name, stored[index]);
            else
                zip.addStreamedPart(name,
                                    worksheetProducer(sheet, strings, index == workbook_.activeSheet()));
            if (!sheet.packageInfo().relationships.empty())
                put(relationshipsPartName(part), relationshipsPartName(name),
                    writeRelationships(sheet.packageInfo().relationships));
        }
        put(stylesPart_, nameOf(stylesPart_), writeStyles(workbook_.styles()));
        if (!stringsPart_.empty()) {
            // The file's table with nothing added is the table as read.
            const model::WorkbookPackageInfo& info = workbook_.packageInfo();
            const bool tableAsRead = asRead.sharedStrings && anyAsStored && info.sharedStringsFirst == 0 &&
                                     strings.poolIndexes.size() == info.sharedStringsCount;
            if (tableAsRead)
                zip.addStoredPart(nameOf(stringsPart_), asRead.sharedStrings);
            else
                zip.addPart(nameOf(stringsPart_), writeSharedStrings(strings), ZipWriter::kFastLevel);
        }
        if (structureAsRead && asRead.calculationChain)
            zip.addStoredPart(asRead.calculationChainName, asRead.calculationChain);
        for (const auto& [name, bytes] : workbook_.carriedParts()) {
            if (isDropped(name))
                continue;
            if (auto it = asRead.carried.find(name);
                it != asRead.carried.end() && sameAsRead(it->second, bytes))
                zip.addStoredPart(name, it->second.stored);
            else
                zip.addPartView(name, bytes);
        }
        zip.commit();
    }

    const std::string& stylesPart() const { return stylesPart_; }
    const std::string& stringsPart() const { return stringsPart_; }
    const std::vector<std::string>& sheetParts() const { return sheetParts_; }
    const std::string& workbookPart() const { return workbookPart_; }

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

    // Sheets are only read here (the sheets' pointers would hand out the ones that may change them).
    const model::Sheet& sheetAt(std::size_t index) const { return *workbook_.sheets()[index]; }

    // Whether every part the model makes now was made right after reading too, so that each has a name read.
    bool everyPartMadeBefore() const {
        const auto& made = workbook_.packageAsRead().madeParts;
        const auto known = [&](const std::string& part) { return made.count(part) != 0; };
        if (!known(stylesPart_) || (!stringsPart_.empty() && !known(stringsPart_)))
            return false;
        for (std::size_t i = 0; i < sheetParts_.size(); ++i)
            if (!known(sheetParts_[i]) || (!sheetAt(i).packageInfo().relationships.empty() &&
                                           !known(relationshipsPartName(sheetParts_[i]))))
                return false;
        return true;
    }

    // Whether the model makes the part just as it made it right after reading, with the part as read kept.
    bool madeAsRead(const std::string& part, const std::string& text) const {
        const auto& made = workbook_.packageAsRead().madeParts;
        auto it = made.find(part);
        return it != made.end() && it->second.stored && it->second.madeText == text;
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
            slots_.push_back({static_cast<int>(i), -1, sheetAt(i).packageInfo().sheetId, newId()});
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
    std::string stylesPart_;
    std::string stringsPart_;
};

}  // namespace

void notePackageAsRead(model::Workbook& workbook, ZipReader& zip, const PartsRead& read) {
    PackageSave save(workbook, read.format);
    const PackageSave::Structure structure = save.plan(workbook.packageInfo().sharedStringsCount > 0);
    model::PackageAsRead& asRead = workbook.packageAsRead();
    std::set<std::string> written;  // folded names of the parts read that a save writes again
    const auto key = [](std::string_view name) {
        if (!name.empty() && name.front() == '/')
            name.remove_prefix(1);
        return foldPartName(name);
    };
    const auto note = [&](const std::string& part, const std::string& nameRead, std::string text) {
        if (nameRead.empty())
            return;
        asRead.madeParts[part] = {nameRead, zip.storedPart(nameRead), std::move(text)};
        written.insert(key(nameRead));
    };
    note(std::string(kContentTypesPartName), read.contentTypes, structure.contentTypes);
    note(relationshipsPartName(""), read.packageRelationships, structure.packageRelationships);
    note(save.workbookPart(), read.workbook, structure.workbook);
    note(relationshipsPartName(save.workbookPart()), read.workbookRelationships,
         structure.workbookRelationships);
    note(save.stylesPart(), read.styles, writeStyles(workbook.styles()));
    if (!save.stringsPart().empty() && !read.sharedStrings.empty()) {
        asRead.madeParts[save.stringsPart()] = {read.sharedStrings, nullptr, {}};
        written.insert(key(read.sharedStrings));
        asRead.sharedStrings = zip.storedPart(read.sharedStrings);
    }
    // Sheets keep their parts as read; a sheet's relationships, whose targets are relative to its folder,
    // only while the sheet stays in that folder.
    bool sameFolders = true;
    for (std::size_t i = 0; i < workbook.sheets().size() && i < read.sheets.size(); ++i) {
        const std::string& part = save.sheetParts()[i];
        const model::Sheet& sheet = *workbook.sheets()[i];
        asRead.madeParts[part] = {read.sheets[i], nullptr, {}};
        written.insert(key(read.sheets[i]));
        if (foldPartName(partFolder(read.sheets[i])) != foldPartName(partFolder(part))) {
            sameFolders = false;
            continue;
        }
        if (!sheet.packageInfo().relationships.empty())
            note(relationshipsPartName(part), read.sheetRelationships[i],
                 writeRelationships(sheet.packageInfo().relationships));
    }
    if (!read.calculationChain.empty()) {
        asRead.calculationChain = zip.storedPart(read.calculationChain);
        asRead.calculationChainName = read.calculationChain;
        if (asRead.calculationChain)
            written.insert(key(read.calculationChain));
    }
    for (const auto& [name, bytes] : workbook.carriedParts()) {
        asRead.carried[name] = {zip.storedPart(name), fingerprint(bytes)};
        written.insert(key(name));
    }
    // The names may stay only when a save writes every part read again, each where it was.
    asRead.namesKept = sameFolders && read.sheets.size() == workbook.sheets().size();
    for (const std::string& part : zip.partNames())
        asRead.namesKept &= written.count(key(part)) != 0;
    for (const auto& [part, made] : asRead.madeParts)
        asRead.namesKept &= !made.name.empty();
}

void writePackage(const model::Workbook& workbook, const QString& path, FileFormat format) {
    if (workbook.sheets().empty())
        throw PackageError(QStringLiteral("工作簿中没有任何工作表。"));
    PackageSave save(workbook, format);
    ZipWriter zip(path);
    save.write(zip);
}

}  // namespace embedded::ooxml
