/*
 * Builds small xlsx packages from lists of named parts, loads them through the real reader, and
 * looks into files that the writer produced. A test usually starts from minimalPackage, swaps
 * single parts with setPart and passes the list to loadParts, which zips it into a temporary
 * directory and opens it. In the other direction, readZip and readWithOpenpyxl show what a saved
 * file contains. Problems in the helpers are reported as googletest failures, so they must be
 * called from within a running test.
 */
#include "package_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <charconv>

#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml::testing {

// A failed ASSERT leaves only this function; the caller carries on, so a later load can fail as a
// consequence.
void writeZip(const QString& path, const Parts& parts) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "zip_open " << code;
    for (const auto& [name, bytes] : parts) {
        // The final 0 leaves the buffer with the caller. libzip reads it only when the archive is
        // closed, so the parts must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << zip_strerror(archive);
    }
    // The archive is written to disk here, so errors in compressing or writing show up at this
    // call and not when the parts are added.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

std::map<std::string, std::string> readZip(const QString& path) {
    std::map<std::string, std::string> entries;
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    // EXPECT with an explicit return, because ASSERT can only be used in functions returning void.
    EXPECT_NE(archive, nullptr);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // The size is that of the uncompressed entry, so the single read below must fill the
        // buffer exactly.
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        EXPECT_NE(file, nullptr);
        if (!file)
            continue;
        EXPECT_EQ(zip_fread(file, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
        zip_fclose(file);
        // The name belongs to the archive, so it is copied into the map before the archive is
        // released.
        entries[stat.name] = std::move(bytes);
    }
    // Releases the archive without writing anything back.
    zip_discard(archive);
    return entries;
}

// If the file can't be opened the test is marked as failed, but the call still returns, with an
// empty string.
std::string readFileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void writeFileBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Both texts are inserted as they are, without escaping, so callers pass finished XML. That also
// lets a test supply broken markup on purpose.
std::string worksheetXml(const std::string& sheetData, const std::string& after) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<sheetData>" +
           sheetData + "</sheetData>" + after + "</worksheet>";
}

// Sheets are numbered from 1, and that number ties the pieces together: the second sheet is
// sheet2.xml, sheetId 2 and rId2. Names and shared strings are not escaped, so a caller must write
// &amp; for an ampersand.
Parts minimalPackage(const std::vector<std::pair<std::string, std::string>>& sheets,
                     const std::vector<std::string>& sharedStrings) {
    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    std::string workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    // The id rIdStrings has no number, so it can't collide with the rId1, rId2 and so on given to
    // the sheets.
    std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdStrings\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/>";
    Parts parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        types +=
            "<Override PartName=\"/xl/worksheets/sheet" + n +
            ".xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        workbook += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml", worksheetXml(sheets[i].second));
    }
    std::string strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // Cells refer to these texts by position, so the first one is index 0. Duplicates are kept and
    // the order must not change.
    for (const std::string& text : sharedStrings)
        strings += "<si><t>" + text + "</t></si>";
    strings += "</sst>";
    parts.emplace_back("[Content_Types].xml", types + "</Types>");
    parts.emplace_back(
        "_rels/.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>");
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    parts.emplace_back("xl/sharedStrings.xml", strings);
    return parts;
}

// Names must match exactly, including the folder. A replaced part keeps its place in the list and
// a new one goes to the end.
void setPart(Parts& parts, const std::string& name, std::string bytes) {
    for (auto& [partName, partBytes] : parts)
        if (partName == name) {
            partBytes = std::move(bytes);
            return;
        }
    parts.emplace_back(name, std::move(bytes));
}

// The temporary directory is removed on return, so the workbook must not need its file afterwards.
// A failed load comes back as null, and the message is stored only if the caller passed a pointer
// for it.
std::unique_ptr<model::Workbook> loadParts(const Parts& parts, QString* error) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.xlsx"));
    writeZip(path, parts);
    QString message;
    auto workbook = loadWorkbook(path, &message);
    if (error)
        *error = message;
    return workbook;
}

// A missing cell and an existing empty cell both give an empty text, so this can't tell them
// apart.
std::string describeCell(const model::Workbook& workbook, const model::Sheet& sheet, int row, int column) {
    const model::Cell* cell = sheet.cell(row, column);
    if (!cell)
        return {};
    switch (cell->kind) {
        case model::CellKind::Empty:
            return {};
        case model::CellKind::Number: {
            char buffer[32];
            // Writes the shortest digits that read back to the same double, so 0.1 gives n:0.1.
            // Such a text has at most 24 characters and fits the buffer.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, cell->number);
            return "n:" + std::string(buffer, result.ptr);
        }
        case model::CellKind::String:
            return "s:" + std::string(workbook.strings().at(cell->stringIndex));
        case model::CellKind::Boolean:
            return cell->boolean ? "b:1" : "b:0";
        case model::CellKind::Error:
            // Gives the stored error code as a decimal number, so code 7 reads e:7.
            return "e:" + std::to_string(cell->error);
    }
    return {};
}

namespace {
constexpr char kPython[] = "/usr/bin/python3";
}

// Looks only for the interpreter at its fixed path. If openpyxl itself is not installed, the
// script fails and the test with it.
bool haveOpenpyxlReader() {
    return QFileInfo::exists(QString::fromLatin1(kPython));
}

QJsonObject readWithOpenpyxl(const QString& path) {
    QProcess process;
    // The arguments are passed as a list without a shell, so spaces and Chinese characters in the
    // path need no quoting.
    process.start(
        QString::fromLatin1(kPython),
        {QStringLiteral(LANHE_SOURCE_DIR "/tests/platform/spreadsheet/embedded/ooxml/read_with_openpyxl.py"),
         path});
    // Waits up to 60 seconds for the script to end.
    EXPECT_TRUE(process.waitForFinished(60000));
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Output that is not a JSON object gives an empty object, which callers can test for.
    return QJsonDocument::fromJson(output).object();
}

}  // namespace embedded::ooxml::testing
