#include "platform/spreadsheet/embedded/vba/project_stream.h"

#include "platform/spreadsheet/embedded/vba/little_endian.h"

#include <array>

namespace embedded::vba {

namespace {

bool equalsIgnoringAsciiCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(left[i]) != fold(right[i]))
            return false;
    }
    return true;
}

}  // namespace

std::map<std::string, ComponentKind> componentKindsOf(std::string_view projectStream) {
    static const std::array<std::pair<std::string_view, ComponentKind>, 4> kKeys = {{
        {"Module", ComponentKind::Standard},
        {"Class", ComponentKind::Class},
        {"BaseClass", ComponentKind::Designer},
        {"Document", ComponentKind::Document},
    }};
    std::map<std::string, ComponentKind> kinds;
    std::size_t begin = 0;
    while (begin < projectStream.size()) {
        std::size_t end = projectStream.find_first_of("\r\n", begin);
        if (end == std::string_view::npos)
            end = projectStream.size();
        const std::string_view line = projectStream.substr(begin, end - begin);
        begin = end + 1;
        // The module list ends where the host and workspace sections begin.
        if (!line.empty() && line.front() == '[')
            break;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        for (const auto& [name, kind] : kKeys) {
            if (!equalsIgnoringAsciiCase(key, name))
                continue;
            // "Document=Sheet1/&H00000000": the name ends at the slash before the version.
            if (kind == ComponentKind::Document)
                value = value.substr(0, value.rfind('/'));
            kinds.emplace(std::string(value), kind);
        }
    }
    return kinds;
}

std::string obfuscateProjectData(std::string_view projectId, std::string_view data, std::uint8_t seed) {
    constexpr std::uint8_t kVersion = 2;
    std::uint8_t projectKey = 0;
    for (char c : projectId)
        projectKey = static_cast<std::uint8_t>(projectKey + static_cast<std::uint8_t>(c));
    std::string bytes;
    bytes.push_back(static_cast<char>(seed));
    bytes.push_back(static_cast<char>(seed ^ kVersion));
    bytes.push_back(static_cast<char>(seed ^ projectKey));
    std::uint8_t plainBefore = projectKey;
    std::uint8_t encryptedBefore = static_cast<std::uint8_t>(seed ^ projectKey);
    std::uint8_t encryptedTwoBefore = static_cast<std::uint8_t>(seed ^ kVersion);
    auto encrypt = [&](std::uint8_t plain) {
        const auto encrypted =
            static_cast<std::uint8_t>(plain ^ static_cast<std::uint8_t>(encryptedTwoBefore + plainBefore));
        bytes.push_back(static_cast<char>(encrypted));
        encryptedTwoBefore = encryptedBefore;
        encryptedBefore = encrypted;
        plainBefore = plain;
    };
    // A few filler bytes, as many as the seed says, hide where the data starts; their value is free, and 7
    // gives the same text as the office writes.
    const int fillerCount = (seed & 6) / 2;
    for (int i = 0; i < fillerCount; ++i)
        encrypt(0x07);
    std::string length;
    appendLittleEndian(length, static_cast<std::uint32_t>(data.size()));
    for (char c : length)
        encrypt(static_cast<std::uint8_t>(c));
    for (char c : data)
        encrypt(static_cast<std::uint8_t>(c));
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        hex.push_back(kHex[(static_cast<unsigned char>(c) >> 4) & 0xF]);
        hex.push_back(kHex[static_cast<unsigned char>(c) & 0xF]);
    }
    return hex;
}

std::string composeProjectStream(std::string_view projectId, std::string_view projectName,
                                 const std::vector<ProjectStreamModule>& modules) {
    std::string text = "ID=\"" + std::string(projectId) + "\"\r\n";
    for (const ProjectStreamModule& module : modules) {
        switch (module.kind) {
            case ComponentKind::Standard:
                text += "Module=" + module.name + "\r\n";
                break;
            case ComponentKind::Class:
                text += "Class=" + module.name + "\r\n";
                break;
            case ComponentKind::Document:
                text += "Document=" + module.name + "/&H00000000\r\n";
                break;
            case ComponentKind::Designer:
                text += "BaseClass=" + module.name + "\r\n";
                break;
        }
    }
    text += "Name=\"" + std::string(projectName) + "\"\r\n";
    text += "HelpContextID=\"0\"\r\n";
    text += "VersionCompatible32=\"393222000\"\r\n";
    // Not protected, no password, visible.
    text += "CMG=\"" + obfuscateProjectData(projectId, std::string(4, '\0'), 0x07) + "\"\r\n";
    text += "DPB=\"" + obfuscateProjectData(projectId, std::string(1, '\0'), 0x0E) + "\"\r\n";
    text += "GC=\"" + obfuscateProjectData(projectId, std::string(1, '\xFF'), 0x15) + "\"\r\n";
    text += "\r\n[Host Extender Info]\r\n";
    text += "&H00000001={3832D640-CF90-11CF-8E43-00A0C911005D};VBE;&H00000000\r\n";
    text += "\r\n[Workspace]\r\n";
    for (const ProjectStreamModule& module : modules)
        text += module.name + "=0, 0, 0, 0, C\r\n";
    return text;
}

}  // namespace embedded::vba
