/*
 * Starts LibreOffice on a given profile and pipe, waits until it answers, and stops it again where
 * the program owns it. Both the user's visible office and the headless one go through the same
 * launch and the same polling of the pipe. The visible one is detached and left running, while the
 * headless one lives as long as its object. The pipe name is derived from the profile folder, so
 * separate runs on one profile reach the same office.
 */
#include "platform/spreadsheet/libreoffice/office_process.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <csignal>

#include "platform/spreadsheet/libreoffice/office_profile_settings.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using spreadsheet::SpreadsheetError;
using Clock = std::chrono::steady_clock;

// Signal 0 delivers nothing and just tests the id. EPERM means the process exists but belongs to
// another user, so it counts as running.
bool processRunning(qint64 processId) {
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

// Polls the pipe until the office answers, gives up when the process ended or the time is up.
std::unique_ptr<OfficeConnection> awaitOffice(const QString& pipeName, qint64 processId,
                                              std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (auto connection = OfficeConnection::connect(pipeName))
            return connection;
        // An ended process and an expired time both give nullptr, and startOffice() checks the
        // process again to tell them apart. The pipe is tried before this check in each round.
        if (!processRunning(processId))
            return nullptr;
        QThread::msleep(200);
    }
    return nullptr;
}

qint64 launchOffice(const OfficeLaunch& launch) {
    const QString program = findOfficeProgram();
    if (program.isEmpty())
        throw SpreadsheetError(QStringLiteral(
            "提示：没有找到 LibreOffice。请先安装 LibreOffice Calc，或在程序设置中改用内置电子表格。"));
    // The folder must exist before the settings below are written into it. mkpath also succeeds
    // when it is already there.
    if (!QDir().mkpath(launch.profileFolder))
        throw SpreadsheetError(
            QStringLiteral("提示：无法创建 LibreOffice 的配置文件夹“%1”。").arg(launch.profileFolder));
    // The user's office speaks Chinese and keeps the workbook's own format on saving. Optional: without
    // them the office still works, so a profile that cannot be written does not stop the start.
    if (!launch.headless)
        static_cast<void>(addMissingProfileSettings(launch.profileFolder, programOfficeSettings()));
    QProcess process;
    process.setProgram(program);
    process.setArguments(officeArguments(launch));
    // This process's UNO runtime points URE_BOOTSTRAP at the office it was built against; an office found
    // elsewhere on the PATH (another installation) would load that one's components and abort.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("URE_BOOTSTRAP"));
    // LC_ALL outranks LANG and the other LC_ variables, so this one entry settles the locale of
    // the office.
    if (officeNeedsUtf8Locale())
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    // The office's own chatter ("failed to launch javaldx") is not for the user's terminal.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 processId = 0;
    if (!process.startDetached(&processId) || processId <= 0)
        throw SpreadsheetError(QStringLiteral("提示：无法启动 LibreOffice（%1）。").arg(program));
    return processId;
}

}  // namespace

QStringList officeArguments(const OfficeLaunch& launch) {
    QStringList arguments = {
        QStringLiteral("-env:UserInstallation=%1").arg(toQString(fileUrl(launch.profileFolder))),
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(launch.pipeName),
        QStringLiteral("--norestore"),
        QStringLiteral("--nologo"),
    };
    // A visible launch with a document gets neither --calc nor --nodefault, as the document
    // supplies the window. A headless launch gets its three flags either way, and a document path
    // may still follow.
    if (launch.headless)
        arguments << QStringLiteral("--headless") << QStringLiteral("--invisible")
                  << QStringLiteral("--nodefault");
    else if (launch.documentPath.isEmpty())
        arguments << (launch.emptyDocument ? QStringLiteral("--calc") : QStringLiteral("--nodefault"));
    if (!launch.documentPath.isEmpty())
        arguments << launch.documentPath;
    return arguments;
}

