#pragma once
// The year-range dialog of the ledgers: one list of years for the start, one for the end. A choice takes
// effect at once (the session's options, info cells C33 and C34, the year captions); OK only closes. It
// opens on the years in force and changes nothing by opening. When an account-tree window is loaded it
// serves that window too: it sits at the window's year label and writes that label as well.

#include <QWidget>
#include <optional>

#include "platform/ui/window_layer.h"
#include "session/ledger_options.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace lanhe {

class BooksTabPanel;

// The captions of the account-tree windows (the picker, the account browser), by which the dialog knows one
// is loaded.
inline const QString AccountTreeWindowCaption =
    QStringLiteral("双击要选择的末级科目，可以直接写入到凭证表的选中单元格内。");
inline const QString AccountBrowserCaption =
    QStringLiteral("科目与明细账浏览（单击科目看明细账，双击末级科目写入凭证表选中的单元格）");

class Form9060 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9060(BooksTabPanel& panel);
    ~Form9060() override;

    // True while the dialog serves an account-tree window.
    bool dk9100 = false;

    void List1_Click();     // start year chosen
    void List2_Click();     // end year chosen
    void Command1_Click();  // OK

    QLabel *Label1, *Label2;
    QListWidget *List1, *List2;
    QPushButton* Command1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Form_Unload();
    void storeAndShow();
    void select(QListWidget* list, int year);
    QWidget* accountTreeWindow() const;

    BooksTabPanel& panel_;
    std::optional<ui::TopmostSuspended> panelBelow_;
};

}  // namespace lanhe
