#include "session/spreadsheet_backends.h"

#include <utility>

namespace lanhe {

void SpreadsheetBackends::add(Backend backend) {
    backends_.push_back(std::move(backend));
}

spreadsheet::Application* SpreadsheetBackends::runningApplication(const QString& automationName) const {
    // Every automation name stands for "a spreadsheet application": there is no Excel or WPS here, only
    // the backends, so the name does not narrow the search.
    Q_UNUSED(automationName);
    for (const Backend& backend : backends_) {
        if (!backend.running)
            continue;
        if (spreadsheet::Application* application = backend.running())
            return application;
    }
    return nullptr;
}

spreadsheet::Application* SpreadsheetBackends::startNew(const QString& preferredBackend) const {
    if (backends_.empty())
        return nullptr;
    const QString& wanted = preferredBackend.isEmpty() ? chosen_ : preferredBackend;
    for (const Backend& backend : backends_) {
        if (backend.name == wanted && backend.start)
            return backend.start();
    }
    const Backend& fallback = backends_.front();
    return fallback.start ? fallback.start() : nullptr;
}

}  // namespace lanhe
