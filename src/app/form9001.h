#pragma once
// The floating toggle window, as far as start-up and shutdown need it: its name, its oval topmost face,
// the place it takes from the information sheet when it first loads and the place it leaves there when
// the program closes. Toggling the main panel, dragging and the ledger hotkeys grow here with the window.

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "platform/spreadsheet/cell_value.h"

namespace lanhe {

struct Session;

// Where the window goes, in twips, from the stored Top (C101) and Left (C102): zero or empty means "not
// stored"; a stored value is kept on screen within the margins the window allows; a value that is no
// number puts the window at its default place, flush with the right edge at Top 3000.
QPoint floatingWindowPlace(const spreadsheet::CellValue& storedTop, const spreadsheet::CellValue& storedLeft,
                           QSize screenTwips, int windowWidthTwips);

class Form9001 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9001(QWidget* parent = nullptr);

    // Topmost, oval and placed from the bound workbook's information sheet; only the first call places it.
    void Form_Load(Session& session);
    bool isLoaded() const { return loaded_; }

    // Shows the window, loading it first when this is its first showing.
    void showFloating(Session& session);

    // The window's place in twips as the information sheet stores it.
    int topTwips() const;
    int leftTwips() const;

  private:
    bool loaded_ = false;
};

}  // namespace lanhe
