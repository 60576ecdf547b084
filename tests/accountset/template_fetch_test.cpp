// Fetching a template file: only bytes that match our digest arrive, under a name that never replaces a
// file, and each way of failing leaves the folder as it was and says what went wrong.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "accountset/template_fetch.h"
#include "platform/os/digest_list.h"

namespace accountset {
namespace {

// Fetches a template from one temporary folder, acting as the server, into another that receives
// the account set. The fixture writes the template and a digest list that names it; each test then
// changes one side, calls the fetch and checks the result, the files left in the receiving folder
// and, for failures, the message built from the result. The two message texts are passed in by the
// caller, which lets the tests check when each one is used.
const QString ServerFile = QStringLiteral("01lanheshujubiao2010.xlsm");
const QString NewName = QStringLiteral("01澜禾财务基础数据表20240131150409.xlsm");
const QString NetworkMessage =
    QStringLiteral("网络存在问题，新建excel账套数据文件未成功，程序将返回到上一步。");
const QString Outcome = QStringLiteral("新建excel账套数据文件未成功，程序将返回到上一步。");

// Returns void because ASSERT_TRUE needs that. A failed open ends this helper alone, and the
// calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, which still fails a comparison with the non-empty
// bytes the tests expect.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TemplateFetchTest : public ::testing::Test {
  protected:
    // The template must be on disk before its digest is taken, and the list is written last. The
    // failure cases call this again to repair the server folder.
    void SetUp() override {
        writeFile(server.filePath(ServerFile), templateBytes);
        os::DigestList digests;
        digests.add(ServerFile, *os::sha256OfFile(server.filePath(ServerFile)));
        writeFile(server.filePath(QStringLiteral("SHA256SUMS")), digests.text());
    }

    TemplateSource source() const {
        return templateSourceFor(QUrl::fromLocalFile(server.path() + QLatin1Char('/')).toString());
    }

    // Hidden files are included so that a leftover temporary file with a dot name is noticed.
    QStringList folderEntries() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    const QByteArray templateBytes = QByteArrayLiteral("our own template workbook");
    QTemporaryDir server;
    QTemporaryDir folder;
};

TEST_F(TemplateFetchTest, AVerifiedTemplateArrivesUnderANameThatReplacesNothing) {
    const TemplateFetchResult first = fetchTemplateFile(source(), ServerFile, folder.path(), NewName);
    ASSERT_TRUE(first.ok()) << first.detail.toStdString();
    EXPECT_EQ(first.path, folder.filePath(NewName));
    EXPECT_EQ(readFile(first.path), templateBytes);

    // A second account set in the same second: the first file stays as it is.
    writeFile(first.path, QByteArrayLiteral("the user's books"));
    const TemplateFetchResult second = fetchTemplateFile(source(), ServerFile, folder.path(), NewName);
    ASSERT_TRUE(second.ok()) << second.detail.toStdString();
    EXPECT_EQ(second.path, folder.filePath(QStringLiteral("01澜禾财务基础数据表20240131150409(2).xlsm")));
    EXPECT_EQ(readFile(first.path), QByteArrayLiteral("the user's books"));
    // Nothing else is left behind: no temporary file.
    EXPECT_EQ(folderEntries().size(), 2) << folderEntries().join(u',').toStdString();
}

TEST_F(TemplateFetchTest, EachFailureLeavesTheFolderAsItWasAndIsToldApart) {
    struct Case {
        const char* what;
        // A function and not a ready value, so that the damage to the server folder is done when
        // the case runs. Done while the table is built, all the changes would pile up before the
        // first fetch.
        std::function<TemplateSource()> source;
        QString serverFile;
        TemplateFetchFailure failure;
    };
    const QString otherFile = QStringLiteral("11lanheshujubiao2010.xlsm");
    const Case cases[] = {
        {"bytes that are not our template",
         [&] {
             // Overwritten after the digest was listed, so the list still describes the old bytes.
             writeFile(server.filePath(ServerFile), QByteArrayLiteral("someone else's workbook"));
             return source();
         },
         ServerFile, TemplateFetchFailure::DigestMismatch},
        {"a file our list does not vouch for",
         [&] {
             // The bytes are the same as the listed template's, but this name has no entry.
             // Matching content under another name doesn't count.
             writeFile(server.filePath(otherFile), templateBytes);
             return source();
         },
         otherFile, TemplateFetchFailure::Unverifiable},
        {"a template missing from the local folder",
         [&] {
             QFile::remove(server.filePath(ServerFile));
             return source();
         },
         ServerFile, TemplateFetchFailure::TemplateMissing},
        {"a server that does not answer",
         [&] {
             // The digest list stays a readable local file, so the failure has to come from the
             // connection and not from a missing list.
             return TemplateSource{QStringLiteral("http://127.0.0.1:9/templates"),
                                   server.filePath(QStringLiteral("SHA256SUMS"))};
         },
         ServerFile, TemplateFetchFailure::Network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called this once for the test. Calling it for each case puts
        // back the template that an earlier case overwrote or removed.
        SetUp();
        const TemplateFetchResult result =
            fetchTemplateFile(c.source(), c.serverFile, folder.path(), NewName);
        EXPECT_EQ(result.failure, c.failure) << result.detail.toStdString();
        EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(u',').toStdString();
        const QString message = templateFetchMessage(result, NetworkMessage, Outcome);
        // Comparing two booleans checks both directions: a network failure must open with the
        // network text, and the other failures must not.
        EXPECT_EQ(message.startsWith(NetworkMessage), c.failure == TemplateFetchFailure::Network)
            << message.toStdString();
        EXPECT_TRUE(message.contains(Outcome));
    }
}

TEST_F(TemplateFetchTest, AFolderThatCannotTakeTheFileIsToldApartFromTheNetwork) {
    // A path under a file: no folder there can be written, whoever runs the test.
    writeFile(folder.filePath(QStringLiteral("不是文件夹")), QByteArrayLiteral("file"));
    const QString notAFolder = folder.filePath(QStringLiteral("不是文件夹/账套"));
    const TemplateFetchResult result = fetchTemplateFile(source(), ServerFile, notAFolder, NewName);
    EXPECT_EQ(result.failure, TemplateFetchFailure::FolderUnwritable);
    const QString message = templateFetchMessage(result, NetworkMessage, Outcome);
    // The network text is passed in here as well, so this shows that it is left out when the
    // folder is the cause.
    EXPECT_FALSE(message.contains(QStringLiteral("网络"))) << message.toStdString();
    EXPECT_TRUE(message.contains(Outcome));
    // The file in the way is still the sole entry, so the failed fetch left nothing beside it.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("不是文件夹")});
}

}  // namespace
}  // namespace accountset
