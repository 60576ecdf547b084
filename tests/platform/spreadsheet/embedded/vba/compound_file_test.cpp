#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/directory_tree.h"
#include "vba_fixture.h"

namespace embedded::vba {
namespace {

using testing::readCompound;

CompoundEntry stream(std::u16string name, std::string data) {
    CompoundEntry entry;
    entry.name = std::move(name);
    entry.data = std::move(data);
    return entry;
}

CompoundEntry storage(std::u16string name, std::vector<CompoundEntry> children) {
    CompoundEntry entry;
    entry.name = std::move(name);
    entry.type = CompoundEntry::Type::Storage;
    entry.children = std::move(children);
    return entry;
}

std::string patterned(std::size_t size, char seed) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(seed + i * 7 + i / 251);
    return data;
}

// Streams on both sides of the mini stream limit, nested storages, names that sort differently from
// their stored order, and the attributes that must come back unchanged.
CompoundFile sampleFile() {
    CompoundFile file;
    file.root().classId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    file.root().modifiedTime = 0x01D9000011112222;
    CompoundEntry inner =
        storage(u"VBA", {stream(u"dir", patterned(700, 'd')), stream(u"_VBA_PROJECT", "\xCC\x61"),
                         stream(u"Module1", patterned(4095, 'm')),
                         stream(u"ThisWorkbook", patterned(4096, 't')), stream(u"Empty", "")});
    inner.classId[0] = 0x42;
    inner.stateBits = 0x8001;
    inner.creationTime = 0x0102030405060708;
    file.root().children.push_back(std::move(inner));
    file.root().children.push_back(stream(u"PROJECT", "ID=\"{}\"\r\n"));
    file.root().children.push_back(stream(u"PROJECTwm", patterned(63, 'w')));
    file.root().children.push_back(stream(u"\u6a21\u5757", patterned(64, 'c')));
    file.root().children.push_back(stream(u"big", patterned(70000, 'b')));
    return file;
}

void expectSameEntries(const CompoundEntry& expected, const CompoundEntry& actual, const std::string& path) {
    EXPECT_EQ(actual.name, expected.name) << path;
    EXPECT_EQ(actual.type, expected.type) << path;
    EXPECT_EQ(actual.classId, expected.classId) << path;
    EXPECT_EQ(actual.stateBits, expected.stateBits) << path;
    EXPECT_EQ(actual.creationTime, expected.creationTime) << path;
    EXPECT_EQ(actual.modifiedTime, expected.modifiedTime) << path;
    EXPECT_TRUE(actual.data == expected.data) << path << ": " << actual.data.size() << " bytes";
    ASSERT_EQ(actual.children.size(), expected.children.size()) << path;
    for (std::size_t i = 0; i < expected.children.size(); ++i)
        expectSameEntries(expected.children[i], actual.children[i],
                          path + "/" + QString::fromStdU16String(expected.children[i].name).toStdString());
}

TEST(CompoundFile, RoundTripsEveryEntryInOrder) {
    for (std::uint16_t version : {3, 4}) {
        CompoundFile file = sampleFile();
        file.setMajorVersion(version);
        const std::string bytes = file.write();
        EXPECT_EQ(bytes.size() % (version == 4 ? 4096 : 512), 0u);
        const CompoundFile read = readCompound(bytes);
        EXPECT_EQ(read.majorVersion(), version);
        expectSameEntries(file.root(), read.root(), "root");
        EXPECT_EQ(read.write(), bytes) << "version " << version;
    }
}

TEST(CompoundFile, HoldsManyEntriesAndAFatBeyondTheHeader) {
    CompoundFile file;
    std::vector<CompoundEntry> streams;
    for (int i = 0; i < 300; ++i)
        streams.push_back(stream(u"S" + QString::number(i).toStdU16String(),
                                 patterned(static_cast<std::size_t>(i * 37), 's')));
    file.root().children.push_back(storage(u"Many", std::move(streams)));
    // More than 109 FAT sectors, so the FAT sector list continues in DIFAT sectors.
    file.root().children.push_back(stream(u"Huge", patterned(8 << 20, 'h')));
    const std::string bytes = file.write();
    const CompoundFile read = readCompound(bytes);
    expectSameEntries(file.root(), read.root(), "root");
}

TEST(CompoundFile, LooksUpNamesWithoutRegardToCase) {
    CompoundFile file = sampleFile();
    ASSERT_NE(file.root().child(u"vba"), nullptr);
    EXPECT_NE(file.root().child(u"vba")->child(u"MODULE1"), nullptr);
    EXPECT_EQ(file.root().child(u"Module1"), nullptr);
}

TEST(DirectoryTree, OrdersNamesByLengthThenUpperCase) {
    EXPECT_LT(compareEntryNames(u"Zz", u"aaa"), 0);
    EXPECT_EQ(compareEntryNames(u"dir", u"DIR"), 0);
    EXPECT_LT(compareEntryNames(u"abc", u"ABD"), 0);
    EXPECT_GT(compareEntryNames(u"_VBA_PROJECT", u"ThisWorkbook"), 0);
}

// Every sibling tree the writer links must be a valid red-black tree over the sorted names.
TEST(DirectoryTree, LaysOutValidRedBlackTrees) {
    for (std::size_t count = 0; count <= 130; ++count) {
        const SiblingTree tree = layOutSiblingTree(count);
        if (count == 0) {
            EXPECT_EQ(tree.root, kNoEntry);
            continue;
        }
        ASSERT_NE(tree.root, kNoEntry);
        EXPECT_FALSE(tree.nodes[tree.root].red) << count;
        std::vector<std::uint32_t> inOrder;
        // Returns the black height, or -1 when a rule is broken below.
        std::function<int(std::uint32_t, bool)> check = [&](std::uint32_t node, bool parentRed) -> int {
            if (node == kNoEntry)
                return 1;
            const TreeNode& n = tree.nodes[node];
            if (parentRed && n.red)
                return -1;
            const int left = check(n.left, n.red);
            inOrder.push_back(node);
            const int right = check(n.right, n.red);
            if (left < 0 || left != right)
                return -1;
            return left + (n.red ? 0 : 1);
        };
        EXPECT_GT(check(tree.root, false), 0) << count;
        ASSERT_EQ(inOrder.size(), count);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(inOrder[i], i) << count;
    }
}

}  // namespace
}  // namespace embedded::vba
