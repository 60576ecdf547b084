#pragma once
// The main panel: six tabs of entries into the program's work (vouchers, books, reports, settings, fixed
// assets, help), the report-period selectors of the reports tab and the hover feedback that marks what can
// be clicked. The panel gathers the user's choice and hands it on: the period to the shared ReportPeriod,
// the work to the windows and operations registered in PanelActions.

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "app/floating/ledger_hotkeys.h"
#include "app/panel/panel_actions.h"
#include "app/panel/panel_commands.h"
#include "app/panel/panel_tabs.h"
#include "app/panel/period_selectors.h"
#include "ledgers/windows/books_tab_panel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace os {
class ProgramSettings;
}
namespace spreadsheet {
class Workbook;
}

namespace lanhe {

struct Session;
struct ReportPeriod;
class PanelLabel;
class PanelLine;

class Form9000 : public QWidget, public BooksTabPanel {
    Q_OBJECT
  public:
    Form9000(Session& session, const os::ProgramSettings& settings, PanelActions& actions,
             QWidget* parent = nullptr);
    ~Form9000() override;

    // The panel's Top in twips as start-up found it; the books tab's list stretch moves the panel back here.
    std::int16_t t29 = 0;

    // Sizes the panel, marks the tab's label, hides every other tab's controls and the progress captions,
    // and shows the tab's own controls at their places.
    void SwitchPanelTab(PanelTab tab);
    // The load step's layout: the vouchers entries at their places, with the panel's size, its tab labels
    // and the other tabs left as designed; the web-address line and the advertising picture wait for the
    // first click on the vouchers tab.
    void layOutVouchersTabAtLoad();

    // The tabs.
    void Label2_Click();   // vouchers: binds afresh and brings "凭证表" to the front
    void Label7_Click();   // books
    void Label6_Click();   // reports: measures the vouchers and resets the period to the last voucher's month
    void Label8_Click();   // settings: loads the unit name and signatories
    void Label54_Click();  // fixed assets: brings "固定资产表" to the front with the unit in its title
    void Label3_Click();   // help

    // Settings tab.
    void Command3_Click();  // 保存修改
    void Command5_Click();  // 软件设置
    void Command7_Click();  // 新建账套
    void Label75_Click();   // 首次使用功能导航

    // Report-period selectors.
    void Label14_Click() { monthClicked(1); }
    void Label15_Click() { monthClicked(2); }
    void Label16_Click() { monthClicked(3); }
    void Label17_Click() { monthClicked(4); }
    void Label18_Click() { monthClicked(5); }
    void Label19_Click() { monthClicked(6); }
    void Label20_Click() { monthClicked(7); }
    void Label21_Click() { monthClicked(8); }
    void Label22_Click() { monthClicked(9); }
    void Label23_Click() { monthClicked(10); }
    void Label24_Click() { monthClicked(11); }
    void Label25_Click() { monthClicked(12); }
    void Label44_Click() { quarterClicked(1); }
    void Label45_Click() { quarterClicked(2); }
    void Label46_Click() { quarterClicked(3); }
    void Label47_Click() { quarterClicked(4); }
    void Label26_Click() { yearClicked(0); }
    void Label27_Click() { yearClicked(1); }
    void Label28_Click() { yearClicked(2); }
    void Label48_Click() { yearClicked(3); }
    void Label65_Click();  // pages the year row back
    void Label66_Click();  // pages the year row forward

    // Reports tab buttons: each starts its report for the period the selectors chose.
    void Command2_Click();
    void Command8_Click();
    void Command19_Click();
    void Command4_Click();
    void Command9_Click();
    void Command13_Click();
    void Command6_Click();
    void Command10_Click();
    void Command14_Click();
    void Command22_Click();
    void Command16_Click();  // 收支明细表: its button stays hidden
    void Command1_Click();
    void Command12_Click();
    void Command15_Click();
    void Command17_Click();
    void Image3_Click();
    void Label4_Click();
    void Label9_Click();
    void Label10_Click();
    void Label11_Click();

