// The books tab of the main panel: the account list with its used/all toggle, stretch and search box, the
// ledger type toggle and the openers of the ledger dialogs. The handlers set the session's ledger options
// and the captions that show them; the ledger builder later reads the options.

#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <algorithm>
#include <functional>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_label.h"
#include "ledgers/ledger_options.h"
#include "ledgers/windows/account_list.h"
#include "ledgers/windows/aux_ledger_option_form9400.h"
#include "ledgers/windows/books_tab_captions.h"
#include "ledgers/windows/books_tab_sheets.h"
#include "ledgers/windows/ledger_format_form9070.h"
#include "ledgers/windows/ledger_years_form9060.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

using workbook::AuxLedgerMode;
using workbook::InfoSetting;
using workbook::LedgerFormat;

// Books-tab geometry in twips: the panel, the list, the progress captions and the links under the list.
constexpr int BooksPanelHeight = 4850;
constexpr int ListHeight = 2760;
constexpr int ProgressCaptionTop = 4080;
constexpr int ListLinksTop = 3820;
constexpr int ListLinksTopAfterShrink = 3880;
// The stretched panel stands this far from the screen's top and leaves this much of the screen below it.
constexpr int StretchedPanelTop = 300;
constexpr int StretchLeavesFree = 2000;
// Taken off the links' top in the stretched layout only, so the links move 80 twips less than the
// list grows.
constexpr int ListLinksLag = 80;

// Hands a click on a frame box to the search box inside it.
class FrameClick : public QObject {
  public:
    // The parent owns the filter: installed with the frame box as parent, it is destroyed together
    // with that box and needs no delete.
    FrameClick(QObject* parent, std::function<void()> onClick)
        : QObject(parent), onClick_(std::move(onClick)) {}

  protected:
    // Acts on the release, not the press, and returns true so that the box itself never handles
    // the release. Every other event passes through untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        onClick_();
        return true;
    }

  private:
    std::function<void()> onClick_;
};

void setHeightTwips(QWidget* control, int height) {
    control->resize(control->width(), ui::twips(height));
}

void setTopTwips(QWidget* control, int top) {
    control->move(control->x(), ui::twips(top));
}

}  // namespace

// Wires the books tab's controls to their handlers. Qt emits textChanged for changes made by code
// as well as by typing, so setting the text of Text8 from elsewhere also rebuilds the list.
void Form9000::connectBooksTab() {
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Label49, &PanelLabel::clicked, this, &Form9000::Label49_Click);
    connect(Label50, &PanelLabel::clicked, this, &Form9000::Label50_Click);
    connect(Label52, &PanelLabel::clicked, this, &Form9000::Label52_Click);
    connect(Label59, &PanelLabel::clicked, this, &Form9000::Label59_Click);
    connect(Label64, &PanelLabel::clicked, this, &Form9000::Label64_Click);
    connect(Label39, &PanelLabel::clicked, this, &Form9000::Label39_Click);
    connect(Text8, &QLineEdit::textChanged, this, [this] { Text8_Change(); });
    // returnPressed comes for both the Return and the Enter key; the handler is given Key_Return
    // for either, since it treats the two alike.
    connect(Text8, &QLineEdit::returnPressed, this, [this] { Text8_KeyDown(Qt::Key_Return); });
    // The frame takes neither text nor focus of its own, which leaves the mouse as its only input;
    // the filter below turns that into focus for Text8.
    Text7->setReadOnly(true);
    Text7->setFocusPolicy(Qt::NoFocus);
    Text7->installEventFilter(new FrameClick(Text7, [this] { Text7_Click(); }));
}

QLabel& Form9000::yearRangeLabel() {
    return *Label49;
}

QLabel& Form9000::ledgerFormatLabel() {
    return *Label50;
}

QLabel& Form9000::ledgerTypeLabel() {
    return *Label52;
}

QLabel& Form9000::auxLedgerModeLabel() {
    return *Label59;
}

// A workbook pointer can outlive the open workbook, so both are tested and a closed one counts as
// none. Each handler asks again instead of keeping the pointer, and null means there is nothing to
// read or write.
spreadsheet::Workbook* Form9000::boundWorkbook() const {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    return workbook != nullptr && workbook->isOpen() ? workbook : nullptr;
}

