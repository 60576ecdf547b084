#pragma once
// The voucher-sheet protection window "凭证表 数据保护设置": protect the sheet from the top down to the last
// voucher row of a month or to a typed row, with an optional four-digit password, or remove that
// protection. The state lives in the workbook (the sheet's protection and info cells C24 to C26). While it
// is open the main panel is hidden; closing it shows the panel again.

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lanhe {
struct Session;
}

namespace vouchers {

struct ProtectionWindowLinks {
    std::function<void()> showMainPanel;
    std::function<void()> hideMainPanel;
};

class Form9906 : public QWidget {
    Q_OBJECT
  public:
    Form9906(lanhe::Session& session, ProtectionWindowLinks links, QWidget* parent = nullptr);

    // Loads the controls from the last binding and shows the window.
    void showWindow();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Text2_GotFocus();
    void Command1_Click();

    QRadioButton *Option1, *Option2, *Option3;
    QComboBox *Combo1, *Combo2;
    QLineEdit *Text1, *Text2;
    QPushButton* Command1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether the program's protection is in force: C24 is 1, or the sheet holds a protection that only
    // removal can clear.
    bool protectionFlagSet() const;
    bool sheetProtected() const;
    void runChosenOption();

    lanhe::Session& session_;
    ProtectionWindowLinks links_;
};

}  // namespace vouchers
