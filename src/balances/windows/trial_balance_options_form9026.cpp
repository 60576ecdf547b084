/*
 * Keeps no copy of the options: the check boxes are filled from the session on loading, and a
 * click writes straight back to it. toggle() and showOptions() lead through Form_Load, which also
 * takes a hold on the main panel in panelLowered_. The button and the window frame both end in
 * closeEvent, whose Form_Unload drops that hold.
 */
#include "balances/windows/trial_balance_options_form9026.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/units.h"
#include "session/session.h"

namespace balances {
namespace {

constexpr int kClientWidth = 5565;
constexpr int kClientHeight = 3630;
// Where the window opens, from the main panel's top-left corner (twips).
constexpr int kOffsetLeft = 6100;
constexpr int kOffsetTop = 2500;

}  // namespace

Form9026::Form9026(lanhe::Session& session, std::function<QWidget*()> mainPanel, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), mainPanel_(std::move(mainPanel)) {
    setObjectName(QStringLiteral("Form9026"));
    setWindowTitle(QStringLiteral(" 科目余额表设置"));
    setFixedSize(ui::twipsSize(kClientWidth, kClientHeight));

    Check1 = new QCheckBox(QStringLiteral("  科目余额表累计值按跨年累计"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(ui::twipsRect(480, 480, 3975, 255));
    Check2 = new QCheckBox(QStringLiteral("  科目余额表中不显示辅助核算项目明细"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(ui::twipsRect(480, 1080, 3975, 255));
    Label1 = new QLabel(QStringLiteral("本页设置不长期保存，软件重启后即恢复默认值。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(480, 1800, 4575, 255));
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(2280, 2400, 1455, 400));

    // Only the user's clicks write the options; filling the boxes on loading reads them.
    connect(Check1, &QCheckBox::clicked, this, &Form9026::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &Form9026::Check2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form9026::Command1_Click);
}

void Form9026::toggle() {
    if (isVisible())
        close();
    else
        showOptions();
}

void Form9026::showOptions() {
    Form_Load();
    show();
    raise();
    activateWindow();
}

// Runs on each showOptions(), even when the window is already open; emplace then destroys the held
// object before it builds the new one. Without a panel the window stays where it is and no new
// hold is taken.
void Form9026::Form_Load() {
    QWidget* panel = mainPanel_ ? mainPanel_() : nullptr;
    if (panel != nullptr) {
        move(panel->pos() + ui::twips(kOffsetLeft, kOffsetTop));
        panelLowered_.emplace(panel);
    }
    const workbook::TrialBalanceOptions& options = session_.trialBalanceOptions;
    Check1->setChecked(options.cumulativeAcrossYears);
    // The box says "do not show" while the option says "show", so showAuxDetail = true leaves it
    // unticked. Check2_Click inverts the value the same way; the two must change together.
    Check2->setChecked(!options.showAuxDetail);
}

void Form9026::Check1_Click() {
    session_.trialBalanceOptions.cumulativeAcrossYears = Check1->isChecked();
}

void Form9026::Check2_Click() {
    session_.trialBalanceOptions.showAuxDetail = !Check2->isChecked();
}

// There is nothing to save here, because the clicks have already written their options.
void Form9026::Command1_Click() {
    close();
}

void Form9026::Form_Unload() {
    panelLowered_.reset();
}

void Form9026::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace balances
