#pragma once
// The trial-balance options window " 科目余额表设置": two check boxes that set the session's two options at
// once, a note that they last until the program ends, and "确定" that only closes the window. While it is
// open the main panel is no longer kept on top; it goes back on top however the window closes.

#include <QWidget>
#include <functional>
#include <optional>

#include "platform/ui/window_layer.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace balances {

class Form9026 : public QWidget {
    Q_OBJECT
  public:
    // mainPanel: the main panel Form9000, which places the window and gives up its topmost state to it.
    Form9026(lanhe::Session& session, std::function<QWidget*()> mainPanel, QWidget* parent = nullptr);

    // The panel's options picture: opens the window, or closes it when it is open.
    void toggle();
    // Loads (places the window, lowers the panel, ticks the boxes from the options) and shows it.
    void showOptions();

    void Form_Load();
    void Check1_Click();  // ticked: CumulativeAcrossYears on
    void Check2_Click();  // ticked: ShowAuxDetail off
    void Command1_Click();
    void Form_Unload();

    QCheckBox *Check1, *Check2;
    QLabel* Label1;
    QPushButton* Command1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    lanhe::Session& session_;
    std::function<QWidget*()> mainPanel_;
    std::optional<ui::TopmostSuspended> panelLowered_;
};

}  // namespace balances
