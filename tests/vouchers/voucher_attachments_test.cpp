// Attachment folders: only a voucher number made of the prefix and digits ever names a folder, always one
// directly inside the base, found without regard to letter case; pictures are told by their extension.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "vouchers/voucher_attachments.h"

namespace vouchers {
namespace {

// Checks how a voucher number becomes the name and path of its attachment folder, how that folder
// is found on disk and which files in it count as pictures. The first two tests work on strings
// alone; the last two build small folder trees in a temporary directory, with this helper creating
// empty files in them. The folder must exist before a file is created, so each test calls mkpath
// first.
void touch(const QString& path) {
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the calling test, so the path is printed to
    // show which file could not be made. The file is closed when the QFile goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(VoucherAttachmentsTest, AcceptsOnlyThePrefixFollowedByDigits) {
    struct Case {
        const char16_t* number;
        const char16_t* prefix;
        bool accepted;
    };
    // The letters of the prefix may differ in case and leading zeros are kept, but full-width
    // digits, a trailing space and a line break are refused. A prefix that itself holds a slash, a
    // backslash, a colon or dots is refused even when the number matches it, because the result
    // has to serve as a single folder name.
    const Case cases[] = {
        {u"记-12", u"记-", true},    {u"记-007", u"记-", true}, {u"JZ-5", u"jz-", true},
        {u"12", u"", true},          {u"记-", u"记-", false},   {u"转-12", u"记-", false},
        {u"记-12a", u"记-", false},  {u"记--1", u"记-", false}, {u"记-１２", u"记-", false},
        {u"记-1/..", u"记-", false}, {u"../1", u"../", false},  {u"..", u"", false},
        {u"a/1", u"a/", false},      {u"a\\1", u"a\\", false},  {u"记-1 ", u"记-", false},
        {u"记:1", u"记:", false},    {u"", u"", false},         {u"记-1\n", u"记-", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAttachmentVoucherNumber(QString::fromUtf16(c.number), QString::fromUtf16(c.prefix)),
                  c.accepted)
            << QString::fromUtf16(c.number).toStdString() << " / "
            << QString::fromUtf16(c.prefix).toStdString();
}

TEST(VoucherAttachmentsTest, FolderNamesCarryThePeriodAndTheNumberUnderTheOneBase) {
    EXPECT_EQ(attachmentBaseFolder(QStringLiteral("/books/2023")), QStringLiteral("/books/2023/附件扫描"));
    // The month is padded to two digits, while the number is taken over as written.
    EXPECT_EQ(attachmentFolderName(2023, 5, QStringLiteral("记-12"), QStringLiteral("记-")),
              QStringLiteral("2023-05 记-12"));
    EXPECT_EQ(attachmentFolderName(2021, 11, QStringLiteral("7"), QString()), QStringLiteral("2021-11 7"));
    // A month outside 1 to 12 or a year of two digits gives an empty name instead of a folder for
    // a wrong period.
    EXPECT_EQ(attachmentFolderName(2023, 13, QStringLiteral("记-12"), QStringLiteral("记-")), QString());
    EXPECT_EQ(attachmentFolderName(23, 5, QStringLiteral("记-12"), QStringLiteral("记-")), QString());
    EXPECT_EQ(attachmentFolderPath(QStringLiteral("/b/附件扫描"), 2023, 5, QStringLiteral("记-12"),
                                   QStringLiteral("记-")),
              QStringLiteral("/b/附件扫描/2023-05 记-12"));
    EXPECT_EQ(attachmentFolderPath(QStringLiteral("/b/附件扫描"), 2023, 5, QStringLiteral("记-../../x"),
                                   QStringLiteral("记-")),
              QString());
    // Without a base there is no path; otherwise the folder name alone would be taken relative to
    // the working directory.
    EXPECT_EQ(attachmentFolderPath(QString(), 2023, 5, QStringLiteral("记-1"), QStringLiteral("记-")),
              QString());
}

TEST(VoucherAttachmentsTest, FindsTheFolderWithoutRegardToCaseAndListsItsPictures) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = attachmentBaseFolder(root.path());
    QDir().mkpath(base + QStringLiteral("/2023-05 JZ-12"));
    QDir().mkpath(base + QStringLiteral("/2023-06 记-3"));
    touch(base + QStringLiteral("/2023-05 JZ-12/b.jpg"));
    touch(base + QStringLiteral("/2023-05 JZ-12/a.PNG"));
    touch(base + QStringLiteral("/2023-05 JZ-12/scan.JPEG"));
    touch(base + QStringLiteral("/2023-05 JZ-12/notes.txt"));
    touch(base + QStringLiteral("/2023-05 JZ-12/.jpg"));
    touch(base + QStringLiteral("/2023-06 记-3/说明.doc"));

    // Asked for in small letters, the folder is returned with the spelling it has on disk.
    const QString folder =
        findAttachmentFolder(base, 2023, 5, QStringLiteral("jz-12"), QStringLiteral("jz-"));
    EXPECT_EQ(folder, base + QStringLiteral("/2023-05 JZ-12"));
    // The list holds full paths sorted by name, although b.jpg was created first. The ending
    // counts in either case, and .jpg, a name with nothing before the dot, is left out along with
    // the text file.
    EXPECT_EQ(attachmentPictures(folder),
              (QStringList{folder + QStringLiteral("/a.PNG"), folder + QStringLiteral("/b.jpg"),
                           folder + QStringLiteral("/scan.JPEG")}));

    const QString withoutPictures =
        findAttachmentFolder(base, 2023, 6, QStringLiteral("记-3"), QStringLiteral("记-"));
    // A folder without pictures is still found, so an empty list does not mean that there is no
    // folder.
    EXPECT_EQ(withoutPictures, base + QStringLiteral("/2023-06 记-3"));
    EXPECT_TRUE(attachmentPictures(withoutPictures).isEmpty());

    EXPECT_EQ(findAttachmentFolder(base, 2023, 7, QStringLiteral("记-3"), QStringLiteral("记-")), QString());
    // A folder that does not exist and an empty path both give an empty list and no error, so a
    // failed search can be passed straight on.
    EXPECT_TRUE(attachmentPictures(base + QStringLiteral("/missing")).isEmpty());
    EXPECT_TRUE(attachmentPictures(QString()).isEmpty());
}

TEST(VoucherAttachmentsTest, ANumberThatWouldLeaveTheBaseNeverReachesTheFileSystem) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = attachmentBaseFolder(root.path());
    QDir().mkpath(base);
    // A folder outside the base that a crafted number would reach.
    QDir().mkpath(root.path() + QStringLiteral("/2023-05 x"));
    touch(root.path() + QStringLiteral("/2023-05 x/secret.png"));
    // The folder outside really exists, so an empty result comes from refusing the number and not
    // from finding nothing. Joined plainly, the second number would give 2023-05 记-1/../../2023-05
    // x, which climbs out of the base and ends in that folder.
    for (const QString& number : {QStringLiteral("../2023-05 x"), QStringLiteral("记-1/../../2023-05 x"),
                                  QStringLiteral("记-1\\..\\x")})
        EXPECT_EQ(findAttachmentFolder(base, 2023, 5, number, QStringLiteral("记-")), QString())
            << number.toStdString();
}

}  // namespace
}  // namespace vouchers
