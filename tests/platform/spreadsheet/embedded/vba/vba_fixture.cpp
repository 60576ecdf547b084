#include "vba_fixture.h"

#include "platform/spreadsheet/embedded/vba/little_endian.h"
#include "platform/spreadsheet/embedded/vba/module_source.h"
#include "platform/spreadsheet/embedded/vba/ovba_compression.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace embedded::vba::testing {

NewVbaProject sampleProject(std::uint16_t codePage) {
    NewVbaProject project;
    project.codePage = codePage;
    if (codePage == 936) {
        project.modules = {
            {QStringLiteral("ThisWorkbook"), ComponentKind::Document,
             QStringLiteral("Private Sub Workbook_Open()\n    MsgBox \"欢迎使用澜禾记账\"\nEnd Sub"),
             kWorkbookDocumentClass},
            {QStringLiteral("Module1"),
             ComponentKind::Standard,
             QStringLiteral(
                 "Option Explicit\n\n' 汇总本月凭证\nSub 汇总()\n    Dim 合计 As Currency\n    合计 = 0\n"
                 "End Sub"),
             {}},
            {QStringLiteral("凭证工具"), ComponentKind::Class, QStringLiteral("Public 金额 As Currency"), {}},
        };
    } else {
        project.modules = {
            {QStringLiteral("ThisWorkbook"), ComponentKind::Document,
             QStringLiteral("Private Sub Workbook_Open()\n    MsgBox \"Bienvenue à Lanhe\"\nEnd Sub"),
             kWorkbookDocumentClass},
            {QStringLiteral("Module1"),
             ComponentKind::Standard,
             QStringLiteral("Option Explicit\n\nSub Résumé()\n    Debug.Print \"Größe\"\nEnd Sub"),
             {}},
            {QStringLiteral("Módulo"), ComponentKind::Class, QStringLiteral("Public Größe As Long"), {}},
        };
    }
    return project;
}

std::vector<ExpectedComponent> expectedComponents(const NewVbaProject& project) {
    std::vector<ExpectedComponent> expected;
    for (const NewVbaModule& module : project.modules)
        expected.push_back(
            {module.name, module.kind, static_cast<int>(module.code.count(QLatin1Char('\n')) + 1)});
    return expected;
}

CompoundFile readCompound(const std::string& bytes) {
    QString error;
    std::optional<CompoundFile> file = CompoundFile::read(bytes, &error);
    if (!file)
        throw std::runtime_error(error.toStdString());
    return std::move(*file);
}

CompoundEntry& entryAt(CompoundFile& file, const std::vector<std::u16string>& path) {
    CompoundEntry* entry = &file.root();
    for (const std::u16string& name : path) {
        entry = entry->child(name);
        if (!entry)
            throw std::runtime_error("no entry " + QString::fromStdU16String(name).toStdString());
    }
    return *entry;
}

std::string streamAt(const std::string& bytes, const std::vector<std::u16string>& path) {
    CompoundFile file = readCompound(bytes);
    return entryAt(file, path).data;
}

std::string dirOf(const std::string& bytes) {
    return decompressContainer(streamAt(bytes, {u"VBA", u"dir"}));
}

std::string withDir(const std::string& bytes, const std::string& decompressedDir) {
    return editStream(bytes, {u"VBA", u"dir"},
                      [&](std::string& data) { data = compressContainer(decompressedDir); });
}

void removeRecord(std::string& dir, std::uint16_t id, std::string_view body) {
    std::string record;
    appendLittleEndian(record, id);
    appendLittleEndian(record, static_cast<std::uint32_t>(body.size()));
    record += body;
    const std::size_t at = dir.find(record);
    if (at == std::string::npos)
        throw std::runtime_error("record not found");
    dir.erase(at, record.size());
}

std::string utf16Bytes(const QString& text) {
    std::string bytes;
    for (QChar c : text)
        appendLittleEndian(bytes, c.unicode());
    return bytes;
}

}  // namespace embedded::vba::testing
