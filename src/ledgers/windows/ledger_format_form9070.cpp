/*
 * Lets the user choose the detail ledger's format and, for the multi-column format, which side
 * gets the columns. Each choice takes effect at once: the handlers update the session, and a
 * format choice also updates the panel's caption and the bound workbook. Command1 therefore only
 * closes the window, and closing it another way undoes nothing. Form_Load shows the options in
 * force through selectQuietly, so that opening the window applies nothing.
 */
#include "ledgers/windows/ledger_format_form9070.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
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

constexpr int FormatPanelOffsetTop = 800;
constexpr int FormatPanelOffsetLeft = -50;

QRadioButton* makeFormatOption(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setGeometry(geometry);
    return option;
}

// Showing the ledger sheet only helps the user find it; a workbook that refuses leaves the choice made.
void showSheetInFront(spreadsheet::Workbook* workbook, QStringView sheetName) {
    if (workbook == nullptr)
        return;
    try {
        bringLedgerSheetToFront(*workbook, sheetName);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The error ends here, so Option2_Click still goes on to leaveAuxLedgers.
        ui::MessageBox(error.message());
    }
}

}  // namespace

Form9070::Form9070(BooksTabPanel& panel) : QWidget(&panel.panelWindow(), Qt::Window), panel_(panel) {
    setObjectName(QStringLiteral("Form9070"));
    setWindowTitle(QStringLiteral("明细账格式选择"));
    setFixedSize(ui::twipsSize(5895, 4380));

    Option1 = makeFormatOption(this, "Option1", QStringLiteral(" 三  栏  式  明细账"),
                               ui::twipsRect(525, 360, 2775, 200));
    Option2 = makeFormatOption(this, "Option2", QStringLiteral(" 数量金额式  明细账"),
                               ui::twipsRect(525, 780, 2775, 200));
    Option3 = makeFormatOption(this, "Option3", QStringLiteral(" 外币金额式  明细账"),
                               ui::twipsRect(525, 1200, 2775, 200));
    Option4 = makeFormatOption(this, "Option4", QStringLiteral(" 多  栏  式  明细账"),
                               ui::twipsRect(525, 1620, 2775, 200));
    Frame1 = new QGroupBox(QStringLiteral("多栏式明细账 多栏位置列示选项："), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::twipsRect(720, 2160, 4680, 1870));
    Option5 = makeFormatOption(Frame1, "Option5", QStringLiteral("只列示 借方 发生额及对应合计累计"),
                               ui::twipsRect(400, 480, 3855, 300));
    Option6 = makeFormatOption(Frame1, "Option6", QStringLiteral("只列示 贷方 发生额及对应合计累计"),
                               ui::twipsRect(400, 900, 3855, 300));
    Option7 = makeFormatOption(Frame1, "Option7", QStringLiteral("借方贷方都列示，借方按正数，贷方按负数。"),
                               ui::twipsRect(400, 1320, 3975, 300));
    Command1 = new QPushButton(QStringLiteral("确  定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(3840, 480, 1575, 400));

    // One format and one side at a time: the four formats sit on the window, the sides in the frame.
    auto* formats = new QButtonGroup(this);
    // Option5 to Option7 are children of Frame1 and exclude each other as radio buttons with the
    // same parent, so picking a side does not clear the format.
    for (QRadioButton* option : {Option1, Option2, Option3, Option4})
        formats->addButton(option);

    // Connects an option to its handler for the switch to on only. Clicking an option that is
    // already checked emits no toggled signal, so its handler does not run again.
    const auto onChoice = [this](QRadioButton* option, void (Form9070::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onChoice(Option1, &Form9070::Option1_Click);
    onChoice(Option2, &Form9070::Option2_Click);
    onChoice(Option3, &Form9070::Option3_Click);
    onChoice(Option4, &Form9070::Option4_Click);
    onChoice(Option5, &Form9070::Option5_Click);
    onChoice(Option6, &Form9070::Option6_Click);
    onChoice(Option7, &Form9070::Option7_Click);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Comes last because it needs all the options to exist and sets their state.
    Form_Load();
}

Form9070::~Form9070() = default;

// Checks an option without running its handler. The block covers this button alone; the one it
// replaces still emits toggled(false), which the connections ignore.
void Form9070::selectQuietly(QRadioButton* option) {
    const QSignalBlocker quiet(option);
    option->setChecked(true);
}

void Form9070::Form_Load() {
    const workbook::LedgerOptions& options = panel_.session().ledgerOptions;
    // With multi-column and the credit side in force, Option4 is checked here and Option6 below.
    // Were the signals not blocked, Option4_Click would run, reset the side to debit and write the
    // format to the workbook just because the window opened.
    switch (options.format) {
        case workbook::LedgerFormat::QuantityAmount:
            selectQuietly(Option2);
            break;
        case workbook::LedgerFormat::ForeignCurrency:
            selectQuietly(Option3);
            break;
        case workbook::LedgerFormat::MultiColumn:
            selectQuietly(Option4);
            break;
        case workbook::LedgerFormat::ThreeColumn:
            selectQuietly(Option1);
            break;
    }
    switch (options.side) {
        case workbook::MultiColumnSide::CreditDetailOnly:
            selectQuietly(Option6);
            break;
        case workbook::MultiColumnSide::BothSidesCreditNegative:
            selectQuietly(Option7);
            break;
        case workbook::MultiColumnSide::DebitDetailOnly:
            selectQuietly(Option5);
            break;
    }

    const QWidget* label = &panel_.ledgerFormatLabel();
    // Opens beside the format label, 50 twips to the left of its position and 800 below it.
    move(panel_.panelWindow().x() + label->x() + ui::twips(FormatPanelOffsetLeft),
         panel_.panelWindow().y() + label->y() + ui::twips(FormatPanelOffsetTop));
    // Held while the window is open; closeEvent releases it before showing the panel again.
    panelBelow_.emplace(&panel_.panelWindow());
}

// The session and caption change first, so the choice holds for this run even when no workbook is
// bound or the write fails; a failed write only brings up a message.
void Form9070::storeFormat(workbook::LedgerFormat format) {
    panel_.session().ledgerOptions.format = format;
    panel_.ledgerFormatLabel().setText(ledgerFormatCaption(format));
    spreadsheet::Workbook* workbook = panel_.boundWorkbook();
    if (workbook == nullptr)
        return;
    if (const std::optional<QString> message =
            writeLedgerSetting(*workbook, workbook::InfoSetting::LedgerFormat,
                               spreadsheet::CellValue::number(static_cast<int>(format)))) {
        ui::MessageBox(*message);
    }
}

void Form9070::leaveAuxLedgers() {
    panel_.session().ledgerOptions.auxMode = workbook::AuxLedgerMode::NoAuxLedger;
    // The caption is compared before it is overwritten, because it tells whether the list holds
    // items and has to be filled with accounts again.
    if (panel_.auxLedgerModeLabel().text() == CombinedAuxLedgerCaption)
        panel_.listAllChartAccounts();
    panel_.auxLedgerModeLabel().setText(NoAuxLedgerCaption);
}

// The only format choice that leaves the auxiliary mode alone: the combined ledger uses the
// three-column form, so the two can stay together.
void Form9070::Option1_Click() {
    storeFormat(workbook::LedgerFormat::ThreeColumn);
    showSheetInFront(panel_.boundWorkbook(), workbook::LedgerSheet);
}

// The quantity format also switches the ledger type to detail, in both caption and session, and
// shows its own sheet instead of the general ledger sheet used for three-column.
void Form9070::Option2_Click() {
    storeFormat(workbook::LedgerFormat::QuantityAmount);
    panel_.ledgerTypeLabel().setText(DetailLedgerCaption);
    panel_.session().ledgerOptions.type = workbook::LedgerType::Detail;
    showSheetInFront(panel_.boundWorkbook(), workbook::QuantityLedgerSheet);
    leaveAuxLedgers();
}

// Leaves the ledger type and the sheet in front unchanged, as does Option4_Click.
void Form9070::Option3_Click() {
    storeFormat(workbook::LedgerFormat::ForeignCurrency);
    leaveAuxLedgers();
}

void Form9070::Option4_Click() {
    storeFormat(workbook::LedgerFormat::MultiColumn);
    // Picking multi-column always starts from the debit side. Option5 is checked quietly, so its
    // handler does not run and the side is set directly on the next line. If credit was in force
    // before, it has to be picked again.
    selectQuietly(Option5);
    panel_.session().ledgerOptions.side = workbook::MultiColumnSide::DebitDetailOnly;
    leaveAuxLedgers();
}

// The three side handlers change only the session; nothing is written to the workbook, and the
// format stays as it is.
void Form9070::Option5_Click() {
    panel_.session().ledgerOptions.side = workbook::MultiColumnSide::DebitDetailOnly;
}

void Form9070::Option6_Click() {
    panel_.session().ledgerOptions.side = workbook::MultiColumnSide::CreditDetailOnly;
}

void Form9070::Option7_Click() {
    panel_.session().ledgerOptions.side = workbook::MultiColumnSide::BothSidesCreditNegative;
}

void Form9070::Command1_Click() {
    close();
}

// Nothing is rolled back here, unlike in Form9400, since each choice was applied when it was made.
void Form9070::closeEvent(QCloseEvent* event) {
    panelBelow_.reset();
    panel_.panelWindow().show();
    QWidget::closeEvent(event);
}

}  // namespace lanhe
