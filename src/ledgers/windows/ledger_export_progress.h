#pragma once
// The progress window of the export of all ledgers: which account's ledger is being written, how many of
// how many, and a cancel button that stops the export before the next ledger.

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace lanhe {

class LedgerExportProgressWindow {
  public:
    explicit LedgerExportProgressWindow(QWidget* parent);
    ~LedgerExportProgressWindow();
    LedgerExportProgressWindow(const LedgerExportProgressWindow&) = delete;
    LedgerExportProgressWindow& operator=(const LedgerExportProgressWindow&) = delete;

    // Shows the step and lets the user's clicks through; false once the user asked to cancel.
    bool advance(int done, int total, const QString& nextEntry);

  private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace lanhe