void Form9000::setEntries(const QStringList& entries) {
    List1->clear();
    List1->addItems(entries);
}

// Opens the tab and loads its options from the workbook into the session. The order matters: bind,
// refresh the voucher extent, read the options, then write the captions from the session. A read
// error ends the loading where it happened; options not yet reached keep their earlier values, and
// the captions show those.
void Form9000::Label7_Click() {
    SwitchPanelTab(PanelTab::Books);
    // Label39_Click may have left the list and captions stretched. They go back to their small
    // layout here, while the panel's own size comes from SwitchPanelTab.
    setHeightTwips(List1, ListHeight);
    for (QWidget* caption : {static_cast<QWidget*>(Label34), static_cast<QWidget*>(Label35)})
        setTopTwips(caption, ProgressCaptionTop);

    LedgerOptions& options = session_.ledgerOptions;
    options.auxMode = AuxLedgerMode::NoAuxLedger;
    Label59->setText(NoAuxLedgerCaption);

    // The tab works on the last binding; only without a workbook does it try to bind once.
    if (boundWorkbook() == nullptr)
        AttachWorkbook(session_);
    if (spreadsheet::Workbook* workbook = boundWorkbook()) {
        // Lines entered since the last binding count for the list and the hint.
        refreshVoucherExtentForReports();
        try {
            // Must be set before fillAccountList, which reads the option from the session rather
            // than taking it as an argument.
            options.usedAccountsOnly =
                workbook::infoFlagFromCell(readLedgerSetting(*workbook, InfoSetting::UsedAccountsOnly));
            Label64->setText(options.usedAccountsOnly ? UsedAccountsOnlyCaption : AllAccountsCaption);
            fillAccountList(true);

            const BindingState& binding = session_.binding;
            // Yields either a year range or a message for the user. On a message the session keeps
            // the range it had, and the format is still loaded below.
            const auto years = ledgers::resolveLedgerYearRange(
                readLedgerSetting(*workbook, InfoSetting::LedgerStartYear),
                readLedgerSetting(*workbook, InfoSetting::LedgerEndYear),
                {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth});
            if (const QString* message = std::get_if<QString>(&years))
                ui::MessageBox(*message);
            else
                options.years = std::get<workbook::LedgerYearRange>(years);

            options.format =
                workbook::ledgerFormatFromCell(readLedgerSetting(*workbook, InfoSetting::LedgerFormat));
            // The side is set for the multi-column format only; with the others it keeps its
            // value. Of the sheets, only the three-column and quantity ones are brought to the
            // front here.
            if (options.format == LedgerFormat::MultiColumn)
                options.side = workbook::MultiColumnSide::DebitDetailOnly;
            if (options.format == LedgerFormat::ThreeColumn)
                bringLedgerSheetToFront(*workbook, workbook::LedgerSheet);
            else if (options.format == LedgerFormat::QuantityAmount)
                bringLedgerSheetToFront(*workbook, workbook::QuantityLedgerSheet);
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(error.message());
        }
    }
    Label49->setText(ledgers::ledgerYearCaption(options.years));
    Label50->setText(ledgerFormatCaption(options.format));
    showBooksHint();
}

// Only ever shows the hint. With voucherLastRow at or above the limit it returns without hiding
// anything, so it relies on the tab switch having hidden the controls first.
void Form9000::showBooksHint() {
    if (session_.binding.voucherLastRow >= BooksHintBelowRow)
        return;
    for (QWidget* line : {static_cast<QWidget*>(Line10), static_cast<QWidget*>(Line11),
                          static_cast<QWidget*>(Line12), static_cast<QWidget*>(Line13)}) {
        line->show();
    }
    Label79->move(ui::twips(7100, 1060));
    Label79->show();
}

