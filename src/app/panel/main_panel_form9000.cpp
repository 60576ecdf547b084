#include "app/panel/main_panel_form9000.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <cassert>

#include "app/panel/panel_colours.h"
#include "app/panel/panel_label.h"
#include "platform/ui/units.h"
#include "session/session.h"

namespace lanhe {

namespace colours = panel_colours;

namespace {

constexpr int PanelWidth = 9600;
constexpr int PanelHeight = 4850;
constexpr int PanelHeightAtStart = 4800;

}  // namespace

Form9000::Form9000(Session& session, const os::ProgramSettings& settings, PanelActions& actions,
                   QWidget* parent)
    : QWidget(parent), session_(session), settings_(settings), actions_(actions) {
    setObjectName(QStringLiteral("Form9000"));
    setWindowTitle(QStringLiteral("澜禾财务软件Excel版/2020.12"));
    setMouseTracking(true);
    createControls();
    connectClicks();
    connectHover();
    connectBooksTab();
    layOutVouchersTabAtLoad();
    resize(ui::twipsSize(PanelWidth, PanelHeightAtStart));
}

Form9000::~Form9000() = default;

QWidget* Form9000::control(const QString& name) const {
    QWidget* found = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    assert(found != nullptr && "every control the tab tables name exists on the panel");
    return found;
}

PanelLabel* Form9000::panelLabel(const QString& name) const {
    auto* label = qobject_cast<PanelLabel*>(control(name));
    assert(label != nullptr);
    return label;
}

ReportPeriod& Form9000::period() {
    return session_.reportPeriod;
}

void Form9000::applyPlacement(const Placement& placement) {
    QWidget* widget = control(placement.control);
    widget->move(ui::twips(placement.left, placement.top));
    switch (placement.visibility) {
        case Placement::Visibility::Show:
            widget->show();
            break;
        case Placement::Visibility::Hide:
            widget->hide();
            break;
        case Placement::Visibility::Keep:
            break;
    }
}

void Form9000::SwitchPanelTab(PanelTab tab) {
    resize(ui::twipsSize(PanelWidth, PanelHeight));

    // The active tab's label is always marked, also when code opens the tab without the pointer on it.
    for (const TabLabelLayout& labelLayout : tabLabels()) {
        PanelLabel* label = panelLabel(labelLayout.name);
        if (labelLayout.tab == tab) {
            label->setBackColor(colours::SelectedColour);
            label->setOpaque(true);
        } else {
            label->setOpaque(false);
        }
    }

    for (PanelTab other : AllPanelTabs) {
        if (other == tab)
            continue;
        for (const QString& name : tabGroup(other))
            control(name)->hide();
    }
    for (const QString& name : progressCaptions())
        control(name)->hide();

    for (const Placement& placement : tabPlacements(tab))
        applyPlacement(placement);
}

void Form9000::layOutVouchersTabAtLoad() {
    for (const Placement& placement : tabPlacements(PanelTab::Vouchers)) {
        if (placement.control == QLatin1String("Label67") || placement.control == QLatin1String("Image6")) {
            control(placement.control)->move(ui::twips(placement.left, placement.top));
            continue;
        }
        applyPlacement(placement);
    }
}

void Form9000::connectClicks() {
    const auto onClick = [this](PanelLabel* label, void (Form9000::*handler)()) {
        connect(label, &PanelLabel::clicked, this, handler);
    };
    onClick(Label2, &Form9000::Label2_Click);
    onClick(Label7, &Form9000::Label7_Click);
    onClick(Label6, &Form9000::Label6_Click);
    onClick(Label8, &Form9000::Label8_Click);
    onClick(Label54, &Form9000::Label54_Click);
    onClick(Label3, &Form9000::Label3_Click);

    onClick(Label14, &Form9000::Label14_Click);
    onClick(Label15, &Form9000::Label15_Click);
    onClick(Label16, &Form9000::Label16_Click);
    onClick(Label17, &Form9000::Label17_Click);
    onClick(Label18, &Form9000::Label18_Click);
    onClick(Label19, &Form9000::Label19_Click);
    onClick(Label20, &Form9000::Label20_Click);
    onClick(Label21, &Form9000::Label21_Click);
    onClick(Label22, &Form9000::Label22_Click);
    onClick(Label23, &Form9000::Label23_Click);
    onClick(Label24, &Form9000::Label24_Click);
    onClick(Label25, &Form9000::Label25_Click);
    onClick(Label44, &Form9000::Label44_Click);
    onClick(Label45, &Form9000::Label45_Click);
    onClick(Label46, &Form9000::Label46_Click);
    onClick(Label47, &Form9000::Label47_Click);
    onClick(Label26, &Form9000::Label26_Click);
    onClick(Label27, &Form9000::Label27_Click);
    onClick(Label28, &Form9000::Label28_Click);
    onClick(Label48, &Form9000::Label48_Click);
    onClick(Label65, &Form9000::Label65_Click);
    onClick(Label66, &Form9000::Label66_Click);

    onClick(Image3, &Form9000::Image3_Click);
    onClick(Label4, &Form9000::Label4_Click);
    onClick(Label9, &Form9000::Label9_Click);
    onClick(Label10, &Form9000::Label10_Click);
    onClick(Label11, &Form9000::Label11_Click);

    onClick(Label5, &Form9000::Label5_Click);
    onClick(Label41, &Form9000::Label41_Click);
    onClick(Label42, &Form9000::Label42_Click);
    onClick(Label53, &Form9000::Label53_Click);
    onClick(Label58, &Form9000::Label58_Click);
    onClick(Label71, &Form9000::Label71_Click);
    onClick(Label77, &Form9000::Label77_Click);
    onClick(Label80, &Form9000::Label80_Click);
    onClick(Label81, &Form9000::Label81_Click);
    onClick(Label82, &Form9000::Label82_Click);
    onClick(Label60, &Form9000::Label60_Click);
    onClick(Label62, &Form9000::Label62_Click);
    onClick(Label63, &Form9000::Label63_Click);
    onClick(Label67, &Form9000::Label67_Click);
    onClick(Label78, &Form9000::Label78_Click);
    onClick(Image6, &Form9000::Image6_Click);

    onClick(Label55, &Form9000::Label55_Click);
    onClick(Label56, &Form9000::Label56_Click);
    onClick(Label57, &Form9000::Label57_Click);

    onClick(Label40, &Form9000::Label40_Click);
    onClick(Label43, &Form9000::Label43_Click);
    onClick(Image1, &Form9000::Image1_Click);
    onClick(Image2, &Form9000::Image2_Click);
    onClick(Label1, &Form9000::Label1_Click);
    onClick(Label70, &Form9000::Label70_Click);
    onClick(Label74, &Form9000::Label74_Click);
    onClick(Label75, &Form9000::Label75_Click);

    const auto onPress = [this](QPushButton* button, void (Form9000::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    onPress(Command1, &Form9000::Command1_Click);
    onPress(Command2, &Form9000::Command2_Click);
    onPress(Command3, &Form9000::Command3_Click);
    onPress(Command4, &Form9000::Command4_Click);
    onPress(Command5, &Form9000::Command5_Click);
    onPress(Command6, &Form9000::Command6_Click);
    onPress(Command7, &Form9000::Command7_Click);
    onPress(Command8, &Form9000::Command8_Click);
    onPress(Command9, &Form9000::Command9_Click);
    onPress(Command10, &Form9000::Command10_Click);
    onPress(Command12, &Form9000::Command12_Click);
    onPress(Command13, &Form9000::Command13_Click);
    onPress(Command14, &Form9000::Command14_Click);
    onPress(Command15, &Form9000::Command15_Click);
    onPress(Command16, &Form9000::Command16_Click);
    onPress(Command17, &Form9000::Command17_Click);
    onPress(Command19, &Form9000::Command19_Click);
    onPress(Command22, &Form9000::Command22_Click);

    connect(WebBrowser2, &QLabel::linkActivated, this, [this](const QString&) { Label67_Click(); });

    // The export of all ledgers (panel_ledger_export.cpp).
    onClick(Label69, &Form9000::Label69_Click);
}

bool Form9000::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text9 && event->type() == QEvent::MouseButtonRelease) {
        Text9_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form9000::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    event->accept();
}

void Form9000::closeEvent(QCloseEvent* event) {
    emit formUnload();
    QWidget::closeEvent(event);
}

// The panel cannot be maximised: it goes back to its normal size at once.
void Form9000::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    QWidget::changeEvent(event);
}

void Form9000::openWindowHidingPanel(PanelAction action) {
    launch(action, LaunchOrder::OpenThenHide);
}

void Form9000::Text9_Click() {
    Text6->setFocus();
}

}  // namespace lanhe
