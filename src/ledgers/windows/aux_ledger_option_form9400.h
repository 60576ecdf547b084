#pragma once
// The auxiliary ledger option dialog: no item ledgers, the item ledger of one account, or the combined
// ledger of one item across all accounts. The confirm brings the panel in line with the choice: the caption
// of Label59, the list (accounts, or the items of "项目核算表") and the format and type captions.

#include <QWidget>
#include <optional>

#include "platform/ui/window_layer.h"

class QPushButton;
class QRadioButton;

namespace lanhe {

class BooksTabPanel;

class Form9400 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9400(BooksTabPanel& panel);
    ~Form9400() override;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Command1_Click();

    QRadioButton *Option1, *Option2, *Option3;
    QPushButton* Command1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();

    BooksTabPanel& panel_;
    std::optional<ui::TopmostSuspended> panelBelow_;
    bool confirmed_ = false;
};

}  // namespace lanhe
