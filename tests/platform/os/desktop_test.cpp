#include "platform/os/desktop.h"

#include "platform/os/url_recorder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using testing_os::UrlRecorder;

TEST(IsOpenableWebAddress, OnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/guide?page=2#top", true},
        {"http://127.0.0.1:8080/", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"  https://example.com  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"C:\\x", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"http://", false},
        {"https:///path-without-host", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::isOpenableWebAddress(QString::fromUtf8(c.address)), c.openable) << c.address;
    }
}

TEST(OpenWebAddress, HandsOverWebAddressesAndRefusesTheRest) {
    // Every scheme the refused addresses use is intercepted too, so a wrong hand-over would be recorded.
    UrlRecorder recorder({"http", "https", "file", "javascript", "c"});
    EXPECT_FALSE(os::openWebAddress(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(os::openWebAddress(QStringLiteral("javascript:alert(document.cookie)")));
    EXPECT_FALSE(os::openWebAddress(QStringLiteral("C:\\x")));
    EXPECT_TRUE(recorder.opened().isEmpty());

    EXPECT_TRUE(os::openWebAddress(QStringLiteral("https://example.com/手册")));
    ASSERT_EQ(recorder.opened().size(), 1);
    EXPECT_EQ(recorder.opened()[0].host(), QStringLiteral("example.com"));
    EXPECT_EQ(recorder.opened()[0].path(), QStringLiteral("/手册"));
}

TEST(OpenWithDesktop, OpensExistingPathsAsLocalFileUrls) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    UrlRecorder recorder({"file"});
    EXPECT_FALSE(os::openWithDesktop(folder.filePath(QStringLiteral("absent.xlsm"))));
    EXPECT_FALSE(os::openWithDesktop(QString()));
    EXPECT_TRUE(recorder.opened().isEmpty());

    EXPECT_TRUE(os::openWithDesktop(folder.path()));
    ASSERT_EQ(recorder.opened().size(), 1);
    EXPECT_EQ(recorder.opened()[0], QUrl::fromLocalFile(folder.path()));
}

TEST(StartProgram, StartsDetachedWithoutAShell) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString marker = folder.filePath(QStringLiteral("started; rm -rf nothing"));
    // touch receives the whole text as one file name: no shell splits it at the semicolon.
    ASSERT_TRUE(os::startProgram(QStringLiteral("touch"), {marker}));
    for (int i = 0; i < 200 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(marker));
    EXPECT_FALSE(os::startProgram(QStringLiteral("lanhe-no-such-program"), {}));
}

}  // namespace