    // Vouchers tab entries and links.
    void Label5_Click();
    void Label41_Click();
    void Label42_Click();
    void Label53_Click();
    void Label58_Click();
    void Label71_Click();
    void Label77_Click();
    void Label80_Click();
    void Label81_Click();
    void Label82_Click();
    void Label60_Click();
    void Label62_Click();
    void Label63_Click();
    void Label67_Click();  // opens the program's web site
    void Label78_Click();
    void Image6_Click();
    void Text9_Click();  // the frame of the search box hands the focus to the box

    // Fixed-asset tab.
    void Label55_Click();
    void Label56_Click();
    void Label57_Click();

    // Help tab and the corner picture.
    void Label40_Click();  // shows the contact picture in place of the web pane
    void Label43_Click();
    void Image1_Click();
    void Image2_Click();  // folds the panel away behind the floating window

    // Books tab links.
    void Label70_Click();
    void Label74_Click();
    void Label1_Click();  // 切换视图: the account browser, maximised, in the panel's place

    // Hover feedback. A move over a control lights it; a move over the background puts everything back.
    void Form_MouseMove();
    void Label2_MouseMove() { tabLabelHover(Label2); }
    void Label7_MouseMove() { tabLabelHover(Label7); }
    void Label6_MouseMove() { tabLabelHover(Label6); }
    void Label8_MouseMove() { tabLabelHover(Label8); }
    void Label3_MouseMove() { tabLabelHover(Label3); }
    void Label54_MouseMove() { tabLabelHover(Label54); }
    void Label65_MouseMove();
    void Label66_MouseMove();
    void Label74_MouseMove();
    void Label70_MouseMove();
    void Image3_MouseMove();
    // Menu labels turn bold, text links blue and bold, link boxes take the hover colour.
    void Label5_MouseMove() { menuLabelHover(Label5); }
    void Label41_MouseMove() { menuLabelHover(Label41); }
    void Label42_MouseMove() { menuLabelHover(Label42); }
    void Label53_MouseMove() { menuLabelHover(Label53); }
    void Label58_MouseMove() { menuLabelHover(Label58); }
    void Label71_MouseMove() { menuLabelHover(Label71); }
    void Label75_MouseMove() { menuLabelHover(Label75); }
    void Label77_MouseMove() { menuLabelHover(Label77); }
    void Label80_MouseMove() { menuLabelHover(Label80); }
    void Label81_MouseMove() { menuLabelHover(Label81); }
    void Label82_MouseMove() { menuLabelHover(Label82); }
    void Label1_MouseMove() { textLinkHover(Label1); }
    void Label59_MouseMove() { textLinkHover(Label59); }
    void Label4_MouseMove() { textLinkHover(Label4); }
    void Label9_MouseMove() { textLinkHover(Label9); }
    void Label10_MouseMove() { textLinkHover(Label10); }
    void Label11_MouseMove() { textLinkHover(Label11); }
    void Label49_MouseMove() { textLinkHover(Label49); }
    void Label50_MouseMove() { textLinkHover(Label50); }
    void Label52_MouseMove() { textLinkHover(Label52); }
    void Label60_MouseMove() { linkBoxHover(Label60); }
    void Label62_MouseMove() { linkBoxHover(Label62); }
    void Label63_MouseMove() { linkBoxHover(Label63); }
    void Label78_MouseMove() { linkBoxHover(Label78); }
    // A period selector lights unless it is selected, and sets its neighbours back.
    void Label14_MouseMove() { selectorHover(QStringLiteral("Label14")); }
    void Label15_MouseMove() { selectorHover(QStringLiteral("Label15")); }
    void Label16_MouseMove() { selectorHover(QStringLiteral("Label16")); }
    void Label17_MouseMove() { selectorHover(QStringLiteral("Label17")); }
    void Label18_MouseMove() { selectorHover(QStringLiteral("Label18")); }
    void Label19_MouseMove() { selectorHover(QStringLiteral("Label19")); }
    void Label20_MouseMove() { selectorHover(QStringLiteral("Label20")); }
    void Label21_MouseMove() { selectorHover(QStringLiteral("Label21")); }
    void Label22_MouseMove() { selectorHover(QStringLiteral("Label22")); }
    void Label23_MouseMove() { selectorHover(QStringLiteral("Label23")); }
    void Label24_MouseMove() { selectorHover(QStringLiteral("Label24")); }
    void Label25_MouseMove() { selectorHover(QStringLiteral("Label25")); }
    void Label44_MouseMove() { selectorHover(QStringLiteral("Label44")); }
    void Label45_MouseMove() { selectorHover(QStringLiteral("Label45")); }
    void Label46_MouseMove() { selectorHover(QStringLiteral("Label46")); }
    void Label47_MouseMove() { selectorHover(QStringLiteral("Label47")); }
    void Label26_MouseMove() { selectorHover(QStringLiteral("Label26")); }
    void Label27_MouseMove() { selectorHover(QStringLiteral("Label27")); }
    void Label28_MouseMove() { selectorHover(QStringLiteral("Label28")); }
    void Label48_MouseMove() { selectorHover(QStringLiteral("Label48")); }
    // The shared highlights behind the named handlers.
    void selectorHover(const QString& label);
    void menuLabelHover(PanelLabel* label);
    void textLinkHover(PanelLabel* label);
    void linkBoxHover(PanelLabel* label);

