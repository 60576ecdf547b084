#pragma once
// Makes the sheet viewer the embedded application's window. While this object lives, every "bring the
// spreadsheet to the front" the program asks of the application refreshes the viewer, shows and raises it;
// the window itself is made on first use. It also prints the application's sheets and shows their print
// preview. Destroying the object takes the hooks off again.

#include <memory>

#include "platform/spreadsheet/embedded/viewer/sheet_print_jobs.h"

namespace embedded {
class EmbeddedApplication;
}

namespace embedded::viewer {

class SheetViewerWindow;

class ApplicationWindow {
  public:
    explicit ApplicationWindow(EmbeddedApplication& application);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    SheetViewerWindow& window();
    bool hasWindow() const { return window_ != nullptr; }
    SheetPrintJobs& printJobs() { return printJobs_; }
    // The width at the right of the screen that the program's own windows take: the window is first placed
    // beside it.
    void reserveScreenRight(int pixels);

  private:
    EmbeddedApplication& application_;
    std::unique_ptr<SheetViewerWindow> window_;
    SheetPrintJobs printJobs_;
    int reservedRight_ = 0;
};

}  // namespace embedded::viewer
