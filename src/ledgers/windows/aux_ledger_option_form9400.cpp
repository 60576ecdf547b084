/*
 * Lets the user switch between no auxiliary ledger, the per-account one and the combined one, then
 * brings the panel in line. The option handlers write the mode to the session as soon as a button
 * is switched on; Command1_Click adjusts the list, captions and workbook sheets to it, and
 * closeEvent restores the mode if the window closes unconfirmed. The text of the panel's auxiliary
 * mode label is the record of what the list holds, so it is read before it is rewritten.
 */
#include "ledgers/windows/aux_ledger_option_form9400.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ledgers/windows/books_tab_captions.h"
#include "ledgers/windows/books_tab_panel.h"
#include "ledgers/windows/books_tab_sheets.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/session.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

constexpr int PanelOffsetTop = 800;
constexpr int PanelOffsetLeft = -50;

using workbook::AuxLedgerMode;

// The options share their left edge and size and differ only in top, given in twips: 400, 900 and
// 1400 put them 500 twips apart.
QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                         int top) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setToolTip(tip);
    option->setGeometry(ui::twipsRect(400, top, 4200, 300));
    return option;
}

// The mode the panel's caption shows, which the list and the other captions agree with.
AuxLedgerMode modeOfCaption(const QString& caption) {
    if (caption == CombinedAuxLedgerCaption)
        return AuxLedgerMode::CombinedAuxLedger;
    if (caption == PerAccountAuxLedgerCaption)
        return AuxLedgerMode::PerAccountAuxLedger;
    return AuxLedgerMode::NoAuxLedger;
}

}  // namespace

