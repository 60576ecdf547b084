#include "platform/spreadsheet/embedded/viewer/application_window.h"

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"

namespace embedded::viewer {

ApplicationWindow::ApplicationWindow(EmbeddedApplication& application) : application_(application) {
    application_.setBringToFrontHandler([this] { window().bringToFront(); });
    application_.setSheetPrinter(&printJobs_);
    // Saves the program makes (every report saves the account set) are told in the window's status line.
    application_.setSaveReporter([this](const QString& path) {
        if (window_)
            window_->showSaved(path);
    });
}

ApplicationWindow::~ApplicationWindow() {
    application_.setBringToFrontHandler({});
    application_.setSheetPrinter(nullptr);
    application_.setSaveReporter({});
}

SheetViewerWindow& ApplicationWindow::window() {
    if (!window_)
        window_ = std::make_unique<SheetViewerWindow>(application_);
    return *window_;
}

}  // namespace embedded::viewer
