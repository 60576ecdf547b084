#pragma once
// The window Form9910 of the copy from an older workbook: the three steps of the preparation, the two
// workbooks named for the user to confirm, and "开始复制". The user picks the older workbook among the open
// ones other than the account set; the second open workbook is offered first. When the account set is the
// only one open (the program's own spreadsheet), the third step chooses the older workbook's file and opens
// it read-only.

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace lanhe {
struct Session;
}

namespace migration {

class ReadOnlyWorkbook;

struct Form9910Links {
    std::function<void()> showMainPanel;       // Form9000, when the window unloads
    std::function<void()> showFloatingWindow;  // Form9001, after the copy
};

class Form9910 : public QWidget {
    Q_OBJECT
  public:
    Form9910(lanhe::Session& session, QString fixedAssetPassword, Form9910Links links,
             QWidget* parent = nullptr);
    ~Form9910() override;

    void Label7_Click();    // names the workbooks and shows the confirmation part
    void Command1_Click();  // runs the copy
    void Form_Load();       // back to the first state

    // The workbook chosen in Combo1; nullptr when there is none.
    spreadsheet::Workbook* chosenSource() const;

    QLabel *Label1, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QComboBox* Combo1;
    QPushButton* Command1;
    QFrame *Line1, *Line2, *Line4, *Line5;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void nameSource();
    void showConfirmation(bool shown);
    bool openChosenFile(spreadsheet::Application& application);

    lanhe::Session& session_;
    QString fixedAssetPassword_;
    Form9910Links links_;
    std::vector<spreadsheet::Workbook*> sources_;
    // The older workbook chosen as a file, open until the copy ends or another is chosen.
    std::unique_ptr<ReadOnlyWorkbook> chosenFile_;
};

}  // namespace migration
