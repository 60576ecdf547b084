#pragma once
// The floating toggle window: a small oval window that stays above all others beside the spreadsheet. It
// is the user's handle on the main panel while the panel is hidden or minimised: a click brings the panel
// back or puts it away, the left button drags the window anywhere, and on a trial-balance sheet the keys
// F10, F7 and M open the ledger of the account the sheet names. It takes its place from the information
// sheet when it first loads; the panel's closing stores the place there again.

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <QtGlobal>
#include <functional>

#include "app/floating/ledger_hotkeys.h"
#include "platform/spreadsheet/cell_value.h"

namespace lanhe {

struct Session;

// Where the window goes, in twips, from the stored Top (C101) and Left (C102): zero or empty means "not
// stored"; a stored value is kept on screen within the margins the window allows; a value that is no
// number puts the window at its default place, flush with the right edge at Top 3000.
QPoint floatingWindowPlace(const spreadsheet::CellValue& storedTop, const spreadsheet::CellValue& storedLeft,
                           QSize screenTwips, int windowWidthTwips);

// What the window reaches in the rest of the program.
struct FloatingWindowLinks {
    // The main panel Form9000, created on first use.
    std::function<QWidget&()> mainPanel;
    // The number of accounts in the panel's account list List1: once the books tab filled it, the ledger
    // years are the panel's and the hotkeys leave them alone.
    std::function<int()> accountListCount;
    // Hands the request to the panel's ledger builder, Form9000.List1_Click.
    std::function<void(const HotkeyLedger&)> openLedger;
    // The process lookup of the security-program test.
    std::function<qint64(const QString&)> findProcess;
};

class Form9001 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9001(QWidget* parent = nullptr);

    void setLinks(FloatingWindowLinks links);

    // Topmost, oval and placed from the bound workbook's information sheet; only the first call places it.
    // The window then works with this session for the rest of the run.
    void Form_Load(Session& session);
    bool isLoaded() const { return session_ != nullptr; }

    // Shows the window, loading it first when this is its first showing.
    void showFloating(Session& session);

    // The window's place in twips as the information sheet stores it.
    int topTwips() const;
    int leftTwips() const;

    // The main panel: restored when minimised, hidden when showing, shown in its normal state when hidden.
    void Form_Click();
    // The drag anchor is where the button went down inside the window; moving with the left button alone
    // held keeps the pointer on that spot of the window.
    void Form_MouseDown(QPoint positionInWindow);
    void Form_MouseMove(Qt::MouseButtons buttons, QPoint positionInWindow);
    // The ledger hotkeys (Qt key codes).
    void Form_KeyDown(int qtKey);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void openHotkeyLedger(Session& session);

    FloatingWindowLinks links_;
    Session* session_ = nullptr;
    QPoint dragStart_;
    // A press that dragged the window is no click: the panel stays as it was.
    bool dragged_ = false;
};

}  // namespace lanhe