QString findOfficeProgram() {
    // The order is the preference: soffice anywhere on the PATH wins over libreoffice, and the
    // build's own folder comes last.
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")})
        if (QString found = QStandardPaths::findExecutable(name); !found.isEmpty())
            return found;
    const QString beside = QStringLiteral(LANHE_LIBREOFFICE_PROGRAM_DIR "/soffice");
    return QFileInfo(beside).isExecutable() ? beside : QString();
}

QString programOfficeProfile() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base.isEmpty() ? QDir::tempPath() : base)
        .filePath(QStringLiteral("lanhe/libreoffice-profile"));
}

QString officePipeName(const QString& profileFolder) {
    // Cleaning makes spellings of one folder agree: /home/a/p/ and /home/a/x/../p both hash as
    // /home/a/p. Symbolic links are not resolved, so a linked path gives a different pipe.
    const QByteArray folder = QDir::cleanPath(QFileInfo(profileFolder).absoluteFilePath()).toUtf8();
    // The first 16 hex digits keep 64 bits of the hash, which gives a short name of fixed length
    // without path separators.
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("lanhe_office_%1").arg(QString::fromLatin1(digest));
}

QString programPipeName() {
    return officePipeName(programOfficeProfile());
}

std::unique_ptr<OfficeConnection> startOffice(const OfficeLaunch& launch) {
    const qint64 processId = launchOffice(launch);
    if (auto connection = awaitOffice(launch.pipeName, processId, launch.timeout))
        return connection;
    if (!processRunning(processId))
        throw SpreadsheetError(
            QStringLiteral("提示：LibreOffice（%1）启动后随即退出，没有响应本程序的连接。请检查 LibreOffice "
                           "的安装后再试，或在程序设置中改用内置电子表格。")
                .arg(findOfficeProgram()));
    // The office is left running here, which is why the message asks the user to close it. The
    // cast drops fractions, so 1500 ms would read as 1 second.
    throw SpreadsheetError(
        QStringLiteral(
            "提示：LibreOffice 已经启动，但在 %1 秒内没有响应本程序的连接。请关闭 LibreOffice 后再试。")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(launch.timeout).count()));
}

HeadlessOffice::HeadlessOffice(QString pipeName) : pipeName_(std::move(pipeName)) {
    if (!profile_.isValid())
        throw SpreadsheetError(QStringLiteral("提示：无法为 LibreOffice 创建临时配置文件夹。"));
    OfficeLaunch launch;
    launch.pipeName = pipeName_;
    launch.profileFolder = profile_.path();
    launch.headless = true;
    processId_ = launchOffice(launch);
    // The connection only proves that the office answers and is dropped at once; users open their
    // own with connect().
    if (!awaitOffice(pipeName_, processId_, launch.timeout)) {
        // A constructor that throws never reaches its destructor, so the process must be stopped
        // here. The temporary profile is a complete member by then and is still cleaned up.
        stopProcess(processId_);
        throw SpreadsheetError(QStringLiteral("提示：后台启动的 LibreOffice 没有响应。"));
    }
}

// The office is stopped in the body, before the members go, so the profile folder is removed only
// after the process has ended or the attempt to stop it is over.
HeadlessOffice::~HeadlessOffice() {
    // A stopped office leaves its pipe's socket behind, where the UNO runtime makes it.
    if (stopProcess(processId_))
        QFile::remove(QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipeName_));
}

bool stopProcess(qint64 processId, std::chrono::milliseconds grace) {
    // To kill(), 0 and negative ids mean process groups or every reachable process, so they must
    // not get past this line. They count as already gone, which covers an office that was never
    // started.
    if (processId <= 0)
        return true;
    ::kill(static_cast<pid_t>(processId), SIGTERM);
    const auto deadline = Clock::now() + grace;
    while (processRunning(processId)) {
        if (Clock::now() >= deadline) {
            ::kill(static_cast<pid_t>(processId), SIGKILL);
            // The kernel may need a moment to end the process after SIGKILL, so the result is read
            // after a short wait. False means it still existed then.
            QThread::msleep(100);
            return !processRunning(processId);
        }
        QThread::msleep(50);
    }
    return true;
}

}  // namespace libreoffice
