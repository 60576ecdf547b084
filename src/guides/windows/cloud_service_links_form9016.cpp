/*
 * Shows two text links that open addresses read from the settings at the moment of the click.
 * GuidePage::open() runs Form_Load, which centres the page and has the main panel minimised. A
 * pointer move over a link turns it bold, and a move over the page's background turns both links
 * back.
 */
#include "guides/windows/cloud_service_links_form9016.h"

#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/units.h"

namespace guides {
namespace {

constexpr std::int64_t kCloudLinkBlue = 0xFF0000;  // RGB(0,0,255)
// Grey holds the same value in its three bytes, so the &HBBGGRR order makes no difference here.
constexpr std::int64_t kGrey = 0x808080;

}  // namespace

Form9016::Form9016(os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9016"), parent), settings_(settings), links_(std::move(links)) {
    setWindowTitle(QStringLiteral("云记账服务"));
    setClientTwips(7800, 3240);

    Label1 = addLabel(QStringLiteral("Label1"),
                      QStringLiteral("云记账、代理记账、云进销存 —— 注册地址及注册后的免费试用登录地址："),
                      480, 360, 6840, 600);
    Label2 = addLink(QStringLiteral("Label2"), QStringLiteral("1、免费注册地址"), 720, 1200, 3600, 375);
    Label3 = addLink(QStringLiteral("Label3"), QStringLiteral("2、注册后免费登录地址"), 720, 1800, 3600, 375);
    Label4 = addLabel(QStringLiteral("Label4"),
                      QStringLiteral("提示：注册完成后请使用第二步的登录地址登录。"), 480, 2520, 6840, 375);
    for (LinkLabel* link : {Label2, Label3})
        link->setForeColor(ui::vbColor(kCloudLinkBlue));
    setTextColour(*Label4, kGrey);

    connect(Label2, &LinkLabel::clicked, this, &Form9016::Label2_Click);
    connect(Label3, &LinkLabel::clicked, this, &Form9016::Label3_Click);
    connect(Label2, &LinkLabel::mouseMoved, this, &Form9016::Label2_MouseMove);
    connect(Label3, &LinkLabel::mouseMoved, this, &Form9016::Label3_MouseMove);
    connect(this, &GuidePage::backgroundMouseMoved, this, &Form9016::Form_MouseMove);
}

void Form9016::Form_Load() {
    centreOnScreen();
    // Runs at every opening and before the page is shown, because open() calls Form_Load first.
    follow(links_.minimiseMainPanel);
}

void Form9016::Label2_Click() {
    ui::openConfiguredAddress(settings_.cloudServiceSignUpAddress(), QStringLiteral("云记账免费注册"));
}

void Form9016::Label3_Click() {
    ui::openConfiguredAddress(settings_.cloudServiceLoginAddress(), QStringLiteral("云记账登录"));
}

void Form9016::Label2_MouseMove() {
    Label2->setBold(true);
}

void Form9016::Label3_MouseMove() {
    Label3->setBold(true);
}

// Nothing here reacts to the pointer leaving a link, so the background has to clear the bold.
// Label2 ends at 1200 + 375 = 1575 twips and Label3 starts at 1800, which leaves a strip of
// background between them.
void Form9016::Form_MouseMove() {
    Label2->setBold(false);
    Label3->setBold(false);
}

}  // namespace guides
