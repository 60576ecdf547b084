#pragma once
// The auxiliary item picker: the items of the account's class (and those offered for every class), a search
// box that narrows them, and a confirm. A per-account item ledger asks it for its item; closing it without
// a choice cancels that ledger run.

#include <QDialog>
#include <optional>
#include <vector>

#include "ledgers/aux_item_ledger.h"
#include "ledgers/ledger_sheet_build.h"
#include "session/ledger_options.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lanhe {

class Form9410 : public QDialog {
    Q_OBJECT
  public:
    Form9410(std::vector<ledgers::AuxItemChoice> choices, QWidget* parent = nullptr);
    ~Form9410() override;

    // The chosen item, once the user confirmed one.
    const std::optional<workbook::AuxItemSelection>& chosenItem() const { return chosen_; }

    void Command1_Click();  // takes the selected item and closes; without a selection it stays open
    void Text2_Change();
    void Text2_KeyDown(int qtKey);
    void Text1_Click();

    QListWidget* List1;
    QPushButton* Command1;
    QLabel *Label1, *Label2;
    QLineEdit *Text1, *Text2;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillList();

    std::vector<ledgers::AuxItemChoice> choices_;
    std::vector<const ledgers::AuxItemChoice*> shown_;
    std::optional<workbook::AuxItemSelection> chosen_;
};

// Thrown by the picker of a panel ledger run when the user closes it without a choice: the run ends
// without writing a sheet and without a message.
struct AuxItemPickCancelled {};

// The picker the ledger builder asks for a per-account item ledger's item, shown modally over `parent`.
ledgers::AuxItemPicker auxItemPickerOver(QWidget* parent);

}  // namespace lanhe
