/*
 * Lets the user pick the first and last ledger year and puts each choice into force at once.
 * Form_Load binds the workbook, fills both lists with the voucher years and marks the range in
 * force. A click writes its year into the session's options, pulls the other year along if the
 * range would turn backwards, and hands over to storeAndShow, which writes the info sheet and the
 * captions. Whether an account-tree window was there at loading decides where the dialog sits,
 * which captions it writes and whether closing has to bring the panel back.
 */
#include "ledgers/windows/ledger_years_form9060.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "ledgers/ledger_options.h"
#include "ledgers/windows/books_tab_panel.h"
#include "ledgers/windows/books_tab_sheets.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/session.h"

namespace lanhe {

namespace {

// Twips, added to the position of the panel's year label to place the dialog near it.
constexpr int YearsPanelOffsetTop = 800;
constexpr int YearsPanelOffsetLeft = -50;
constexpr int BesideAccountTreeTop = 1280;

}  // namespace

Form9060::Form9060(BooksTabPanel& panel) : QWidget(&panel.panelWindow(), Qt::Window), panel_(panel) {
    setObjectName(QStringLiteral("Form9060"));
    setWindowTitle(QStringLiteral("选择明细账  起止年度"));
    setFixedSize(ui::twipsSize(5355, 3315));

    Label1 = new QLabel(QStringLiteral("开始年度："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(600, 285, 1095, 255));
    Label2 = new QLabel(QStringLiteral("结束年度："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(ui::twipsRect(2280, 285, 1095, 255));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(ui::twipsRect(600, 800, 1200, 2130));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(ui::twipsRect(2280, 800, 1200, 2130));
    Command1 = new QPushButton(QStringLiteral("确 定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(3840, 960, 1095, 345));

    // currentRowChanged reports a change of row, so clicking the year already selected stores
    // nothing. The handlers are connected before Form_Load runs, which is why the selections made
    // there have to go through select.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Form_Load();
}

Form9060::~Form9060() = default;

// Finds the window by comparing the titles of all top-level windows, so a title changed elsewhere
// without changing the header's captions would no longer be found. The first match wins; nullptr
// means that none exists.
QWidget* Form9060::accountTreeWindow() const {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && (window->windowTitle() == AccountTreeWindowCaption ||
                               window->windowTitle() == AccountBrowserCaption))
            return window;
    }
    return nullptr;
}

void Form9060::Form_Load() {
    Session& session = panel_.session();
    // The lists offer the years that have vouchers now, not at the last binding.
    AttachWorkbook(session);
    // Settled once for the dialog's lifetime, so that closing undoes what opening did even if the
    // tree window has come or gone meanwhile. Code that needs the window itself searches for it
    // again instead of keeping a pointer.
    dk9100 = accountTreeWindow() != nullptr;

    const BindingState& binding = session.binding;
    // The test for a year above 0 keeps the lists empty when the binding has no first year.
    for (int year = binding.firstVoucherYear; year <= binding.lastVoucherYear && year > 0; ++year) {
        List1->addItem(QString::number(year));
        List2->addItem(QString::number(year));
    }

    // The years in force; before any ledger setting this run, those the info sheet keeps.
    workbook::LedgerYearRange years = session.ledgerOptions.years;
    // Both years at 0 stand for a range not set yet. If the stored settings do not resolve to a
    // range either, the zeros stay and neither list gets a selection.
    if (years.startYear == 0 && years.endYear == 0) {
        if (spreadsheet::Workbook* workbook = panel_.boundWorkbook()) {
            const auto stored = ledgers::resolveLedgerYearRange(
                readLedgerSetting(*workbook, workbook::InfoSetting::LedgerStartYear),
                readLedgerSetting(*workbook, workbook::InfoSetting::LedgerEndYear),
                {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth});
            if (const auto* range = std::get_if<workbook::LedgerYearRange>(&stored))
                years = *range;
        }
    }
    select(List1, years.startYear);
    select(List2, years.endYear);

    if (QWidget* tree = accountTreeWindow()) {
        const QWidget* treeLabel = tree->findChild<QWidget*>(QStringLiteral("Label49"));
        move(treeLabel != nullptr ? treeLabel->x() : 0, ui::twips(BesideAccountTreeTop));
        return;
    }
    const QWidget* label = &panel_.yearRangeLabel();
    move(panel_.panelWindow().x() + label->x() + ui::twips(YearsPanelOffsetLeft),
         panel_.panelWindow().y() + label->y() + ui::twips(YearsPanelOffsetTop));
    // Held while the dialog is open beside the panel, and released by Form_Unload. The tree-window
    // branch above returns before this, so there is nothing to release in that case.
    panelBelow_.emplace(&panel_.panelWindow());
}

void Form9060::select(QListWidget* list, int year) {
    // Without the blocker, marking a year would run the click handlers: opening would write to the
    // workbook, and moving the other list's mark would store the range a second time. A year that
    // is not in the list clears the selection.
    const QSignalBlocker quiet(list);
    const QList<QListWidgetItem*> found = list->findItems(QString::number(year), Qt::MatchExactly);
    list->setCurrentItem(found.isEmpty() ? nullptr : found.front());
}

// Both years are kept whichever was chosen: the range the dialog shows is the range the info sheet keeps.
void Form9060::storeAndShow() {
    const workbook::LedgerYearRange& years = panel_.session().ledgerOptions.years;
    if (spreadsheet::Workbook* workbook = panel_.boundWorkbook()) {
        for (const auto& [setting, year] :
             {std::pair{workbook::InfoSetting::LedgerStartYear, years.startYear},
              std::pair{workbook::InfoSetting::LedgerEndYear, years.endYear}}) {
            // The first failed write ends the loop, so one failure gives one message; if the start
            // year fails, the end year is not tried. The session's options and the captions take
            // the new range all the same.
            if (const std::optional<QString> message =
                    writeLedgerSetting(*workbook, setting, spreadsheet::CellValue::number(year))) {
                ui::MessageBox(*message);
                break;
            }
        }
    }

    const QString caption = ledgers::ledgerYearCaption(years);
    panel_.yearRangeLabel().setText(caption);
    if (!dk9100)
        return;
    // The tree window may have been closed since the dialog opened, so it is looked up anew and
    // its absence is accepted.
    if (QWidget* tree = accountTreeWindow()) {
        if (auto* treeLabel = tree->findChild<QLabel*>(QStringLiteral("Label49")))
            treeLabel->setText(caption);
    }
}

void Form9060::List1_Click() {
    const QListWidgetItem* item = List1->currentItem();
    if (item == nullptr)
        return;
    workbook::LedgerYearRange& years = panel_.session().ledgerOptions.years;
    years.startYear = item->text().toInt();
    // Keeps start <= end: with 2021 to 2022 in force, choosing 2023 as the start gives 2023 to
    // 2023. The other list is moved quietly, and the single storeAndShow below saves both years.
    if (years.endYear < years.startYear) {
        years.endYear = years.startYear;
        select(List2, years.endYear);
    }
    storeAndShow();
}

void Form9060::List2_Click() {
    const QListWidgetItem* item = List2->currentItem();
    if (item == nullptr)
        return;
    workbook::LedgerYearRange& years = panel_.session().ledgerOptions.years;
    years.endYear = item->text().toInt();
    // The mirror case: with 2022 to 2023 in force, choosing 2021 as the end moves the start back
    // to 2021.
    if (years.endYear < years.startYear) {
        years.startYear = years.endYear;
        select(List1, years.startYear);
    }
    storeAndShow();
}

void Form9060::Command1_Click() {
    close();
}

void Form9060::Form_Unload() {
    // Beside an account-tree window the panel was not suspended, so it is neither released nor
    // shown here.
    if (dk9100)
        return;
    panelBelow_.reset();
    panel_.panelWindow().show();
}

void Form9060::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

}  // namespace lanhe
