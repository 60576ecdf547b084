/*
 * Downloads one template file, accepts it only against the digest listed for it, and moves it to a
 * name that is still free. templateSourceFor decides which digest list counts; fetchTemplateFile
 * then works in a fixed order of digest lookup, temporary file, download, rename and permissions.
 * A failure in any step up to the rename returns at once with a TemplateFetchFailure and a detail,
 * which templateFetchMessage turns into the text for the user.
 */
#include "accountset/template_fetch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "accountset/new_account_set_plan.h"
#include "platform/os/digest_list.h"
#include "platform/os/download.h"
#include "platform/os/program_settings.h"

namespace accountset {
namespace {

const QString DigestListName = QStringLiteral("SHA256SUMS");

TemplateFetchResult failed(TemplateFetchFailure failure, QString detail) {
    return {failure, {}, std::move(detail)};
}

// The switch has no default label, so a compiler can warn when DownloadFailure gains a value. The
// return after it covers a value outside the enumeration, which is then told as a network failure.
TemplateFetchFailure fetchFailure(os::DownloadFailure failure) {
    switch (failure) {
        case os::DownloadFailure::None:
            return TemplateFetchFailure::None;
        case os::DownloadFailure::UnsupportedSource:
            return TemplateFetchFailure::BadAddress;
        case os::DownloadFailure::InvalidDigest:
            return TemplateFetchFailure::Unverifiable;
        case os::DownloadFailure::SourceUnreadable:
            return TemplateFetchFailure::TemplateMissing;
        case os::DownloadFailure::DigestMismatch:
            return TemplateFetchFailure::DigestMismatch;
        case os::DownloadFailure::WriteFailed:
            return TemplateFetchFailure::FolderUnwritable;
        case os::DownloadFailure::ServerRefused:
        case os::DownloadFailure::Network:
        case os::DownloadFailure::Timeout:
        case os::DownloadFailure::Truncated:
            return TemplateFetchFailure::Network;
    }
    return TemplateFetchFailure::Network;
}

// Gives the checked file its final name without ever replacing a file: the rename refuses an existing
// name, so a file that appears meanwhile only moves us on to the next free name.
bool moveToFreeName(const QString& staged, const QDir& folder, const QString& wantedName,
                    QString& finalPath) {
    QStringList refused;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A name counts as taken when it is on disk or was refused in an earlier round. With
        // a.xlsm present the first try is a(2).xlsm; if that file appears just before the rename,
        // it joins refused and the next round asks for another name.
        const QString name = freeFileName(wantedName, [&](const QString& candidate) {
            return refused.contains(candidate) || QFileInfo::exists(folder.filePath(candidate));
        });
        const QString path = folder.filePath(name);
        if (QFile::rename(staged, path)) {
            finalPath = path;
            return true;
        }
        if (!QFileInfo::exists(path))
            return false;  // not a name clash: the folder refuses
        // Remembering the name keeps it from being offered again, even if the file in the way has
        // vanished by the next round.
        refused << name;
    }
    return false;
}

}  // namespace

TemplateSource templateSourceFor(const QString& serverAddress) {
    const QUrl address(serverAddress);
    // True only for the file scheme: a bare folder path without it takes the branch below and is
    // checked against the installed list.
    if (address.isLocalFile())
        return {serverAddress, QDir(address.toLocalFile()).filePath(DigestListName)};
    const QString installed = os::templatesFolderBeside(QCoreApplication::applicationDirPath());
    // An empty list path is not an error yet; fetchTemplateFile answers it with Unverifiable
    // before it downloads anything.
    return {serverAddress, installed.isEmpty() ? QString() : QDir(installed).filePath(DigestListName)};
}

QUrl serverFileAddress(const QString& serverAddress, const QString& fileName) {
    QString address = serverAddress.trimmed();
    // Adds the slash only where it is lacking, so a base ending in "lanhe" and one ending in
    // "lanhe/" both give "lanhe/a.xlsm" for the file a.xlsm.
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return QUrl(address + fileName);
}