// Lets spreadsheet errors through, so callers need their own try block. The parameter decides
// whether bad voucher codes are reported: opening the tab reports them, the used/all toggle does
// not repeat the message.
void Form9000::fillAccountList(bool reportBadVoucherCodes) {
    spreadsheet::Workbook* workbook = boundWorkbook();
    if (workbook == nullptr) {
        List1->clear();
        return;
    }
    // One reading of the chart serves both the marking and the listing, so the marks belong to the
    // very rows being listed.
    const spreadsheet::CellBlock chart = readChartBlock(*workbook);
    const UsedAccounts used = markUsedAccounts(chart, readVoucherCodes(*workbook));
    setEntries(accountEntries(chart, used, session_.ledgerOptions.usedAccountsOnly));
    // The list is made without the odd lines; the user learns where the first one is.
    if (reportBadVoucherCodes && !used.badVoucherRows.empty())
        ui::MessageBox(badVoucherCodeMessage(used.badVoucherRows.front()));
}

void Form9000::listAllChartAccounts() {
    spreadsheet::Workbook* workbook = boundWorkbook();
    if (workbook == nullptr) {
        List1->clear();
        return;
    }
    try {
        // With the filter off no usage marks are needed, so the vouchers are not read. The entries
        // are made before the list is cleared, so after an error the old list stays.
        setEntries(accountEntries(readChartBlock(*workbook), {}, false));
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

void Form9000::listAuxItems() {
    spreadsheet::Workbook* workbook = boundWorkbook();
    if (workbook == nullptr) {
        List1->clear();
        return;
    }
    try {
        setEntries(searchEntries(readAuxItems(*workbook), {}, true));
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

// The session and caption change first, so the toggle also works without a workbook; the list is
// then left empty. A failed write is reported, but the list is still rebuilt with the new choice.
void Form9000::Label64_Click() {
    LedgerOptions& options = session_.ledgerOptions;
    options.usedAccountsOnly = !options.usedAccountsOnly;
    Label64->setText(options.usedAccountsOnly ? UsedAccountsOnlyCaption : AllAccountsCaption);
    List1->clear();
    spreadsheet::Workbook* workbook = boundWorkbook();
    if (workbook == nullptr)
        return;
    // Used accounts only is stored as the number 1, all accounts as empty text. Label7_Click reads
    // this setting back when the tab is opened.
    const spreadsheet::CellValue stored = options.usedAccountsOnly ? spreadsheet::CellValue::number(1)
                                                                   : spreadsheet::CellValue::text(QString());
    if (const std::optional<QString> message =
            writeLedgerSetting(*workbook, InfoSetting::UsedAccountsOnly, stored))
        ui::MessageBox(*message);
    try {
        fillAccountList(false);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

// Toggles by the caption shown. Going to the general ledger also forces the three-column format
// and switches the auxiliary mode off; going back to detail changes the type alone, so the format
// stays three-column until it is chosen again.
void Form9000::Label52_Click() {
    LedgerOptions& options = session_.ledgerOptions;
    if (Label52->text() != DetailLedgerCaption) {
        Label52->setText(DetailLedgerCaption);
        options.type = workbook::LedgerType::Detail;
        return;
    }
    Label52->setText(GeneralLedgerCaption);
    options.type = workbook::LedgerType::General;
    // The general ledger has the three-column form only.
    options.format = LedgerFormat::ThreeColumn;
    Label50->setText(ledgerFormatCaption(options.format));
    options.auxMode = AuxLedgerMode::NoAuxLedger;
    if (spreadsheet::Workbook* workbook = boundWorkbook()) {
        if (const std::optional<QString> message =
                writeLedgerSetting(*workbook, InfoSetting::LedgerFormat, spreadsheet::CellValue::number(1))) {
            ui::MessageBox(*message);
        }
        try {
            bringLedgerSheetToFront(*workbook, workbook::LedgerSheet);
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(error.message());
        }
    }
    // The caption is the remaining sign that the list holds auxiliary items, because auxMode was
    // already reset above. It must therefore be tested before the line below overwrites it.
    if (Label59->text() == CombinedAuxLedgerCaption)
        listAllChartAccounts();
    Label59->setText(NoAuxLedgerCaption);
}

// For a screen 16200 twips high the stretch is 16200 - 4850 - 2000 = 9350. The panel becomes 14200
// high, the list 12110, the captions move to 13430 and the links to 3820 + 9350 - 80 = 13090.
void Form9000::Label39_Click() {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen != nullptr ? ui::toTwips(screen->geometry().height()) : BooksPanelHeight;
    const int stretch = screenHeight - BooksPanelHeight - StretchLeavesFree;
    QWidget* const links[] = {Label39, Label64, Label69};

    // The panel's height is itself the state: exactly the books height means small, anything else
    // counts as stretched and is shrunk. Code that resizes the panel on this tab thus decides what
    // the next click does.
    if (height() == ui::twips(BooksPanelHeight)) {
        // Remembers the place for the shrink below. The field has 16 bits, so the value is clamped
        // first; 40000 would be kept as 32767 instead of wrapping to a negative top.
        t29 = static_cast<std::int16_t>(std::clamp(ui::toTwips(y()), -32768, 32767));
        move(x(), ui::twips(StretchedPanelTop));
        resize(width(), ui::twips(BooksPanelHeight + stretch));
        setHeightTwips(List1, ListHeight + stretch);
        for (QWidget* caption : {static_cast<QWidget*>(Label34), static_cast<QWidget*>(Label35)})
            setTopTwips(caption, ProgressCaptionTop + stretch);
        for (QWidget* link : links)
            setTopTwips(link, ListLinksTop + stretch - ListLinksLag);
        return;
    }
    move(x(), ui::twips(t29));
    resize(width(), ui::twips(BooksPanelHeight));
    setHeightTwips(List1, ListHeight);
    for (QWidget* caption : {static_cast<QWidget*>(Label34), static_cast<QWidget*>(Label35)})
        setTopTwips(caption, ProgressCaptionTop);
    for (QWidget* link : links)
        setTopTwips(link, ListLinksTopAfterShrink);
}

// Runs on each change of the text and reads the sheet again each time. The used-accounts option
// plays no part, so a search covers unused accounts too. The list is cleared first and stays empty
// if reading fails.
void Form9000::Text8_Change() {
    List1->clear();
    spreadsheet::Workbook* workbook = boundWorkbook();
    if (workbook == nullptr)
        return;
    const bool auxItems = session_.ledgerOptions.auxMode == AuxLedgerMode::CombinedAuxLedger;
    try {
        const spreadsheet::CellBlock source = auxItems ? readAuxItems(*workbook) : readChartBlock(*workbook);
        setEntries(searchEntries(source, Text8->text(), auxItems));
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

void Form9000::Text8_KeyDown(int qtKey) {
    if ((qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) || List1->count() == 0)
        return;
    // List1_Click works from the list's selection, so the first match is selected before the call.
    // Selecting a row in code does not emit itemClicked, hence the direct call.
    List1->setCurrentRow(0);
    List1_Click();
}

void Form9000::Text7_Click() {
    Text8->setFocus();
}

namespace {

// Shows the dialog, made afresh, or closes it when it is open: each dialog loads its values as it opens.
template <typename Dialog>
void openOrClose(QPointer<QWidget>& dialog, Form9000& panel) {
    // The QPointer turns null once the dialog is deleted, so a dialog closed by its own window
    // button is not touched again here.
    if (dialog && dialog->isVisible()) {
        dialog->close();
        return;
    }
    auto* opened = new Dialog(panel);
    opened->setAttribute(Qt::WA_DeleteOnClose);
    dialog = opened;
    opened->show();
}

}  // namespace

void Form9000::Label49_Click() {
    openOrClose<Form9060>(form9060_, *this);
}

// Unlike Label49_Click this never closes the dialog: one that still exists is shown and raised as
// it is, and a new one is made only when there is none. Both share form9060_, so Label49_Click can
// close a dialog opened here.
void Form9000::showYearRangeBesideAccountTree() {
    if (!form9060_) {
        auto* opened = new Form9060(*this);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        form9060_ = opened;
    }
    form9060_->show();
    form9060_->raise();
}

void Form9000::Label50_Click() {
    openOrClose<Form9070>(form9070_, *this);
}

void Form9000::Label59_Click() {
    openOrClose<Form9400>(form9400_, *this);
}

}  // namespace lanhe