    // The controls, named as the panel's design names them.
    PanelLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    PanelLabel *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19;
    PanelLabel *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26, *Label27, *Label28;
    PanelLabel *Label29, *Label30, *Label31, *Label32, *Label33, *Label34, *Label35, *Label36, *Label37;
    PanelLabel *Label39, *Label40, *Label41, *Label42, *Label43, *Label44, *Label45, *Label46, *Label47;
    PanelLabel *Label48, *Label49, *Label50, *Label51, *Label52, *Label53, *Label54, *Label55, *Label56;
    PanelLabel *Label57, *Label58, *Label59, *Label60, *Label62, *Label63, *Label64, *Label65, *Label66;
    PanelLabel *Label67, *Label69, *Label70, *Label71, *Label74, *Label75, *Label77, *Label78, *Label79;
    PanelLabel *Label80, *Label81, *Label82;
    PanelLabel *Image1, *Image2, *Image3, *Image4, *Image5, *Image6;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8;
    QPushButton *Command9, *Command10, *Command12, *Command13, *Command14, *Command15, *Command17;
    QPushButton *Command16, *Command19, *Command22;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text6, *Text7, *Text8, *Text9;
    QPlainTextEdit* Text5;
    QListWidget* List1;
    PanelLine *Line1, *Line3, *Line4, *Line5, *Line6, *Line7, *Line8, *Line9, *Line10, *Line11, *Line12,
        *Line13;
    // The help tab's web pane: the configured page as a link that opens in the user's browser.
    QLabel* WebBrowser2;

    // The row of year labels as the selectors last laid it out.
    const YearRow& yearRow() const { return yearRow_; }

  signals:
    // The panel is closing; start-up stores the floating window's position and ends the program.
    void formUnload();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void createControls();
    void createTabStrip();
    void createVouchersTab();
    void createBooksTab();
    void createReportsTab();
    void createSettingsTab();
    void createFixedAssetAndHelpTabs();
    void connectClicks();
    void connectHover();
    PanelLabel* makeLabel(const QString& name, const QString& caption, int left, int top, int width,
                          int height);
    QPushButton* makeButton(const QString& name, const QString& caption, int left, int top, int width,
                            int height);
    QLineEdit* makeLineEdit(const QString& name, int left, int top, int width, int height);
    PanelLine* makeLine(const QString& name, int x1, int y1, int x2, int y2, std::int64_t vbColour);

    QWidget* control(const QString& name) const;
    PanelLabel* panelLabel(const QString& name) const;
    void applyPlacement(const Placement& placement);

    ReportPeriod& period();
    void refreshVoucherExtentForReports();
    void layOutReportButtons();
    void resetPeriodToLastVoucher();
    void monthClicked(int month);
    void quarterClicked(int quarter);
    void yearClicked(int slot);
    // After the year row paged: the year its selection now shows is the report year.
    void showPagedYearRow();
    void layOutYearRow();
    void paintPeriodSelectors();
    bool isSelectorSelected(const QString& label);

