#include "test_office.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace libreoffice::testing {

namespace {

// The fixture office's folder, where scripts/with-headless-office --start keeps its process id and log.
QString fixtureStateFolder() {
    return QStringLiteral(LANHE_TEST_OFFICE_STATE);
}

bool fixtureOfficeIsRunning() {
    QFile pidFile(fixtureStateFolder() + QStringLiteral("/pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = QString::fromLatin1(pidFile.readAll()).trimmed().toLongLong(&ok);
    return ok && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// An office that went down during an earlier test takes every later test with it: the fixture office is
// started again, and the end of its log goes to the test's output so the failure is not lost.
void restartFixtureOffice() {
    QFile log(fixtureStateFolder() + QStringLiteral("/office.log"));
    if (log.open(QIODevice::ReadOnly))
        std::fprintf(stderr, "the test office had stopped; the end of its log:\n%s\n",
                     log.readAll().right(4000).constData());
    QProcess start;
    start.setProcessChannelMode(QProcess::ForwardedChannels);
    start.start(QStringLiteral(LANHE_TEST_OFFICE_SCRIPT),
                {QStringLiteral("--start"), fixtureStateFolder(), QStringLiteral(LANHE_TEST_OFFICE_PIPE)});
    if (!start.waitForFinished(120000) || start.exitCode() != 0)
        throw std::runtime_error("the test office had stopped and could not be started again");
}

}  // namespace

QString testOfficePipe() {
    const QString fromEnvironment = qEnvironmentVariable("LANHE_OFFICE_PIPE");
    return fromEnvironment.isEmpty() ? QStringLiteral(LANHE_TEST_OFFICE_PIPE) : fromEnvironment;
}

std::unique_ptr<LibreOfficeApplication> attachToTestOffice() {
    auto application = std::make_unique<LibreOfficeApplication>(testOfficePipe());
    application->setDocumentsHidden(true);
    const bool isFixtureOffice = qEnvironmentVariableIsEmpty("LANHE_OFFICE_PIPE");
    bool restarted = false;
    // The office opens its pipe a moment before it answers on it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!application->attach()) {
        if (isFixtureOffice && !restarted && QFile::exists(fixtureStateFolder() + QStringLiteral("/pid")) &&
            !fixtureOfficeIsRunning()) {
            restartFixtureOffice();
            restarted = true;
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            continue;
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("no LibreOffice answers on pipe " + testOfficePipe().toStdString() +
                                     ": run these tests through ctest, or start an office with "
                                     "scripts/with-headless-office");
        QThread::msleep(200);
    }
    application->quit();
    return application;
}

bool attachAnotherClient(LibreOfficeApplication& client) {
    // A loaded office can turn a new connection away for a moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!client.attach()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(200);
    }
    return true;
}

}  // namespace libreoffice::testing
