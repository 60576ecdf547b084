#include "platform/spreadsheet/embedded/ooxml/package_reader.h"

#include <QString>
#include <QStringList>
#include <set>

#include "platform/spreadsheet/embedded/ooxml/content_types.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/package_writer.h"
#include "platform/spreadsheet/embedded/ooxml/part_name.h"
#include "platform/spreadsheet/embedded/ooxml/relationships.h"
#include "platform/spreadsheet/embedded/ooxml/shared_strings.h"
#include "platform/spreadsheet/embedded/ooxml/styles_part.h"
#include "platform/spreadsheet/embedded/ooxml/workbook_part.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet_reader.h"

namespace embedded::ooxml {
namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class PackageLoad {
  public:
    explicit PackageLoad(ZipReader& zip) : zip_(zip), workbook_(std::make_unique<model::Workbook>()) {}

    std::unique_ptr<model::Workbook> run() {
        const ContentTypes types = readRequiredContentTypes();
        const std::string workbookPart = findWorkbookPart();
        model::WorkbookPackageInfo& info = workbook_->packageInfo();
        info.workbookPartName = workbookPart;
        read_.workbook = consume(workbookPart);
        read_.format = types.overrideOf(workbookPart) == names::kMacroWorkbookContentType ? FileFormat::Xlsm
                                                                                          : FileFormat::Xlsx;
        WorkbookPartContent content = readWorkbookPart(zip_.readPart(read_.workbook), workbookPart);

        std::vector<model::PartRelationship> relationships;
        const std::string relsPart = relationshipsPartName(workbookPart);
        if (zip_.contains(relsPart)) {
            read_.workbookRelationships = consume(relsPart);
            relationships = readRelationships(zip_.readPart(read_.workbookRelationships), relsPart);
        }

        readStylesAndStrings(workbookPart, relationships);
        const std::set<std::string> sheetRelationshipIds = readSheets(workbookPart, content, relationships);
        applyWorkbookSettings(content);

        for (model::PartRelationship& relationship : relationships) {
            if (sheetRelationshipIds.count(relationship.id))
                continue;
            if (names::relationshipIs(relationship.type, "styles") ||
                names::relationshipIs(relationship.type, "sharedStrings"))
                continue;
            // The calculation chain lists formula cells in the order last calculated; it is a cache that
            // goes stale as soon as cells change, and spreadsheets rebuild it when it is missing.
            if (names::relationshipIs(relationship.type, "calcChain")) {
                if (!relationship.external) {
                    const std::string part = resolveTarget(workbookPart, relationship.target);
                    if (zip_.contains(part))
                        read_.calculationChain = consume(part);
                    else
                        consume(part);
                }
                continue;
            }
            info.relationships.push_back(std::move(relationship));
        }
        carryRemainingParts(types);
        for (std::size_t i = 0; i < workbook_->sheets().size(); ++i)
            workbook_->sheets()[i]->keepPartAsRead(zip_.storedPart(read_.sheets[i]));
        notePackageAsRead(*workbook_, zip_, read_);
        return std::move(workbook_);
    }

  private:
    // The stored name of a part that the model now holds, so it is not carried as well.
    std::string consume(const std::string& partName) {
        std::string stored = zip_.find(partName);
        if (stored.empty())
            stored = partName;
        consumed_.insert(foldPartName(stored));
        return stored;
    }

    ContentTypes readRequiredContentTypes() {
        const std::string name(kContentTypesPartName);
        if (!zip_.contains(name))
            throw PackageError(QStringLiteral("文件已损坏，缺少必需的部件“%1”。").arg(utf8(name)));
        read_.contentTypes = consume(name);
        return readContentTypes(zip_.readPart(read_.contentTypes));
    }

    std::string findWorkbookPart() {
        const std::string packageRels = relationshipsPartName("");
        std::string workbookPart = "xl/workbook.xml";
        if (zip_.contains(packageRels)) {
            read_.packageRelationships = consume(packageRels);
            std::vector<model::PartRelationship> relationships =
                readRelationships(zip_.readPart(read_.packageRelationships), packageRels);
            bool found = false;
            for (model::PartRelationship& relationship : relationships) {
                if (!found && names::relationshipIs(relationship.type, "officeDocument") &&
                    !relationship.external) {
                    workbookPart = resolveTarget("", relationship.target);
                    found = true;
                } else {
                    workbook_->packageInfo().packageRelationships.push_back(std::move(relationship));
                }
            }
        }
        // A binary workbook (.xlsb) is a package too, with binary parts this program does not read.
        if (foldPartName(workbookPart).ends_with(".bin") ||
            (!zip_.contains(workbookPart) && zip_.contains("xl/workbook.bin")))
            throw PackageError(
                QStringLiteral("这是 Excel 二进制工作簿（.xlsb）格式，本程序不支持这种格式。"
                               "请在 Excel 或 LibreOffice Calc 中打开它，用“另存为”保存为"
                               "“Excel 工作簿（*.xlsx）”或“Excel 启用宏的工作簿（*.xlsm）”，"
                               "再打开保存后的文件。"));
        if (!zip_.contains(workbookPart))
            throw PackageError(QStringLiteral("文件已损坏，缺少工作簿%1。").arg(partLabel(workbookPart)));
        return workbookPart;
    }

    void readStylesAndStrings(const std::string& workbookPart,
                              const std::vector<model::PartRelationship>& relationships) {
        if (const auto* styles = findRelationship(relationships, "styles"); styles && !styles->external) {
            const std::string part = resolveTarget(workbookPart, styles->target);
            if (zip_.contains(part)) {
                read_.styles = consume(part);
                readStyles(zip_.readPart(read_.styles), part, workbook_->styles());
            }
        }
        if (const auto* strings = findRelationship(relationships, "sharedStrings");
            strings && !strings->external) {
            const std::string part = resolveTarget(workbookPart, strings->target);
            if (zip_.contains(part)) {
                read_.sharedStrings = consume(part);
                PartStream stream = zip_.openPart(read_.sharedStrings);
                sharedStringBase_ = static_cast<std::uint32_t>(workbook_->strings().size());
                sharedStringCount_ = readSharedStrings(stream, workbook_->strings());
                workbook_->packageInfo().sharedStringsFirst = sharedStringBase_;
                workbook_->packageInfo().sharedStringsCount = sharedStringCount_;
            }
        }
    }

    std::set<std::string> readSheets(const std::string& workbookPart, const WorkbookPartContent& content,
                                     const std::vector<model::PartRelationship>& relationships) {
        std::set<std::string> used;
        model::WorkbookPackageInfo& info = workbook_->packageInfo();
        for (const SheetEntry& entry : content.sheets) {
            const model::PartRelationship* relationship = nullptr;
            for (const model::PartRelationship& candidate : relationships)
                if (candidate.id == entry.relationshipId)
                    relationship = &candidate;
            // A tab with nothing behind it holds no data: the rest of the workbook is read, as other
            // spreadsheets do, and the user is told which tab was left out.
            if (!relationship || relationship->external) {
                info.skippedOnRead.push_back("工作表“" + entry.name +
                                             "”：工作簿中列出了它，但没有指明它的部件");
                fileSheets_.push_back({-1, -1});
                continue;
            }
            used.insert(relationship->id);
            const std::string part = resolveTarget(workbookPart, relationship->target);
            if (!zip_.contains(part)) {
                info.skippedOnRead.push_back("工作表“" + entry.name + "”：它的部件 " + part + " 不存在");
                fileSheets_.push_back({-1, -1});
                continue;
            }
            if (!names::relationshipIs(relationship->type, "worksheet")) {
                // Chart sheets and their kin stay as parts; the workbook keeps their tab and place.
                fileSheets_.push_back({-1, static_cast<int>(info.foreignSheets.size())});
                info.foreignSheets.push_back({entry.name,
                                              entry.visibility,
                                              entry.sheetId,
                                              static_cast<int>(workbook_->sheets().size()),
                                              relationship->type,
                                              zip_.find(part),
                                              {}});
                continue;
            }
            auto sheet = std::make_unique<model::Sheet>(entry.name);
            sheet->setVisibility(entry.visibility);
            sheet->packageInfo().sheetId = entry.sheetId;
            read_.sheets.push_back(consume(part));
            read_.sheetRelationships.emplace_back();
            {
                PartStream stream = zip_.openPart(read_.sheets.back());
                readWorksheet(
                    stream, *sheet,
                    WorksheetReadContext{workbook_->strings(), sharedStringBase_, sharedStringCount_});
            }
            const std::string sheetRels = relationshipsPartName(zip_.find(part));
            if (zip_.contains(sheetRels)) {
                auto& sheetRelationships = sheet->packageInfo().relationships;
                read_.sheetRelationships.back() = consume(sheetRels);
                sheetRelationships =
                    readRelationships(zip_.readPart(read_.sheetRelationships.back()), sheetRels);
                // The writer puts sheets in the worksheets folder beside the workbook part; targets are
                // re-expressed from there (unchanged for the usual layout).
                const std::string writtenPart = partFolder(workbookPart) + "worksheets/sheet.xml";
                for (model::PartRelationship& relationship : sheetRelationships)
                    if (!relationship.external)
                        relationship.target =
                            relativeTarget(writtenPart, resolveTarget(part, relationship.target));
            }
            fileSheets_.push_back({static_cast<int>(workbook_->sheets().size()), -1});
            workbook_->sheets().push_back(std::move(sheet));
        }
        if (workbook_->sheets().empty() && !info.skippedOnRead.empty()) {
            QStringList skipped;
            for (const std::string& line : info.skippedOnRead)
                skipped.append(utf8(line));
            throw PackageError(QStringLiteral("文件已损坏，没有能读出的工作表：%1。")
                                   .arg(skipped.join(QStringLiteral("；"))));
        }
        if (workbook_->sheets().empty())
            throw PackageError(QStringLiteral("文件中没有任何工作表（只有图表工作表等），无法打开。"));
        return used;
    }

    void applyWorkbookSettings(WorkbookPartContent& content) {
        model::WorkbookPackageInfo& info = workbook_->packageInfo();
        info.rootAttributes = std::move(content.rootAttributes);
        info.elements = std::move(content.elements);
        workbook_->setPrecisionAsDisplayed(content.precisionAsDisplayed);
        // The active tab as a worksheet; a chart sheet that was active gives way to the worksheet before it.
        int active = 0;
        for (int i = 0; i < static_cast<int>(fileSheets_.size()) && i <= content.activeTab; ++i)
            if (fileSheets_[i].worksheet >= 0)
                active = fileSheets_[i].worksheet;
        workbook_->setActiveSheet(active);
        for (NameEntry& entry : content.names) {
            if (entry.fileSheet && *entry.fileSheet < static_cast<int>(fileSheets_.size())) {
                const FileSheet& sheet = fileSheets_[*entry.fileSheet];
                if (sheet.foreign >= 0) {
                    info.foreignSheets[sheet.foreign].localNames.push_back(entry.xml);
                    continue;
                }
                if (sheet.worksheet < 0) {
                    info.skippedOnRead.push_back("名称“" + entry.name.name + "”：它所属的工作表已略过");
                    continue;
                }
                entry.name.localSheet = sheet.worksheet;
            }
            // A name whose sheet number points past the sheets is kept as a workbook name.
            workbook_->names().push_back(std::move(entry.name));
        }
    }

    void carryRemainingParts(const ContentTypes& types) {
        model::WorkbookPackageInfo& info = workbook_->packageInfo();
        info.defaultContentTypes = types.defaults;
        for (const std::string& part : zip_.partNames()) {
            if (consumed_.count(foldPartName(part)))
                continue;
            const std::string name = part.front() == '/' ? part.substr(1) : part;
            workbook_->carriedParts()[name] = zip_.readPart(part);
            if (std::string type = types.overrideOf(name); !type.empty())
                info.partContentTypes[name] = std::move(type);
        }
    }

    struct FileSheet {
        int worksheet;
        int foreign;
    };

    ZipReader& zip_;
    std::unique_ptr<model::Workbook> workbook_;
    std::set<std::string> consumed_;
    std::vector<FileSheet> fileSheets_;
    PartsRead read_;
    std::uint32_t sharedStringBase_ = 0;
    std::uint32_t sharedStringCount_ = 0;
};

}  // namespace

std::unique_ptr<model::Workbook> readPackage(ZipReader& zip) {
    return PackageLoad(zip).run();
}

}  // namespace embedded::ooxml
