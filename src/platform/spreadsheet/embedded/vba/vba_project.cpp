#include "platform/spreadsheet/embedded/vba/vba_project.h"

#include "platform/spreadsheet/embedded/vba/code_page.h"
#include "platform/spreadsheet/embedded/vba/format_error.h"
#include "platform/spreadsheet/embedded/vba/module_source.h"
#include "platform/spreadsheet/embedded/vba/ovba_compression.h"
#include "platform/spreadsheet/embedded/vba/project_stream.h"

#include <algorithm>

namespace embedded::vba {

namespace {

// All module sources together may not inflate beyond this; no real project comes near it.
constexpr std::size_t kProjectSourceLimit = std::size_t{256} << 20;

constexpr std::u16string_view kVbaStorage = u"VBA";
constexpr std::u16string_view kDirStream = u"dir";
constexpr std::u16string_view kProjectStream = u"PROJECT";
constexpr std::u16string_view kCompiledStateStream = u"_VBA_PROJECT";

const CompoundEntry& requireChild(const CompoundEntry& storage, std::u16string_view name,
                                  bool storageWanted) {
    const CompoundEntry* child = storage.child(name);
    if (!child || child->isStorage() != storageWanted)
        throw FormatError(QStringLiteral("缺少%1“%2”")
                              .arg(storageWanted ? QStringLiteral("存储") : QStringLiteral("流"),
                                   QString::fromStdU16String(std::u16string(name))));
    return *child;
}

// Header of the compiled-state stream with version 0xFFFF: the office then ignores every compiled cache.
std::string sourceOnlyCompiledState(const CompoundEntry* previous) {
    std::string header("\xCC\x61\xFF\xFF\x00\x03\x00", 7);
    if (previous && previous->data.size() >= 7)
        header.replace(5, 2, previous->data.substr(5, 2));
    return header;
}

}  // namespace

std::optional<VbaProject> readVbaProject(const std::string& bytes, QString* error) {
    try {
        QString reason;
        std::optional<CompoundFile> file = CompoundFile::read(bytes, &reason);
        if (!file)
            throw FormatError(reason);
        VbaProject project;
        const CompoundEntry& vba = requireChild(file->root(), kVbaStorage, true);
        project.dirStream_ = decompressContainer(requireChild(vba, kDirStream, false).data);
        DirStream dir = parseDirStream(project.dirStream_);
        project.codePage_ = dir.codePage;
        const CompoundEntry* projectStream = file->root().child(kProjectStream);
        const auto kinds =
            projectStream ? componentKindsOf(projectStream->data) : std::map<std::string, ComponentKind>{};
        std::size_t budget = kProjectSourceLimit;
        for (DirModule& record : dir.modules) {
            VbaProject::Module module;
            module.streamName = record.unicodeStreamName && !record.unicodeStreamName->empty()
                                    ? *record.unicodeStreamName
                                    : decodeCodePage(dir.codePage, record.streamName).toStdU16String();
            const CompoundEntry& stream = requireChild(vba, module.streamName, false);
            if (record.sourceOffset > stream.data.size())
                throw FormatError(QStringLiteral("模块“%1”的代码位置超出了它的流")
                                      .arg(QString::fromStdU16String(module.streamName)));
            module.source =
                decompressContainer(std::string_view(stream.data).substr(record.sourceOffset), budget);
            budget -= module.source.size();

            VbaComponent component;
            component.name = record.unicodeName && !record.unicodeName->empty()
                                 ? QString::fromStdU16String(*record.unicodeName)
                                 : decodeName(dir.codePage, record.name);
            const auto kind = kinds.find(record.name);
            component.kind = kind != kinds.end() ? kind->second
                             : record.procedural ? ComponentKind::Standard
                                                 : ComponentKind::Class;
            module.record = std::move(record);
            project.modules_.push_back(std::move(module));
            project.components_.push_back(std::move(component));
            project.refreshComponent(project.components_.size() - 1);
        }
        project.original_ = bytes;
        project.file_ = std::move(*file);
        return project;
    } catch (const FormatError& failure) {
        if (error)
            *error = QStringLiteral("宏工程无法读取：%1。").arg(failure.reason());
        return std::nullopt;
    }
}

void VbaProject::refreshComponent(std::size_t index) {
    const std::string& source = modules_[index].source;
    components_[index].lineCount = visibleLineCount(source);
    components_[index].code = decodeCodePage(codePage_, visibleText(source));
}

bool VbaProject::hasAnyCode() const {
    return std::any_of(components_.begin(), components_.end(),
                       [](const VbaComponent& component) { return component.lineCount > 0; });
}

bool VbaProject::deleteLines(const QString& componentName, int firstLine, int count, QString* error) {
    const auto found =
        std::find_if(components_.begin(), components_.end(), [&](const VbaComponent& component) {
            return component.name.compare(componentName, Qt::CaseInsensitive) == 0;
        });
    if (found == components_.end()) {
        if (error)
            *error = QStringLiteral("宏工程中没有名为“%1”的组件。").arg(componentName);
        return false;
    }
    const auto index = static_cast<std::size_t>(found - components_.begin());
    Module& module = modules_[index];
    if (!deleteVisibleLines(module.source, firstLine, count)) {
        if (error)
            *error = QStringLiteral("组件“%1”只有 %2 行，无法从第 %3 行起删除 %4 行。")
                         .arg(found->name)
                         .arg(found->lineCount)
                         .arg(firstLine)
                         .arg(count);
        return false;
    }
    if (count == 0)
        return true;
    module.changed = true;
    changed_ = true;
    refreshComponent(index);
    return true;
}

std::string VbaProject::write() const {
    if (!changed_)
        return original_;
    CompoundFile file = file_;
    CompoundEntry* vba = file.root().child(kVbaStorage);
    Q_ASSERT(vba);
    std::string dir = dirStream_;
    for (const Module& module : modules_) {
        if (!module.changed)
            continue;
        // The edited source replaces the stream whole; the compiled cache before it goes with it.
        setSourceOffset(dir, module.record, 0);
        vba->child(module.streamName)->data = compressContainer(module.source);
    }
    vba->child(kDirStream)->data = compressContainer(dir);
    CompoundEntry* compiledState = vba->child(kCompiledStateStream);
    if (!compiledState) {
        CompoundEntry stream;
        stream.name = kCompiledStateStream;
        vba->children.push_back(stream);
        compiledState = &vba->children.back();
    }
    compiledState->data = sourceOnlyCompiledState(compiledState);
    return file.write();
}

MacroProjectState macroProjectState(const std::string* vbaProjectBin, QString* error) {
    if (!vbaProjectBin)
        return MacroProjectState::Absent;
    const std::optional<VbaProject> project = readVbaProject(*vbaProjectBin, error);
    if (!project)
        return MacroProjectState::Unreadable;
    return project->hasAnyCode() ? MacroProjectState::WithCode : MacroProjectState::WithoutCode;
}

}  // namespace embedded::vba
