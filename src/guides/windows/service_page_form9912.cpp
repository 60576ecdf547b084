#include "guides/windows/service_page_form9912.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"

namespace guides {
namespace {

constexpr std::int64_t kServicePageRed = 0x0000FF;  // RGB(255,0,0)
constexpr int kServicePageWidth = 13455;

QLabel* tabLabel(QWidget* tab, QVBoxLayout* column, const char* name, const QString& text) {
    auto* label = new QLabel(text, tab);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    column->addWidget(label);
    return label;
}

QPushButton* tabButton(QWidget* tab, QHBoxLayout* row, const char* name, const QString& text) {
    auto* button = new QPushButton(text, tab);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(ui::twipsSize(3000, 420));
    row->addWidget(button);
    return button;
}

QHBoxLayout* buttonRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(ui::twips(960), 0, 0, 0);
    column->addLayout(row);
    return row;
}

}  // namespace

Form9912::Form9912(os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9912"), parent), settings_(settings), links_(std::move(links)) {
    setWindowTitle(QStringLiteral("  软件售后服务及问题处理流程："));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(SSTab1);

    auto* free = new QWidget;
    auto* freeColumn = new QVBoxLayout(free);
    Label21 = tabLabel(
        free, freeColumn, "Label21",
        QStringLiteral("以下步骤，是用户遇到使用问题后联系售后前必须要做的，这将有助于用户更快的解决问题。"));
    // Security software stays on: the user allows the program in it rather than removing it.
    Label22 = tabLabel(
        free, freeColumn, "Label22",
        QStringLiteral("一、如电脑上的安全软件拦截了本软件的操作，请在安全软件中选择允许或信任本软件，"
                       "不要关闭或卸载安全软件。"));
    Label23 =
        tabLabel(free, freeColumn, "Label23",
                 QStringLiteral("二、如果是软件不会用，请先查看以下使用视频，或直接下载word版使用手册。"));
    QHBoxLayout* learnRow = buttonRow(freeColumn);
    Command7 = tabButton(free, learnRow, "Command7", QStringLiteral("软件演示、视频教程"));
    Command8 = tabButton(free, learnRow, "Command8", QStringLiteral("下载使用手册"));
    learnRow->addStretch();
    Label24 = tabLabel(
        free, freeColumn, "Label24",
        QStringLiteral("三、如果软件基本会用，在使用中遇到了一些之前没有的问题或异常情况，按以下顺序："));
    Label25 =
        tabLabel(free, freeColumn, "Label25",
                 QStringLiteral(
                     "        1、（1）对excel数据文件进行数据检查，及文件升级，（2）升级文件夹中的澜禾软件到"
                     "最新版。"));
    QHBoxLayout* repairRow = buttonRow(freeColumn);
    Command9 = tabButton(free, repairRow, "Command9", QStringLiteral("数据检查及excel文件升级"));
    Command10 = tabButton(free, repairRow, "Command10", QStringLiteral("澜禾软件升级"));
    repairRow->addStretch();
    Label26 = tabLabel(
        free, freeColumn, "Label26",
        QStringLiteral("        2、卸载较低版本，安装最新的wps2019或以上版本，或安装office2010或以下版本办公"
                       "软件。"));
    Label27 =
        tabLabel(free, freeColumn, "Label27", QStringLiteral("四、觉得软件好用，可以帮忙写下评论在本店。"));
    Label28 = tabLabel(free, freeColumn, "Label28",
                       QStringLiteral("五、如果觉得本软件好用，也可以顺便分享下本软件介绍信息到qq空间："));
    QHBoxLayout* shareRow = buttonRow(freeColumn);
    Command11 = tabButton(free, shareRow, "Command11", QStringLiteral("分享到qq空间"));
    shareRow->addStretch();
    const QString contact = settings_.supportContact().trimmed();
    Label30 = tabLabel(free, freeColumn, "Label30",
                       QStringLiteral("六、以上处理后仍有问题，直接联系售后免费解决：") +
                           (contact.isEmpty() ? QStringLiteral("（本机尚未设置售后联系方式）") : contact));
    Label1 = tabLabel(free, freeColumn, "Label1", QStringLiteral("    祝使用愉快，介绍新用户购买有奖励。"));
    setTextColour(*Label1, kServicePageRed);
    freeColumn->addStretch();
    SSTab1->addTab(free, QStringLiteral("  免费售后流程  "));

    auto* charged = new QWidget;
    auto* chargedColumn = new QVBoxLayout(charged);
    Label2 = tabLabel(
        charged, chargedColumn, "Label2",
        QStringLiteral("不愿意或没时间按售后要求操作，需要售后直接代用户操作处理的，会根据情况收费。"));
    Label3 = tabLabel(charged, chargedColumn, "Label3",
                      QStringLiteral("财务不太熟练，非软件原因，出现问题后需要售后来找问题的。"));
    chargedColumn->addStretch();
    SSTab1->addTab(charged, QStringLiteral("  收费售后范围  "));

    auto* other = new QWidget;
    auto* otherColumn = new QVBoxLayout(other);
    Label16 = tabLabel(other, otherColumn, "Label16",
                       QStringLiteral("    本软件免费售后的原则是告诉用户如何做，不是代替用户做。"));
    Label17 = tabLabel(
        other, otherColumn, "Label17",
        QStringLiteral("    告诉用户如何做后，用户不明白的具体操作可以免费咨询售后，咨询售后后仍然不能自行完"
                       "成的，售后可以负责处理。"));
    Label18 = tabLabel(other, otherColumn, "Label18",
                       QStringLiteral("    不按之前免费售后处理流程预先处理的，售后会适当收费"));
    Label19 = tabLabel(
        other, otherColumn, "Label19",
        QStringLiteral("    收费售后的目的是督促用户尽量学会免费自行动手处理问题，另一方面是避免用户不听售后"
                       "建议不认同售后指导。"));
    Label20 = tabLabel(other, otherColumn, "Label20",
                       QStringLiteral("    首次使用本软件的，可以直接联系售后远程演示或指导。"));
    otherColumn->addStretch();
    SSTab1->addTab(other, QStringLiteral("其他"));

    connect(Command7, &QPushButton::clicked, this, &Form9912::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form9912::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form9912::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &Form9912::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &Form9912::Command11_Click);
    Form_Load();
}