TemplateFetchResult fetchTemplateFile(const TemplateSource& source, const QString& serverFileName,
                                      const QString& folder, const QString& wantedName) {
    const std::optional<os::DigestList> digests =
        source.digestListPath.isEmpty() ? std::nullopt : os::DigestList::readFile(source.digestListPath);
    const std::optional<QByteArray> digest =
        digests ? digests->digestOf(serverFileName) : std::optional<QByteArray>();
    // Three cases arrive here without a digest: no list path, a list that could not be read, and a
    // list that lacks this file name. All of them stop before the destination folder or the server
    // is touched.
    if (!digest) {
        return failed(TemplateFetchFailure::Unverifiable,
                      QStringLiteral("模板校验值清单“%1”中没有文件“%2”的校验值")
                          .arg(QDir::toNativeSeparators(source.digestListPath), serverFileName));
    }

    // The download is staged in the destination folder itself, so the last step is a rename within
    // one folder and not a copy between file systems.
    const QDir target(folder);
    // A hidden name the welcome list never shows; removed with this object unless it was renamed.
    QTemporaryFile staged(target.filePath(QStringLiteral(".lanhe-download-XXXXXX.part")));
    if (!staged.open()) {
        return failed(TemplateFetchFailure::FolderUnwritable,
                      QStringLiteral("文件夹“%1”不能写入：%2")
                          .arg(QDir::toNativeSeparators(folder), staged.errorString()));
    }
    // Closing releases the handle but keeps the file: QTemporaryFile deletes it on destruction,
    // not on close. The download can therefore write to it by path.
    staged.close();
    const QString stagedPath = staged.fileName();

    const os::DownloadResult downloaded =
        os::download(serverFileAddress(source.serverAddress, serverFileName), stagedPath, *digest);
    // An early return from here on destroys staged, and with it whatever arrived under the
    // temporary name.
    if (!downloaded)
        return failed(fetchFailure(downloaded.failure), downloaded.message);

    QString finalPath;
    if (!moveToFreeName(stagedPath, target, wantedName, finalPath)) {
        return failed(TemplateFetchFailure::FolderUnwritable,
                      QStringLiteral("无法在文件夹“%1”中建立文件“%2”")
                          .arg(QDir::toNativeSeparators(folder), wantedName));
    }
    // The temporary file was private to us; the workbook is the user's like any other file they make.
    QFile::setPermissions(finalPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return {TemplateFetchFailure::None, finalPath, {}};
}

// Causes other than the network get a sentence of their own, then outcome, then the detail on a
// new line. For a network failure outcome is not used, so networkMessage has to say by itself what
// did not happen.
QString templateFetchMessage(const TemplateFetchResult& result, const QString& networkMessage,
                             const QString& outcome) {
    switch (result.failure) {
        case TemplateFetchFailure::None:
            return {};
        case TemplateFetchFailure::Network:
            return networkMessage + QLatin1Char('\n') + result.detail;
        case TemplateFetchFailure::FolderUnwritable:
            return QStringLiteral("提示：当前文件夹不能写入新文件，") + outcome + QLatin1Char('\n') +
                   result.detail;
        case TemplateFetchFailure::TemplateMissing:
            return QStringLiteral("提示：模板文件夹中没有所需的模板文件，") + outcome + QLatin1Char('\n') +
                   result.detail;
        case TemplateFetchFailure::DigestMismatch:
            return QStringLiteral("提示：下载的文件与本软件的模板不符，已丢弃，") + outcome +
                   QLatin1Char('\n') + result.detail;
        case TemplateFetchFailure::Unverifiable:
            return QStringLiteral("提示：无法核对模板文件是否完整可靠，未下载，") + outcome +
                   QLatin1Char('\n') + result.detail + QStringLiteral("。");
        case TemplateFetchFailure::BadAddress:
            return QStringLiteral("提示：模板服务器地址设置有误，") + outcome + QLatin1Char('\n') +
                   result.detail;
    }
    return networkMessage;
}

}  // namespace accountset
