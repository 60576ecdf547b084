#pragma once
// The paper-style window: seven voucher paper layouts side by side, each with its lines per voucher, its
// size and a sketch of the sheet. Choosing one stores it in info cell C22 at once; opening the window
// writes the style it shows back. Closing it shows the main panel.

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace lanhe {
struct Session;
}

namespace vouchers {

struct PaperStyleLinks {
    std::function<void()> showMainPanel;
    // Opens the voucher-paper shop page through the desktop's web browser.
    std::function<void()> openShopPage;
};

class Form9040 : public QWidget {
    Q_OBJECT
  public:
    Form9040(lanhe::Session& session, PaperStyleLinks links, QWidget* parent = nullptr);

    void showWindow();

    void Form_Load();
    void Form_Activate();
    void Option1_Click() { optionClick(1); }
    void Option2_Click() { optionClick(2); }
    void Option3_Click() { optionClick(3); }
    void Option4_Click() { optionClick(4); }
    void Option5_Click() { optionClick(5); }
    void Option6_Click() { optionClick(6); }
    void Option7_Click() { optionClick(7); }
    void Command1_Click();
    void Label10_Click();
    void Form_Unload();

    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6, *Option7;
    QPushButton* Command1;
    QPushButton* Label10;

    // The option of a style, 1 to 7.
    QRadioButton* option(int style) const { return options_[static_cast<std::size_t>(style - 1)]; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void optionClick(int style);

    lanhe::Session& session_;
    PaperStyleLinks links_;
    std::array<QRadioButton*, 7> options_{};
};

}  // namespace vouchers