// The panel window is the Qt parent and deletes this window along with itself; Qt::Window still
// makes it a separate top-level window.
Form9400::Form9400(BooksTabPanel& panel) : QWidget(&panel.panelWindow(), Qt::Window), panel_(panel) {
    setObjectName(QStringLiteral("Form9400"));
    setWindowTitle(QStringLiteral("辅助核算明细账 选项："));
    setFixedSize(ui::twipsSize(5370, 2115));
    Option1 = makeOption(this, "Option1", QStringLiteral("  不显示辅助核算 "),
                         QStringLiteral("（选择此项后，查看明细账时不提示辅助核算有关明细选择。）"), 400);
    Option2 =
        makeOption(this, "Option2", QStringLiteral("  单科目下辅助核算明细账"),
                   QStringLiteral(" （选择此项后，选择明细账科目后会有相应辅助核算科目选择界面。）"), 900);
    Option3 = makeOption(
        this, "Option3", QStringLiteral("  综合辅助核算明细账"),
        QStringLiteral(
            "不需要选择科目，直接选择辅助核算明细项目，包含所有科目下的对应辅助核算项目的明细账。"),
        1400);
    Command1 = new QPushButton(QStringLiteral("确  定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(3720, 480, 1095, 380));

    // toggled also fires for the button that is being switched off, so the handlers run only for
    // the one switched on.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Form_Load();
}

Form9400::~Form9400() = default;

void Form9400::Form_Load() {
    // Each mode needs its own case below, because current starts as null and is dereferenced after
    // the switch.
    QRadioButton* current = nullptr;
    switch (panel_.session().ledgerOptions.auxMode) {
        case AuxLedgerMode::NoAuxLedger:
            current = Option1;
            break;
        case AuxLedgerMode::PerAccountAuxLedger:
            current = Option2;
            break;
        case AuxLedgerMode::CombinedAuxLedger:
            current = Option3;
            break;
    }
    // The handlers are already connected, so the signal is blocked to keep showing the current
    // mode from counting as a choice.
    const QSignalBlocker quiet(current);
    current->setChecked(true);

    const QWidget* label = &panel_.auxLedgerModeLabel();
    // Opens next to the mode label: 50 twips to the left of its position and 800 below it,
    // converted to pixels.
    move(panel_.panelWindow().x() + label->x() + ui::twips(PanelOffsetLeft),
         panel_.panelWindow().y() + label->y() + ui::twips(PanelOffsetTop));
    // Held from here until closeEvent releases it.
    panelBelow_.emplace(&panel_.panelWindow());
}

void Form9400::Option1_Click() {
    panel_.session().ledgerOptions.auxMode = AuxLedgerMode::NoAuxLedger;
}

void Form9400::Option2_Click() {
    panel_.session().ledgerOptions.auxMode = AuxLedgerMode::PerAccountAuxLedger;
}

void Form9400::Option3_Click() {
    panel_.session().ledgerOptions.auxMode = AuxLedgerMode::CombinedAuxLedger;
}

void Form9400::Command1_Click() {
    workbook::LedgerOptions& options = panel_.session().ledgerOptions;
    // Taken before the label gets its new text below, since the old caption tells whether the list
    // has to be refilled. If the list already suits the mode, it is left alone.
    const bool listHoldsItems = panel_.auxLedgerModeLabel().text() == CombinedAuxLedgerCaption;
    if (options.auxMode == AuxLedgerMode::CombinedAuxLedger) {
        if (!listHoldsItems)
            panel_.listAuxItems();
    } else if (listHoldsItems) {
        // The toggle flips the flag back, so the list returns under the used/all choice in force.
        options.usedAccountsOnly = !options.usedAccountsOnly;
        // For example, usedAccountsOnly true was just made false, and the toggle makes it true
        // again while it rebuilds the list.
        panel_.Label64_Click();
    }
    panel_.auxLedgerModeLabel().setText(auxLedgerCaption(options.auxMode));

    // Without an auxiliary ledger the format, type and sheets stay as they are.
    if (options.auxMode != AuxLedgerMode::NoAuxLedger) {
        spreadsheet::Workbook* workbook = panel_.boundWorkbook();
        if (options.auxMode == AuxLedgerMode::CombinedAuxLedger) {
            // The combined ledger has the three-column form only.
            options.format = workbook::LedgerFormat::ThreeColumn;
            panel_.ledgerFormatLabel().setText(ledgerFormatCaption(options.format));
            if (workbook != nullptr) {
                // Form9070::storeFormat writes the same setting from the integer value of the
                // enum, so a change to the stored number concerns both places.
                if (const std::optional<QString> message = writeLedgerSetting(
                        *workbook, workbook::InfoSetting::LedgerFormat, spreadsheet::CellValue::number(1))) {
                    ui::MessageBox(*message);
                }
            }
        }
        if (workbook != nullptr) {
            try {
                // The ledger sheet comes to the front first, so the sheet being hidden is not the
                // one in front. An error is shown to the user, and the confirm still completes.
                bringLedgerSheetToFront(*workbook, workbook::LedgerSheet);
                hideLedgerSheet(*workbook, workbook::QuantityLedgerSheet);
            } catch (const spreadsheet::SpreadsheetError& error) {
                ui::MessageBox(error.message());
            }
        }
        panel_.ledgerTypeLabel().setText(DetailLedgerCaption);
        options.type = workbook::LedgerType::Detail;
    }
    // close() runs closeEvent before it returns, so the flag is set first.
    confirmed_ = true;
    close();
}

// If the panel shows the per-account caption and the user picks Option3 but closes the window, the
// session already holds the combined mode; modeOfCaption turns it back to per-account.
void Form9400::closeEvent(QCloseEvent* event) {
    // Closed without confirming: the mode goes back to what the panel shows, so a combined-ledger mode never
    // meets a list of accounts (or the reverse).
    if (!confirmed_)
        panel_.session().ledgerOptions.auxMode = modeOfCaption(panel_.auxLedgerModeLabel().text());
    panelBelow_.reset();
    panel_.panelWindow().show();
    QWidget::closeEvent(event);
}

}  // namespace lanhe
