#pragma once
// The ledger format dialog: three-column, quantity-amount, foreign-currency or multi-column, and for the
// multi-column ledger the side its columns list. A choice takes effect at once (the session's options,
// info cell C35, the panel's captions, the ledger sheet in front and, where the list held auxiliary items,
// the account list); OK only closes. It opens on the format and side in force and changes nothing by
// opening.

#include <QWidget>
#include <optional>

#include "platform/ui/window_layer.h"
#include "session/ledger_options.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace lanhe {

class BooksTabPanel;

class Form9070 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9070(BooksTabPanel& panel);
    ~Form9070() override;

    void Option1_Click();  // three-column
    void Option2_Click();  // quantity-amount
    void Option3_Click();  // foreign currency
    void Option4_Click();  // multi-column
    void Option5_Click();  // multi-column side: debit only
    void Option6_Click();  // credit only
    void Option7_Click();  // both, credit negated
    void Command1_Click();

    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6, *Option7;
    QGroupBox* Frame1;
    QPushButton* Command1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    // The steps every format choice shares: the option, C35 and the caption.
    void storeFormat(workbook::LedgerFormat format);
    // The formats that leave the auxiliary ledgers: mode back to none, accounts back in the list.
    void leaveAuxLedgers();
    void selectQuietly(QRadioButton* option);

    BooksTabPanel& panel_;
    std::optional<ui::TopmostSuspended> panelBelow_;
};

}  // namespace lanhe
