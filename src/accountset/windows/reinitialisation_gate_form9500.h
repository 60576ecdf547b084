#pragma once
// The gate of re-initialisation: it says what re-initialising the open account set does and lets the user
// on to the standard window (form9510) only after a typed confirmation.

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace accountset {

struct ReinitialisationGateLinks {
    std::function<void()> showMainPanel;
    std::function<void()> showStandardWindow;  // form9510
};

class Form9500 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9500(ReinitialisationGateLinks links, QWidget* parent = nullptr);

    // "999999" lets the user on at once, at the sixth digit.
    void Text1_Change();
    // "确认初始化" or "999999" lets the user on; anything else does nothing.
    void Command1_Click();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label10, *Label6, *Label7, *Label8, *Label9;
    QLineEdit* Text1;
    QPushButton* Command1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void accept();

    ReinitialisationGateLinks links_;
};

}  // namespace accountset
