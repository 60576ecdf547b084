#pragma once
// The renumbering window "凭证号整理": adds the chosen offset to the voucher numbers of the lines selected
// in the voucher sheet, and their attachment folders follow. Closing it shows the main panel again.

#include <QWidget>
#include <functional>

#include "vouchers/voucher_renumbering_run.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace vouchers {

class Form9904 : public QWidget {
    Q_OBJECT
  public:
    // renameFolder: empty for the file system's own renaming.
    Form9904(lanhe::Session& session, std::function<void()> showMainPanel, FolderRename renameFolder = {},
             QWidget* parent = nullptr);

    void showWindow();

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Form_Unload();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label11;
    QComboBox* Combo1;
    QPushButton *Command1, *Command2;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void renumberSelection();

    lanhe::Session& session_;
    std::function<void()> showMainPanel_;
    FolderRename renameFolder_;
};

}  // namespace vouchers
