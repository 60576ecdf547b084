#include "platform/spreadsheet/embedded/vba/vba_project_builder.h"

#include "platform/spreadsheet/embedded/vba/code_page.h"
#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/format_error.h"
#include "platform/spreadsheet/embedded/vba/little_endian.h"
#include "platform/spreadsheet/embedded/vba/ovba_compression.h"
#include "platform/spreadsheet/embedded/vba/project_stream.h"

namespace embedded::vba {

namespace {

void sizedRecord(std::string& out, std::uint16_t id, std::string_view body) {
    appendLittleEndian(out, id);
    appendLittleEndian(out, static_cast<std::uint32_t>(body.size()));
    out += body;
}

template <typename Integer>
void numberRecord(std::string& out, std::uint16_t id, Integer value) {
    std::string body;
    appendLittleEndian(body, value);
    sizedRecord(out, id, body);
}

std::string utf16Bytes(const QString& text) {
    std::string bytes;
    for (QChar c : text)
        appendLittleEndian(bytes, c.unicode());
    return bytes;
}

std::string encoded(std::uint16_t codePage, const QString& text, const QString& what) {
    std::optional<std::string> bytes = encodeCodePage(codePage, text);
    if (!bytes)
        throw FormatError(QStringLiteral("%1“%2”无法用代码页 %3 写出").arg(what, text).arg(codePage));
    return *bytes;
}

QString attributeHeader(const NewVbaModule& module) {
    QString header = QStringLiteral("Attribute VB_Name = \"%1\"\r\n").arg(module.name);
    if (module.kind == ComponentKind::Standard)
        return header;
    const bool document = module.kind == ComponentKind::Document;
    const QString base =
        document ? module.documentClass : QStringLiteral("{FCFB3D2A-A0FA-1068-A738-08002B3371B5}");
    const QString truth = document ? QStringLiteral("True") : QStringLiteral("False");
    header += QStringLiteral("Attribute VB_Base = \"0%1\"\r\n").arg(base);
    header += QStringLiteral("Attribute VB_GlobalNameSpace = False\r\n");
    header += QStringLiteral("Attribute VB_Creatable = False\r\n");
    header += QStringLiteral("Attribute VB_PredeclaredId = %1\r\n").arg(truth);
    header += QStringLiteral("Attribute VB_Exposed = %1\r\n").arg(truth);
    header += QStringLiteral("Attribute VB_TemplateDerived = False\r\n");
    header += QStringLiteral("Attribute VB_Customizable = %1\r\n").arg(truth);
    return header;
}

// Code is stored with CR LF breaks and a break after its last line.
QString storedCode(const QString& code) {
    QString text = code;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

std::string dirStream(const NewVbaProject& project, const std::vector<std::string>& names) {
    const std::uint16_t codePage = project.codePage;
    std::string dir;
    numberRecord<std::uint32_t>(dir, 0x0001, 1);  // 32-bit Windows
    numberRecord<std::uint32_t>(dir, 0x0002, 0x0409);
    numberRecord<std::uint32_t>(dir, 0x0014, 0x0409);
    numberRecord<std::uint16_t>(dir, 0x0003, codePage);
    sizedRecord(dir, 0x0004, encoded(codePage, project.name, QStringLiteral("工程名")));
    sizedRecord(dir, 0x0005, {});
    sizedRecord(dir, 0x0040, {});
    sizedRecord(dir, 0x0006, {});
    sizedRecord(dir, 0x003D, {});
    numberRecord<std::uint32_t>(dir, 0x0007, 0);
    numberRecord<std::uint32_t>(dir, 0x0008, 0);
    appendLittleEndian<std::uint16_t>(dir, 0x0009);
    appendLittleEndian<std::uint32_t>(dir, 4);
    appendLittleEndian<std::uint32_t>(dir, 1);
    appendLittleEndian<std::uint16_t>(dir, 0);
    sizedRecord(dir, 0x000C, {});
    sizedRecord(dir, 0x003C, {});

    // The OLE Automation library, which every project created by the office refers to.
    const std::string libraryName = "stdole";
    const std::string libraryId =
        "*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\Windows\\System32\\stdole2.tlb#OLE Automation";
    sizedRecord(dir, 0x0016, libraryName);
    sizedRecord(dir, 0x003E, utf16Bytes(QString::fromStdString(libraryName)));
    std::string registered;
    appendLittleEndian(registered, static_cast<std::uint32_t>(libraryId.size()));
    registered += libraryId;
    appendLittleEndian<std::uint32_t>(registered, 0);
    appendLittleEndian<std::uint16_t>(registered, 0);
    sizedRecord(dir, 0x000D, registered);

    numberRecord<std::uint16_t>(dir, 0x000F, static_cast<std::uint16_t>(project.modules.size()));
    numberRecord<std::uint16_t>(dir, 0x0013, 0xFFFF);
    for (std::size_t i = 0; i < project.modules.size(); ++i) {
        const NewVbaModule& module = project.modules[i];
        sizedRecord(dir, 0x0019, names[i]);
        sizedRecord(dir, 0x0047, utf16Bytes(module.name));
        sizedRecord(dir, 0x001A, names[i]);
        sizedRecord(dir, 0x0032, utf16Bytes(module.name));
        sizedRecord(dir, 0x001C, {});
        sizedRecord(dir, 0x0048, {});
        numberRecord<std::uint32_t>(dir, 0x0031, 0);
        numberRecord<std::uint32_t>(dir, 0x001E, 0);
        numberRecord<std::uint16_t>(dir, 0x002C, 0xFFFF);
        sizedRecord(dir, module.kind == ComponentKind::Standard ? 0x0021 : 0x0022, {});
        sizedRecord(dir, 0x002B, {});
    }
    sizedRecord(dir, 0x0010, {});
    return dir;
}

// The map of module names in the code page to their Unicode spelling.
std::string nameMapStream(const NewVbaProject& project, const std::vector<std::string>& names) {
    std::string map;
    for (std::size_t i = 0; i < names.size(); ++i) {
        map += names[i];
        map.push_back('\0');
        map += utf16Bytes(project.modules[i].name);
        map.append(2, '\0');
    }
    map.append(2, '\0');
    return map;
}

CompoundEntry streamEntry(std::u16string name, std::string data) {
    CompoundEntry entry;
    entry.name = std::move(name);
    entry.data = std::move(data);
    return entry;
}

}  // namespace

std::optional<std::string> buildVbaProject(const NewVbaProject& project, QString* error) {
    try {
        std::vector<std::string> names;
        std::vector<ProjectStreamModule> listed;
        CompoundEntry vba;
        vba.name = u"VBA";
        vba.type = CompoundEntry::Type::Storage;
        vba.children.push_back(streamEntry(u"_VBA_PROJECT", std::string("\xCC\x61\xFF\xFF\x00\x03\x00", 7)));
        for (const NewVbaModule& module : project.modules) {
            if (module.kind == ComponentKind::Designer)
                throw FormatError(QStringLiteral("无法新建窗体“%1”").arg(module.name));
            if (module.name.isEmpty() || static_cast<std::size_t>(module.name.size()) > kMaxEntryNameLength)
                throw FormatError(QStringLiteral("模块名“%1”为空或过长").arg(module.name));
            names.push_back(encoded(project.codePage, module.name, QStringLiteral("模块名")));
            listed.push_back({names.back(), module.kind});
            const QString source = attributeHeader(module) + storedCode(module.code);
            vba.children.push_back(streamEntry(
                module.name.toStdU16String(),
                compressContainer(encoded(project.codePage, source, QStringLiteral("模块代码")))));
        }
        vba.children.insert(vba.children.begin() + 1,
                            streamEntry(u"dir", compressContainer(dirStream(project, names))));

        CompoundFile file;
        file.root().children.push_back(std::move(vba));
        const std::string projectId = project.projectId.toStdString();
        const std::string projectName = encoded(project.codePage, project.name, QStringLiteral("工程名"));
        file.root().children.push_back(
            streamEntry(u"PROJECT", composeProjectStream(projectId, projectName, listed)));
        file.root().children.push_back(streamEntry(u"PROJECTwm", nameMapStream(project, names)));
        return file.write();
    } catch (const FormatError& failure) {
        if (error)
            *error = failure.reason();
        return std::nullopt;
    }
}

}  // namespace embedded::vba
