#pragma once
// Where binding looks for a running spreadsheet application. Each backend (the embedded application, a
// LibreOffice instance) registers how to find its running application and how to start a new one; the
// program registers the real ones at start, a test registers an application it filled in code.

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace spreadsheet {
class Application;
}

namespace lanhe {

// Tried in this order; each that answers replaces the one before, so a running WPS spreadsheet wins.
inline const std::array<QString, 3> kAutomationNames = {
    QStringLiteral("Excel.Application"), QStringLiteral("KET.Application"), QStringLiteral("ET.Application")};

// The backends' names, as the program settings choose one for a new spreadsheet instance.
inline const QString EmbeddedBackendName = QStringLiteral("Embedded");
inline const QString LibreOfficeBackendName = QStringLiteral("LibreOffice");

class SpreadsheetBackends {
  public:
    struct Backend {
        // EmbeddedBackendName or LibreOfficeBackendName.
        QString name;
        // The running application, or nullptr when this backend has none running now.
        std::function<spreadsheet::Application*()> running;
        // Starts (or returns) this backend's application and makes it visible. Throws
        // spreadsheet::SpreadsheetError saying why it cannot start; shows no message itself, so the caller
        // tells the user once.
        std::function<spreadsheet::Application*()> start;
    };

    void add(Backend backend);
    bool empty() const { return backends_.empty(); }

    // The application that answers to one automation name. On this platform every name asks the
    // registered backends in the order they were added; nullptr when none is running.
    spreadsheet::Application* runningApplication(const QString& automationName) const;

    // The backend the user chose in the program; startNew without a name starts it.
    void choose(const QString& backendName) { chosen_ = backendName; }
    const QString& chosen() const { return chosen_; }

    // Starts the backend of that name (the chosen one when the name is empty), or the first registered one
    // when no backend has that name. nullptr when nothing is registered; a backend that cannot start throws
    // its SpreadsheetError.
    spreadsheet::Application* startNew(const QString& preferredBackend = {}) const;

  private:
    std::vector<Backend> backends_;
    QString chosen_;
};

}  // namespace lanhe
