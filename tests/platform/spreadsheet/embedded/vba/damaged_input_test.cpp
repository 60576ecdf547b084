#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/little_endian.h"
#include "platform/spreadsheet/embedded/vba/ovba_compression.h"
#include "platform/spreadsheet/embedded/vba/vba_fuzz.h"
#include "platform/spreadsheet/embedded/vba/vba_project.h"
#include "vba_fixture.h"

namespace embedded::vba {
namespace {

using namespace embedded::vba::testing;

std::string goodProject() {
    std::optional<std::string> bytes = buildVbaProject(sampleProject(936));
    if (!bytes)
        throw std::runtime_error("fixture not built");
    return *bytes;
}

std::uint32_t u32At(const std::string& bytes, std::size_t offset) {
    return readU32(bytes, offset, "test");
}

std::string withU32(std::string bytes, std::size_t offset, std::uint32_t value) {
    writeLittleEndian(bytes, offset, value);
    return bytes;
}

// Where things sit in a file with 512-byte sectors, read from its header.
struct Layout {
    explicit Layout(const std::string& bytes)
        : directory((u32At(bytes, 48) + 1) * 512),
          fat((u32At(bytes, 76) + 1) * 512),
          firstDirectorySector(u32At(bytes, 48)) {}
    std::size_t entry(std::size_t id) const { return directory + id * 128; }
    std::size_t fatEntry(std::uint32_t sector) const { return fat + 4 * sector; }
    std::size_t directory;
    std::size_t fat;
    std::uint32_t firstDirectorySector;
};

struct DamageCase {
    const char* label;
    std::function<std::string(const std::string&)> damage;
};

void expectRefused(const std::string& bytes, const char* label) {
    QString compoundError;
    QString projectError;
    EXPECT_FALSE(CompoundFile::read(bytes, &compoundError)) << label;
    EXPECT_FALSE(compoundError.isEmpty()) << label;
    EXPECT_FALSE(readVbaProject(bytes, &projectError)) << label;
    EXPECT_TRUE(projectError.startsWith(QStringLiteral("宏工程无法读取："))) << label;
}

TEST(DamagedCompoundFile, IsRefusedWithAReason) {
    const std::string good = goodProject();
    const Layout layout(good);
    const std::uint32_t rootChild = u32At(good, layout.entry(0) + 76);
    const std::uint32_t sectors = static_cast<std::uint32_t>(good.size() / 512 - 1);
    const std::uint32_t secondDirectorySector = u32At(good, layout.fatEntry(layout.firstDirectorySector));
    ASSERT_LT(secondDirectorySector, sectors) << "the fixture needs a directory of two sectors";
    const DamageCase cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"header cut short", [](const std::string& b) { return b.substr(0, 100); }},
        {"wrong signature", [](const std::string& b) { return std::string("\x00", 1) + b.substr(1); }},
        {"wrong byte order", [](const std::string& b) { return withU32(b, 28, 0xFEFF0009); }},
        {"version 4 with small sectors", [](const std::string& b) { return withU32(b, 24, 0x0004003E); }},
        {"FAT sector count beyond the file", [](const std::string& b) { return withU32(b, 44, 0x7FFFFFFF); }},
        {"directory at an invalid sector id",
         [](const std::string& b) { return withU32(b, 48, 0xFFFFFF00); }},
        {"directory past the end of the file",
         [&](const std::string& b) { return withU32(b, 48, sectors + 3); }},
        {"directory chain pointing at itself",
         [&](const std::string& b) {
             return withU32(b, layout.fatEntry(layout.firstDirectorySector), layout.firstDirectorySector);
         }},
        {"directory chain looping over two sectors",
         [&](const std::string& b) {
             return withU32(b, layout.fatEntry(secondDirectorySector), layout.firstDirectorySector);
         }},
        {"stream larger than the file",
         [&](const std::string& b) { return withU32(b, layout.entry(3) + 120, 0x7FFFFFF0); }},
        {"small stream at a missing mini sector",
         [&](const std::string& b) { return withU32(b, layout.entry(3) + 116, 5000); }},
        {"sibling tree looping",
         [&](const std::string& b) { return withU32(b, layout.entry(rootChild) + 68, rootChild); }},
        {"child pointing past the directory",
         [&](const std::string& b) { return withU32(b, layout.entry(0) + 76, 4000); }},
        {"root entry of the wrong type",
         [&](const std::string& b) {
             std::string bytes = b;
             bytes[layout.entry(0) + 66] = 2;
             return bytes;
         }},
        {"cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    };
    for (const DamageCase& c : cases)
        expectRefused(c.damage(good), c.label);
}

TEST(DamagedCompoundFile, RefusesALoopInTheFatSectorList) {
    CompoundFile file;
    CompoundEntry big;
    big.name = u"big";
    big.data = std::string(200000, 'b');
    file.root().children.push_back(big);
    const std::string good = file.write();
    // Claim 300 FAT sectors, listed by a DIFAT sector that names itself as its successor.
    const std::uint32_t difatSector = 200;
    std::string bytes = withU32(good, 44, 300);
    bytes = withU32(bytes, 68, difatSector);
    bytes = withU32(bytes, (difatSector + 1) * 512 + 508, difatSector);
    QString error;
    EXPECT_FALSE(CompoundFile::read(bytes, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(DamagedMacroProject, IsRefusedWithAReason) {
    const std::string good = goodProject();
    auto removeEntry = [](const std::string& bytes, std::vector<std::u16string> storagePath,
                          std::u16string name) {
        CompoundFile file = readCompound(bytes);
        auto& children = entryAt(file, storagePath).children;
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const CompoundEntry& entry) { return entry.name == name; }),
                       children.end());
        return file.write();
    };
    auto editDir = [](const std::string& bytes, std::function<void(std::string&)> edit) {
        std::string dir = dirOf(bytes);
        edit(dir);
        return withDir(bytes, dir);
    };
    const DamageCase cases[] = {
        {"no VBA storage", [&](const std::string& b) { return removeEntry(b, {}, u"VBA"); }},
        {"no dir stream", [&](const std::string& b) { return removeEntry(b, {u"VBA"}, u"dir"); }},
        {"module stream missing", [&](const std::string& b) { return removeEntry(b, {u"VBA"}, u"Module1"); }},
        {"dir stream overwritten, as some protection tools do",
         [](const std::string& b) {
             return editStream(b, {u"VBA", u"dir"}, [](std::string& d) { d.assign(d.size(), '\xAA'); });
         }},
        {"dir stream cut in half",
         [&](const std::string& b) { return editDir(b, [](std::string& d) { d.resize(d.size() / 2); }); }},
        {"dir stream without a code page",
         [&](const std::string& b) {
             return editDir(b, [](std::string& d) { removeRecord(d, 0x0003, std::string("\xA8\x03", 2)); });
         }},
        {"unknown reference record",
         [&](const std::string& b) {
             return editDir(b, [](std::string& d) {
                 d[d.find(std::string("\x0D\x00", 2) + std::string(1, '\x68'))] = '\x7F';
             });
         }},
        {"module source offset past its stream",
         [&](const std::string& b) {
             return editDir(b, [](std::string& d) {
                 const std::size_t at = d.find(std::string("\x31\x00\x04\x00\x00\x00", 6));
                 writeLittleEndian<std::uint32_t>(d, at + 6, 100000);
             });
         }},
        {"module source not compressed",
         [](const std::string& b) {
             return editStream(b, {u"VBA", u"Module1"}, [](std::string& d) { d = "Sub A()"; });
         }},
    };
    for (const DamageCase& c : cases) {
        QString error;
        EXPECT_FALSE(readVbaProject(c.damage(good), &error)) << c.label;
        EXPECT_TRUE(error.startsWith(QStringLiteral("宏工程无法读取：")))
            << c.label << ": " << error.toStdString();
    }
}

// Every cut and many single-byte changes of a sound project are refused or read; none may crash, and what
// is read must survive emptying and writing (the fuzz entry checks that).
TEST(DamagedMacroProject, SurvivesTruncationAndByteChanges) {
    const std::string good = goodProject();
    auto run = [](const std::string& bytes) {
        fuzzVbaProject(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    };
    for (std::size_t length = 0; length < good.size(); length += 151)
        run(good.substr(0, length));
    std::mt19937 generator(20240611);
    int readable = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes = good;
        const std::size_t at = generator() % bytes.size();
        bytes[at] = static_cast<char>(generator() & 0xFF);
        run(bytes);
        readable += readVbaProject(bytes, nullptr) ? 1 : 0;
    }
    EXPECT_GT(readable, 0);
}

}  // namespace
}  // namespace embedded::vba
