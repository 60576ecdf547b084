#include "platform/spreadsheet/embedded/viewer/application_window.h"

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"

namespace embedded::viewer {

ApplicationWindow::ApplicationWindow(EmbeddedApplication& application) : application_(application) {
    application_.setBringToFrontHandler([this] { window().bringToFront(); });
    application_.setSheetPrinter(&printJobs_);
    // Saves the program makes (every report saves the account set) are told in the window's status line.
    application_.setSaveReporter([this](const QString& path, bool replacedEarlier) {
        if (window_)
            window_->showSaved(path, replacedEarlier);
    });
}

ApplicationWindow::~ApplicationWindow() {
    application_.setBringToFrontHandler({});
    application_.setSheetPrinter(nullptr);
    application_.setSaveReporter({});
}

SheetViewerWindow& ApplicationWindow::window() {
    if (!window_) {
        window_ = std::make_unique<SheetViewerWindow>(application_);
        window_->reserveScreenRight(reservedRight_);
    }
    return *window_;
}

void ApplicationWindow::reserveScreenRight(int pixels) {
    reservedRight_ = pixels;
    if (window_)
        window_->reserveScreenRight(pixels);
}

}  // namespace embedded::viewer
