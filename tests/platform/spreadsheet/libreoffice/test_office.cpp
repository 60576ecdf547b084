#include "test_office.h"

#include <QThread>
#include <chrono>
#include <stdexcept>

namespace libreoffice::testing {

QString testOfficePipe() {
    const QString fromEnvironment = qEnvironmentVariable("LANHE_OFFICE_PIPE");
    return fromEnvironment.isEmpty() ? QStringLiteral(LANHE_TEST_OFFICE_PIPE) : fromEnvironment;
}

std::unique_ptr<LibreOfficeApplication> attachToTestOffice() {
    auto application = std::make_unique<LibreOfficeApplication>(testOfficePipe());
    application->setDocumentsHidden(true);
    // The office opens its pipe a moment before it answers on it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!application->attach()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("no LibreOffice answers on pipe " + testOfficePipe().toStdString() +
                                     ": run these tests through ctest, or start an office with "
                                     "scripts/with-headless-office");
        QThread::msleep(200);
    }
    application->quit();
    return application;
}

}  // namespace libreoffice::testing
