#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/spreadsheet/embedded/vba/vba_project.h"
#include "vba_fixture.h"

namespace embedded::vba {
namespace {

using namespace embedded::vba::testing;
using Parts = std::vector<std::pair<std::string, std::string>>;

const char* const kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The smallest macro workbook: one sheet, code names that tie the document modules to the workbook and
// the sheet, and the macro project.
Parts macroWorkbook(const std::string& vbaProjectBin) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
    return {
        {"[Content_Types].xml",
         declaration + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" "
                       "ContentType=\"application/vnd.ms-excel.sheet.macroEnabled.main+xml\"/>"
                       "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                       "ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {"_rels/.rels", declaration + "<Relationships xmlns=\"" + packageRelationships +
                            "\"><Relationship Id=\"rId1\" Type=\"" + kRelationships +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         declaration +
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
             kRelationships +
             "\"><workbookPr codeName=\"ThisWorkbook\"/><sheets><sheet name=\"凭证\" sheetId=\"1\" "
             "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         declaration + "<Relationships xmlns=\"" + packageRelationships +
             "\"><Relationship Id=\"rId1\" Type=\"" + kRelationships +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
             "Type=\"http://schemas.microsoft.com/office/2006/relationships/vbaProject\" "
             "Target=\"vbaProject.bin\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         declaration +
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetPr "
             "codeName=\"Sheet1\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>摘要</t></is>"
             "</c></row></sheetData></worksheet>"},
        {"xl/vbaProject.bin", vbaProjectBin},
    };
}

void writeZip(const QString& path, const Parts& parts) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        ASSERT_NE(source, nullptr);
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            FAIL() << name;
        }
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// A part of a package, or nullopt when it is not there.
std::optional<std::string> zipEntry(const QString& path, const std::string& name) {
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return std::nullopt;
    zip_stat_t stat;
    if (zip_stat(archive.get(), name.c_str(), 0, &stat) != 0)
        return std::nullopt;
    zip_file_t* file = zip_fopen(archive.get(), name.c_str(), 0);
    if (!file)
        return std::nullopt;
    std::string data(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size))
        return std::nullopt;
    return data;
}

std::string projectBytes(const NewVbaProject& source, const std::function<void(VbaProject&)>& edit) {
    QString error;
    const std::optional<std::string> built = buildVbaProject(source, &error);
    if (!built)
        throw std::runtime_error(error.toStdString());
    std::optional<VbaProject> project = readVbaProject(*built, &error);
    if (!project)
        throw std::runtime_error(error.toStdString());
    edit(*project);
    return project->write();
}

// LibreOffice turns the macro project into Basic modules when it opens the workbook; converting to its own
// format writes them out, so they show what it read from our edited project.
TEST(OfficeAcceptance, LibreOfficeReadsTheEditedCode) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    NewVbaProject chinese = sampleProject(936);
    chinese.modules.push_back({QStringLiteral("Sheet1"), ComponentKind::Document, QStringLiteral("' 凭证表"),
                               kWorksheetDocumentClass});
    const std::string edited = projectBytes(chinese, [](VbaProject& project) {
        ASSERT_TRUE(project.deleteLines(QStringLiteral("Module1"), 2, 2));
    });
    const std::string emptied = projectBytes(sampleProject(1252), [](VbaProject& project) {
        for (const VbaComponent& component : std::vector<VbaComponent>(project.components()))
            ASSERT_TRUE(project.deleteLines(component.name, 1, component.lineCount));
    });
    writeZip(folder.filePath(QStringLiteral("edited.xlsm")), macroWorkbook(edited));
    writeZip(folder.filePath(QStringLiteral("emptied.xlsm")), macroWorkbook(emptied));

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(
        office, {QStringLiteral("--headless"),
                 QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                 QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"),
                 folder.filePath(QStringLiteral("out")), folder.filePath(QStringLiteral("edited.xlsm")),
                 folder.filePath(QStringLiteral("emptied.xlsm"))});
    ASSERT_TRUE(process.waitForFinished(240000)) << "LibreOffice did not finish";
    const std::string output = process.readAll().toStdString();
    ASSERT_EQ(process.exitCode(), 0) << output;

    const QString editedOds = folder.filePath(QStringLiteral("out/edited.ods"));
    const std::optional<std::string> module = zipEntry(editedOds, "Basic/VBAProject/Module1.xml");
    ASSERT_TRUE(module) << "no Basic module in the converted workbook: " << output;
    EXPECT_NE(module->find("Option Explicit\nSub 汇总()\n    Dim 合计 As Currency"), std::string::npos)
        << *module;
    EXPECT_EQ(module->find("汇总本月凭证"), std::string::npos) << *module;
    const std::optional<std::string> workbook = zipEntry(editedOds, "Basic/VBAProject/ThisWorkbook.xml");
    ASSERT_TRUE(workbook);
    EXPECT_NE(workbook->find("欢迎使用澜禾记账"), std::string::npos) << *workbook;
    const std::optional<std::string> library = zipEntry(editedOds, "Basic/VBAProject/script-lb.xml");
    ASSERT_TRUE(library);
    EXPECT_NE(library->find("凭证工具"), std::string::npos) << *library;

    const std::optional<std::string> emptiedModule =
        zipEntry(folder.filePath(QStringLiteral("out/emptied.ods")), "Basic/VBAProject/Module1.xml");
    ASSERT_TRUE(emptiedModule) << output;
    EXPECT_EQ(emptiedModule->find("Sub "), std::string::npos) << *emptiedModule;
}

}  // namespace
}  // namespace embedded::vba
