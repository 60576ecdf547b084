#include "platform/os/download.h"

#include "platform/os/loopback_http_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using os::DownloadFailure;
using testing_os::CannedResponse;
using testing_os::LoopbackHttpServer;

QByteArray sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class Download : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(server_.isListening());
        // Large enough to arrive in several reads.
        for (int i = 0; i < 20000; ++i)
            body_ += "第" + QByteArray::number(i) + "行 voucher line\n";
        server_.serve("/complete", {200, "OK", body_, -1, {}, false});
        server_.serve("/truncated", {200, "OK", body_.left(1000), body_.size(), {}, false});
        server_.serve("/moved", {302, "Found", "see elsewhere", -1, "/complete", false});
        server_.serve("/stalled", {200, "OK", {}, 5000, {}, true});
    }

    QString path(const QString& name) const { return folder_.filePath(name); }
    // What the folder holds afterwards: a leftover temporary file shows up here.
    QStringList folderEntries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
    LoopbackHttpServer server_;
    QByteArray body_;
};

TEST_F(Download, CompleteTransferWithMatchingDigestLands) {
    // Digests are accepted in either case.
    const os::DownloadResult result =
        os::download(server_.url("/complete"), path("t.xlsm"), sha256Hex(body_).toUpper());
    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(result.failure, DownloadFailure::None);
    EXPECT_EQ(readAll(path("t.xlsm")), body_);
    EXPECT_EQ(folderEntries(), QStringList{"t.xlsm"});
}

TEST_F(Download, SuccessReplacesAnExistingFileAndFollowsRedirects) {
    writeFile(path("t.xlsm"), "old template");
    const os::DownloadResult result = os::download(server_.url("/moved"), path("t.xlsm"), sha256Hex(body_));
    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(readAll(path("t.xlsm")), body_);
    EXPECT_EQ(folderEntries(), QStringList{"t.xlsm"});
}

TEST_F(Download, CreatesTheDestinationFolder) {
    const QString destination = path("templates/sub/t.xlsm");
    ASSERT_TRUE(os::download(server_.url("/complete"), destination));
    EXPECT_EQ(readAll(destination), body_);
}

TEST_F(Download, FailuresLeaveNoFileAndSayWhy) {
    struct Case {
        const char* name;
        QByteArray path;
        QByteArray digest;
        DownloadFailure failure;
        const char* messagePart;
    };
    const Case cases[] = {
        {"wrong digest", "/complete", sha256Hex("something else"), DownloadFailure::DigestMismatch,
         "校验值不符"},
        {"truncated", "/truncated", {}, DownloadFailure::Truncated, "不完整"},
        {"truncated with digest", "/truncated", sha256Hex(body_.left(1000)), DownloadFailure::Truncated,
         "不完整"},
        {"not found", "/missing", {}, DownloadFailure::ServerRefused, "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const os::DownloadResult result = os::download(server_.url(c.path), path("t.xlsm"), c.digest);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("提示：")));
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.messagePart)))
            << result.message.toStdString();
        EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(' ').toStdString();
    }
}

TEST_F(Download, ExistingFileSurvivesAFailedDownloadUnchanged) {
    const QByteArray previous = "the template the user already has";
    writeFile(path("t.xlsm"), previous);
    const QUrl sources[] = {server_.url("/truncated"), server_.url("/missing"), server_.url("/complete")};
    for (const QUrl& source : sources) {
        SCOPED_TRACE(source.toString().toStdString());
        EXPECT_FALSE(os::download(source, path("t.xlsm"), sha256Hex("not the body")));
        EXPECT_EQ(readAll(path("t.xlsm")), previous);
        EXPECT_EQ(folderEntries(), QStringList{"t.xlsm"});
    }
}

TEST_F(Download, SilentServerTimesOut) {
    const os::DownloadResult result =
        os::download(server_.url("/stalled"), path("t.xlsm"), {}, std::chrono::milliseconds(200));
    EXPECT_EQ(result.failure, DownloadFailure::Timeout) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QStringLiteral("超时")));
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(Download, RefusedConnectionIsANetworkFailure) {
    QUrl closed = server_.url("/complete");
    {
        QTcpServer probe;  // a port that was free a moment ago and has nobody listening now
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closed.setPort(probe.serverPort());
    }
    const os::DownloadResult result = os::download(closed, path("t.xlsm"));
    EXPECT_EQ(result.failure, DownloadFailure::Network) << result.message.toStdString();
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(Download, LocalFileSource) {
    writeFile(path("source.xlsm"), body_);
    const QUrl source = QUrl::fromLocalFile(path("source.xlsm"));
    const os::DownloadResult copied = os::download(source, path("copy.xlsm"), sha256Hex(body_));
    ASSERT_TRUE(copied) << copied.message.toStdString();
    EXPECT_EQ(readAll(path("copy.xlsm")), body_);

    const os::DownloadResult wrong = os::download(source, path("other.xlsm"), sha256Hex("x"));
    EXPECT_EQ(wrong.failure, DownloadFailure::DigestMismatch);

    const os::DownloadResult missing =
        os::download(QUrl::fromLocalFile(path("absent.xlsm")), path("other.xlsm"));
    EXPECT_EQ(missing.failure, DownloadFailure::SourceUnreadable);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("absent.xlsm")));
    EXPECT_EQ(folderEntries(), (QStringList{"copy.xlsm", "source.xlsm"}));
}

TEST_F(Download, RefusesOtherSchemesAndRelativeAddresses) {
    const QUrl sources[] = {QUrl("ftp://127.0.0.1/t.xlsm"), QUrl("templates/t.xlsm"), QUrl("/etc/hostname"),
                            QUrl("mailto:someone@example.com"), QUrl()};
    for (const QUrl& source : sources) {
        SCOPED_TRACE(source.toString().toStdString());
        const os::DownloadResult result = os::download(source, path("sub/t.xlsm"));
        EXPECT_EQ(result.failure, DownloadFailure::UnsupportedSource);
        EXPECT_TRUE(result.message.contains(QStringLiteral("只支持")));
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(Download, RefusesADigestThatIsNotSha256Hex) {
    for (const QByteArray& digest : {QByteArray("abc"), sha256Hex("x").replace(0, 1, "g")}) {
        const os::DownloadResult result = os::download(server_.url("/complete"), path("t.xlsm"), digest);
        EXPECT_EQ(result.failure, DownloadFailure::InvalidDigest);
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}

}  // namespace
