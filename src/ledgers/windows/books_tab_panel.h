#pragma once
// What the books tab's dialogs ask of the main panel that opens them: the session and the bound workbook,
// the panel window they open beside and show again on closing, the four captions of the ledger options they
// keep in line, and the refills of the account list. The main panel implements it; the dialogs know no more.

class QLabel;
class QWidget;

namespace spreadsheet {
class Workbook;
}

namespace lanhe {

struct Session;

class BooksTabPanel {
  public:
    virtual Session& session() = 0;
    // The workbook the last binding left, while it is open.
    virtual spreadsheet::Workbook* boundWorkbook() const = 0;
    // The panel's own window: the dialogs' parent and the place they open at.
    virtual QWidget& panelWindow() = 0;

    virtual QLabel& yearRangeLabel() = 0;      // the panel's Label49
    virtual QLabel& ledgerFormatLabel() = 0;   // the panel's Label50
    virtual QLabel& ledgerTypeLabel() = 0;     // the panel's Label52
    virtual QLabel& auxLedgerModeLabel() = 0;  // the panel's Label59

    // Fills the list with every chart account, used or not.
    virtual void listAllChartAccounts() = 0;
    // Fills the list with every item of "项目核算表".
    virtual void listAuxItems() = 0;
    // The panel's used/all accounts toggle: flips the choice and rebuilds the list.
    virtual void Label64_Click() = 0;

  protected:
    ~BooksTabPanel() = default;
};

}  // namespace lanhe
