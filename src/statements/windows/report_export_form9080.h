#pragma once
// The report export window: tab "当前报表导出" copies report sheets the account set already holds into a
// new workbook; tab "全年报表导出" builds a year's monthly and quarterly statements into a new workbook.
// Either workbook is saved beside the account set under a name that never overwrites and left open; the
// account set is only read. Closing the window hands back to the main panel and the floating window.

#include <QDate>
#include <QWidget>
#include <functional>

#include "balances/data_check_chain.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace lanhe {
struct Session;
}

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace statements {

struct ReportExportResult;

struct ReportWindowLinks {
    // Form_Unload: the main panel shown minimised and the floating window shown.
    std::function<void()> handBack;
    // The refusal tied to a third-party guard process: its process lookup and the draw of 0 to 99.
    std::function<qint64(const QString& exeName)> findProcess;
    std::function<int()> drawPercent;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The data checks offered when an exported balance sheet does not balance.
    balances::DataCheckLinks checks;
};

class Form9080 : public QWidget {
    Q_OBJECT
  public:
    Form9080(lanhe::Session& session, ReportWindowLinks links, QWidget* parent = nullptr);

    void showWindow();

    void Form_Load();
    void Form_Activate();
    void Check_Click(QCheckBox* box);
    void Command1_Click();
    void Command3_Click();
    void Form_Unload();

    QTabWidget* SSTab1;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5;
    QCheckBox *Check6, *Check7, *Check8, *Check9, *Check10, *Check11;
    QLineEdit *Text1, *Text2, *Text4;
    QPushButton *Command1, *Command3;
    QLabel* Label12;

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildCurrentTab(QWidget* tab);
    void buildYearTab(QWidget* tab);
    // Turns the window into the progress box of a batch, or back.
    void showAsProgressBox(bool progress);
    bool refusedByGuardProcess() const;
    // One export from the account set to outputPath, a new file in the account set's folder.
    using ExportRun =
        std::function<ReportExportResult(spreadsheet::Application& application,
                                         const spreadsheet::Workbook& accountSet, const QString& outputPath)>;
    // Runs the export with the account set only read, then ends it: the window closes once a new file was
    // made (else it stands as before the export), the message and the notes are told, the new file in front.
    void runExport(const ExportRun& run);

    lanhe::Session& session_;
    ReportWindowLinks links_;
};

}  // namespace statements