void Form9912::Form_Load() {
    const int width = ui::twips(kServicePageWidth);
    setFixedSize(width, outerHeightFor(width));
    SSTab1->setCurrentIndex(0);
}

int Form9912::outerHeightFor(int width) const {
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                         : layout()->totalSizeHint().height();
}

void Form9912::Command7_Click() {
    ui::openConfiguredAddress(settings_.demoVideoAddress(), QStringLiteral("软件演示视频"));
}

void Form9912::Command8_Click() {
    follow(links_.hideMainPanel);
    ui::openConfiguredAddress(settings_.tutorialArchiveAddress(), QStringLiteral("使用手册下载"));
    follow(links_.showFloatingWindow);
}

void Form9912::Command9_Click() {
    follow(links_.hideMainPanel);
    follow(links_.showCheckWindow);
}

// A new version comes from the release page, installed by the user: no macro of the workbook runs and the
// program does not end behind the user's back.
void Form9912::Command10_Click() {
    const QString address = settings_.programReleasePageAddress();
    const QString title = QStringLiteral("澜禾软件发布页面");
    if (address.trimmed().isEmpty()) {
        ui::openConfiguredAddress(address, title);
        return;
    }
    ui::MessageBox(ProgramUpgradeMessage);
    ui::openConfiguredAddress(address, title);
}

void Form9912::Command11_Click() {
    ui::openConfiguredAddress(settings_.sharePageAddress(), QStringLiteral("分享页面"));
}

void Form9912::Form_Unload() {
    follow(links_.showMainPanel);
}

void Form9912::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Form_Unload();
}

}  // namespace guides