    // Writes the four boxes into the info sheet as text; the message for the user when that failed.
    std::optional<QString> writeIdentityCells(spreadsheet::Workbook& workbook);
    void tabLabelHover(PanelLabel* label);
    // Runs a window of another subsystem; the panel hides only when the window really opened.
    void openWindowHidingPanel(PanelAction action);

    Session& session_;
    const os::ProgramSettings& settings_;
    PanelActions& actions_;
    YearRow yearRow_;
    // Period selectors lit by the mouse; a selected one shows selected whatever the mouse did.
    QSet<QString> litSelectors_;

    // ==== Commands, links, voucher search, ledger hotkeys (main_panel_form9000_commands.cpp) ====
  public:
    // The ledger builder of the books tab. It builds the ledger of the account the list names, or of the
    // account a hotkey asked for; a pending hotkey request is used up however the run ends.
    void List1_Click();
    // Set by the floating window's hotkeys: while it holds a request, List1_Click builds that account's
    // ledger with the request's item and format instead of the list's selection.
    std::optional<HotkeyLedger> hotkeyLedger;
    // The earlier three-column builder and the backup copy of the builder: the same run for the same
    // account, under their own profiles. No control of the program calls them.
    void sanlanzhang();
    void List1Clickbeifen();

    // Shows the spreadsheet application's version. No control of the panel shows it to the user.
    void Command21_Click();

  private:
    // Opens a window of another subsystem in the panel's place; a window that cannot be created tells
    // the user why and the panel stays.
    bool launch(PanelAction action, LaunchOrder order);
    // Puts the panel away behind the floating window.
    void foldAwayBehindFloatingWindow();
    // Runs one of the ledger builders; a pending hotkey request is used up however the run ends.
    void runLedgerBuilder(PanelAction builder);
    // ==== end of panel commands ====

    // ==== Export of all ledgers (panel_ledger_export.cpp) ====
  public:
    // 导出电子账本: the ledgers of all used accounts in one new print workbook.
    void Label69_Click();
    // ==== end of export of all ledgers ====

    // ==== Books tab: its commands, search box and ledger dialogs (main_panel_form9000_books.cpp) ====
  public:
    void Label49_Click();           // opens or closes the year-range dialog Form9060
    void Label50_Click();           // opens or closes the format dialog Form9070
    void Label59_Click();           // opens or closes the auxiliary option dialog Form9400
    void Label52_Click();           // detail or general ledger
    void Label64_Click() override;  // used or all accounts; rebuilds the list
    void Label39_Click();           // stretches the list down the screen, or shrinks it back
    void Text8_Change();            // narrows the list to the accounts (or items) matching the search text
    void Text8_KeyDown(int qtKey);
    void Text7_Click();
    // The account tree windows' Label49: the year-range dialog, opened (or brought up) beside them.
    void showYearRangeBesideAccountTree();

    // Fills List1 with every chart account, used or not: the refill of the type toggle and the format
    // dialog when the list held auxiliary items.
    void listAllChartAccounts() override;
    // Fills List1 with every item of "项目核算表", for the combined auxiliary ledger.
    void listAuxItems() override;
    // The workbook the last binding left, while it is open.
    spreadsheet::Workbook* boundWorkbook() const override;
    Session& session() override { return session_; }
    // What the books tab's dialogs reach of the panel.
    QWidget& panelWindow() override { return *this; }
    QLabel& yearRangeLabel() override;
    QLabel& ledgerFormatLabel() override;
    QLabel& ledgerTypeLabel() override;
    QLabel& auxLedgerModeLabel() override;

  private:
    void connectBooksTab();
    void fillAccountList(bool reportBadVoucherCodes);
    void showBooksHint();
    void setEntries(const QStringList& entries);
    QPointer<QWidget> form9060_;
    QPointer<QWidget> form9070_;
    QPointer<QWidget> form9400_;
    // ==== end of books tab ====
};

}  // namespace lanhe
