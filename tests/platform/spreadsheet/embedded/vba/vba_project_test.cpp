#include <gtest/gtest.h>

#include <string>

#include "platform/spreadsheet/embedded/vba/code_page.h"
#include "platform/spreadsheet/embedded/vba/dir_stream.h"
#include "platform/spreadsheet/embedded/vba/ovba_compression.h"
#include "platform/spreadsheet/embedded/vba/project_stream.h"
#include "platform/spreadsheet/embedded/vba/vba_project.h"
#include "vba_fixture.h"

namespace embedded::vba {
namespace {

using namespace embedded::vba::testing;

std::string built(const NewVbaProject& project) {
    QString error;
    const std::optional<std::string> bytes = buildVbaProject(project, &error);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    return *bytes;
}

VbaProject read(const std::string& bytes) {
    QString error;
    std::optional<VbaProject> project = readVbaProject(bytes, &error);
    if (!project)
        throw std::runtime_error(error.toStdString());
    return std::move(*project);
}

QString crlf(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void expectComponents(const VbaProject& project, const NewVbaProject& source, const char* label) {
    const std::vector<ExpectedComponent> expected = expectedComponents(source);
    ASSERT_EQ(project.components().size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const VbaComponent& component = project.components()[i];
        EXPECT_EQ(component.name, expected[i].name) << label;
        EXPECT_EQ(component.kind, expected[i].kind) << label << " " << component.name.toStdString();
        EXPECT_EQ(component.lineCount, expected[i].lineCount) << label << " " << component.name.toStdString();
        EXPECT_EQ(component.code, crlf(source.modules[i].code)) << label;
    }
}

TEST(VbaProject, ReadsWhatTheBuilderWrote) {
    for (std::uint16_t codePage : {936, 1252}) {
        const NewVbaProject source = sampleProject(codePage);
        const VbaProject project = read(built(source));
        EXPECT_EQ(project.codePage(), codePage);
        expectComponents(project, source, codePage == 936 ? "936" : "1252");
        EXPECT_TRUE(project.hasAnyCode());
    }
}

// Without the Unicode records, names come from the code page bytes alone.
TEST(VbaProject, DecodesCodePageNames) {
    for (std::uint16_t codePage : {936, 1252}) {
        const NewVbaProject source = sampleProject(codePage);
        std::string dir = dirOf(built(source));
        for (const NewVbaModule& module : source.modules) {
            removeRecord(dir, 0x0047, utf16Bytes(module.name));
            removeRecord(dir, 0x0032, utf16Bytes(module.name));
        }
        const VbaProject project = read(withDir(built(source), dir));
        expectComponents(project, source, codePage == 936 ? "936" : "1252");
    }
    EXPECT_TRUE(canConvertCodePage(936));
    EXPECT_EQ(decodeName(936, "\xC4\xA3\xBF\xE9"), QStringLiteral("模块"));
}

TEST(VbaProject, DeletesLinesAndWritesAProjectThatReadsBack) {
    const NewVbaProject source = sampleProject(936);
    const std::string original = built(source);
    VbaProject project = read(original);
    EXPECT_EQ(project.write(), original) << "an unchanged project keeps its bytes";

    QString error;
    ASSERT_TRUE(project.deleteLines(QStringLiteral("module1"), 2, 2, &error)) << error.toStdString();
    const QString remaining = QStringLiteral(
        "Option Explicit\r\nSub 汇总()\r\n    Dim 合计 As Currency\r\n"
        "    合计 = 0\r\nEnd Sub");
    EXPECT_EQ(project.components()[1].code, remaining);
    EXPECT_EQ(project.components()[1].lineCount, 5);

    const std::string written = project.write();
    const VbaProject again = read(written);
    EXPECT_EQ(again.components()[1].code, remaining);
    EXPECT_EQ(again.components()[1].lineCount, 5);
    EXPECT_EQ(again.components()[0].code, project.components()[0].code);
    EXPECT_EQ(again.components()[2].code, project.components()[2].code);

    // The edited module keeps its attributes; the compiled state is reduced to its header.
    const std::string module = decompressContainer(streamAt(written, {u"VBA", u"Module1"}));
    EXPECT_EQ(module.rfind("Attribute VB_Name = \"Module1\"\r\n", 0), 0u);
    EXPECT_EQ(streamAt(written, {u"VBA", u"_VBA_PROJECT"}), std::string("\xCC\x61\xFF\xFF\x00\x03\x00", 7));
    for (std::u16string name : {u"PROJECT", u"PROJECTwm"})
        EXPECT_EQ(streamAt(written, {name}), streamAt(original, {name}));
    EXPECT_EQ(streamAt(written, {u"VBA", u"ThisWorkbook"}), streamAt(original, {u"VBA", u"ThisWorkbook"}));
}

TEST(VbaProject, EmptiesEveryModule) {
    VbaProject project = read(built(sampleProject(1252)));
    for (const VbaComponent& component : std::vector<VbaComponent>(project.components()))
        ASSERT_TRUE(project.deleteLines(component.name, 1, component.lineCount));
    EXPECT_FALSE(project.hasAnyCode());
    const std::string written = project.write();
    const VbaProject again = read(written);
    EXPECT_FALSE(again.hasAnyCode());
    EXPECT_EQ(macroProjectState(&written), MacroProjectState::WithoutCode);
    const std::string document = decompressContainer(streamAt(written, {u"VBA", u"ThisWorkbook"}));
    EXPECT_NE(document.find("Attribute VB_PredeclaredId = True"), std::string::npos);
}

TEST(VbaProject, RefusesDeletionsOutsideTheCode) {
    VbaProject project = read(built(sampleProject(936)));
    QString error;
    EXPECT_FALSE(project.deleteLines(QStringLiteral("Module9"), 1, 1, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Module9"))) << error.toStdString();
    EXPECT_FALSE(project.deleteLines(QStringLiteral("凭证工具"), 1, 2, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("只有 1 行"))) << error.toStdString();
    EXPECT_EQ(project.components()[2].lineCount, 1);
}

// A module saved by the office starts with its compiled cache; the source follows at the dir's offset.
TEST(VbaProject, SkipsAndDropsAModulesCompiledCache) {
    const std::string original = built(sampleProject(936));
    const std::string cache(300, '\x5A');
    std::string dir = dirOf(original);
    const DirStream parsed = parseDirStream(dir);
    setSourceOffset(dir, parsed.modules[1], static_cast<std::uint32_t>(cache.size()));
    const std::string cached = editStream(withDir(original, dir), {u"VBA", u"Module1"},
                                          [&](std::string& data) { data = cache + data; });
    VbaProject project = read(cached);
    EXPECT_EQ(project.components()[1].lineCount, 7);

    ASSERT_TRUE(project.deleteLines(QStringLiteral("Module1"), 1, 1));
    const std::string written = project.write();
    EXPECT_EQ(parseDirStream(dirOf(written)).modules[1].sourceOffset, 0u);
    EXPECT_NE(streamAt(written, {u"VBA", u"Module1"}).substr(0, cache.size()), cache);
    EXPECT_EQ(read(written).components()[1].lineCount, 6);
}

TEST(VbaProject, KindsFallBackToTheModuleTypeWithoutProjectStream) {
    CompoundFile file = readCompound(built(sampleProject(936)));
    auto& children = file.root().children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const CompoundEntry& entry) { return entry.name == u"PROJECT"; }),
                   children.end());
    const VbaProject project = read(file.write());
    EXPECT_EQ(project.components()[0].kind, ComponentKind::Class);
    EXPECT_EQ(project.components()[1].kind, ComponentKind::Standard);
}

TEST(VbaProject, TellsWhatAWorkbookHolds) {
    EXPECT_EQ(macroProjectState(nullptr), MacroProjectState::Absent);
    const std::string withCode = built(sampleProject(936));
    EXPECT_EQ(macroProjectState(&withCode), MacroProjectState::WithCode);
    NewVbaProject blank = sampleProject(936);
    for (NewVbaModule& module : blank.modules)
        module.code.clear();
    const std::string withoutCode = built(blank);
    EXPECT_EQ(macroProjectState(&withoutCode), MacroProjectState::WithoutCode);
    const std::string damaged = withCode.substr(0, 700);
    QString error;
    EXPECT_EQ(macroProjectState(&damaged, &error), MacroProjectState::Unreadable);
    EXPECT_TRUE(error.startsWith(QStringLiteral("宏工程无法读取："))) << error.toStdString();
}

TEST(VbaProjectBuilder, RefusesWhatItCannotWrite) {
    NewVbaProject project = sampleProject(1252);
    project.modules[1].code = QStringLiteral("' 汇总");
    QString error;
    EXPECT_FALSE(buildVbaProject(project, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("1252"))) << error.toStdString();
    project = sampleProject(936);
    project.modules.push_back({QStringLiteral("UserForm1"), ComponentKind::Designer, {}, {}});
    EXPECT_FALSE(buildVbaProject(project, &error));
}

// The published example of a project stream: its id and the obfuscated protection settings.
TEST(ProjectStream, ObfuscatesAsThePublishedExample) {
    const std::string id = "{917DED54-440B-4FD1-A5C1-74ACF261E600}";
    EXPECT_EQ(obfuscateProjectData(id, std::string(4, '\0'), 0x07), "0705D8E3D8EDDBF1DBF1DBF1DBF1");
    EXPECT_EQ(obfuscateProjectData(id, std::string(1, '\0'), 0x0E), "0E0CD1ECDFF4E7F5E7F5E7");
    EXPECT_EQ(obfuscateProjectData(id, std::string(1, '\xFF'), 0x15), "1517CAF1D6F9D7F9D706");
}

TEST(ProjectStream, ListsKindsUntilTheFirstSection) {
    const auto kinds = componentKindsOf(
        "ID=\"{X}\"\r\nDocument=ThisWorkbook/&H00000000\r\nmodule=Module1\r\nClass=C\r\nBaseClass=F\r\n"
        "Name=\"P\"\r\n\r\n[Workspace]\r\nModule=Late\r\n");
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds.at("ThisWorkbook"), ComponentKind::Document);
    EXPECT_EQ(kinds.at("Module1"), ComponentKind::Standard);
    EXPECT_EQ(kinds.at("C"), ComponentKind::Class);
    EXPECT_EQ(kinds.at("F"), ComponentKind::Designer);
}

}  // namespace
}  // namespace embedded::vba
