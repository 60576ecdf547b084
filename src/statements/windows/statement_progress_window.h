#pragma once
// The progress window of the report export and the indicator table: the statement under way, how many of
// how many, and a cancel button that stops the run before the next statement, leaving no file.

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace statements {

class StatementProgressWindow {
  public:
    StatementProgressWindow(QWidget* parent, const QString& title);
    ~StatementProgressWindow();
    StatementProgressWindow(const StatementProgressWindow&) = delete;
    StatementProgressWindow& operator=(const StatementProgressWindow&) = delete;

    // Shows the step and lets the user's clicks through; false once the user asked to cancel.
    bool advance(int done, int total, const QString& caption);

    QProgressDialog& dialog() const { return *dialog_; }

  private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace statements
