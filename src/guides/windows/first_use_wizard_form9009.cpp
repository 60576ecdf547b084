/*
 * Leads a new user through three buttons, of which just the first is enabled at the start. Click
 * handlers enable the later ones, and the third closes the wizard and asks for the new account set
 * window. The flag x134 tells the closing code whether step three was taken; if it was not,
 * closing leads back to the welcome window.
 */
#include "guides/windows/first_use_wizard_form9009.h"

#include <QCloseEvent>

#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"

namespace guides {

Form9009::Form9009(os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9009"), parent), settings_(settings), links_(std::move(links)) {
    setWindowTitle(QStringLiteral("首次使用：新建账套前的准备"));
    setClientTwips(6660, 3645);

    Label1 =
        addLabel(QStringLiteral("Label1"),
                 QStringLiteral("首次使用本软件用户，请先按以下顺序完成账套新建工作："), 720, 360, 5700, 600);
    // The trailing spaces even out the captions, which a button centres by default: 12 characters
    // after the number get 12 spaces, 10 get 16 and 8 get 20. The three texts then start at
    // roughly the same left position.
    Command1 = addButton(QStringLiteral("Command1"),
                         QStringLiteral("1、点击打开软件在线视频演示") + QString(12, QLatin1Char(' ')), 840,
                         1200, 4335, 375);
    Label2 = addLink(QStringLiteral("Label2"), QStringLiteral(" 跳过"), 5280, 1280, 720, 300);
    Command2 = addButton(QStringLiteral("Command2"),
                         QStringLiteral("2、点击下载软件使用教程") + QString(16, QLatin1Char(' ')), 840, 1800,
                         4335, 375);
    Label3 = addLink(QStringLiteral("Label3"), QStringLiteral(" 跳过"), 5280, 1880, 720, 300);
    Command3 = addButton(QStringLiteral("Command3"),
                         QStringLiteral("3、点击开始新建账套") + QString(20, QLatin1Char(' ')), 840, 2400,
                         4335, 375);
    for (LinkLabel* link : {Label2, Label3})
        link->setForeColor(palette().color(QPalette::Highlight));

    connect(Command1, &QPushButton::clicked, this, &Form9009::Command1_Click);
    connect(Label2, &LinkLabel::clicked, this, &Form9009::Label2_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9009::Command2_Click);
    connect(Label3, &LinkLabel::clicked, this, &Form9009::Label3_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9009::Command3_Click);
    // Gives a freshly built wizard its step one state even before open(), which runs Form_Load
    // again.
    Form_Load();
}

void Form9009::Form_Load() {
    Command1->setEnabled(true);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    // The same object can be opened again, so a 1 left from an earlier run would suppress the way
    // back to the welcome window.
    x134 = 0;
    centreOnScreen();
}

void Form9009::Command1_Click() {
    ui::openConfiguredAddress(settings_.demoVideoAddress(), QStringLiteral("软件在线视频演示"));
    Command2->setEnabled(true);
}

void Form9009::Label2_Click() {
    // Command1 stays enabled, so the demonstration can still be opened after skipping it.
    Command2->setEnabled(true);
}

// Downloading the tutorial does not unlock step three: only its skip link does.
void Form9009::Command2_Click() {
    ui::openConfiguredAddress(settings_.tutorialArchiveAddress(), QStringLiteral("软件使用教程下载"));
}

void Form9009::Label3_Click() {
    Command3->setEnabled(true);
}

void Form9009::Command3_Click() {
    // Must be set before close(), which runs closeEvent and Form_QueryUnload before it returns;
    // set later, the welcome window would be asked for as well.
    x134 = 1;
    close();
    follow(links_.showNewAccountSet);
}

void Form9009::Form_QueryUnload() {
    if (x134 == 0)
        follow(links_.showWelcomeWindow);
}

void Form9009::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    QWidget::closeEvent(event);
}

}  // namespace guides
