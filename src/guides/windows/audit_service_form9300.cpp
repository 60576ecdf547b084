/*
 * Lays out a page of fixed texts from top to bottom, with a contact line taken from the settings
 * and a link below them. The contact is read once, while the page is built; the link's address is
 * read at each click. Closing the page runs Form_Unload, which follows the link back to the main
 * panel.
 */
#include "guides/windows/audit_service_form9300.h"

#include <QCloseEvent>

#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/units.h"

namespace guides {
namespace {

constexpr std::int64_t kBlue = 0xFF0000;  // RGB(0,0,255)
constexpr int kLeft = 480;
constexpr int kWidth = 10200;

}  // namespace

Form9300::Form9300(os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9300"), parent), settings_(settings), links_(std::move(links)) {
    setWindowTitle(QStringLiteral("除了精益求精的财务软件，我们还有更多的服务项目。"));
    setClientTwips(11160, 6960);

    Label1 = addLabel(QStringLiteral("Label1"), QStringLiteral("           审计、验资、造价咨询服务"), kLeft,
                      240, kWidth, 480);
    // A changed copy of the label's own font, so the family stays that of the page.
    QFont heading = Label1->font();
    heading.setPointSize(14);
    heading.setBold(true);
    Label1->setFont(heading);

    // Trimmed, so a setting of blanks only counts as not set and the last line shows the
    // placeholder text.
    const QString contact = settings_.auditServiceContact().trimmed();
    const QString lines[] = {
        QStringLiteral(
            "    本所为依法设立的会计师事务所，总所设在省会城市，在省内各地设有分所和业务联系点。"),
        QStringLiteral("    具有财政部门颁发的会计师事务所执业证书，工程造价咨询业务具备相应资质。"),
        QStringLiteral(
            "    审计：年度财务报表审计、专项审计、经济责任审计、清算审计、高新技术企业专项审计等。"),
        QStringLiteral("    验资：公司设立、增资、减资及股权变更验资。"),
        QStringLiteral("    报告可用于工商年报、银行贷款、招投标、资质申报及税务事项等。"),
        QStringLiteral("    造价咨询：工程预算、结算审核及竣工决算审计。"),
        QStringLiteral("    可开具增值税发票，价格按各地收费标准协商确定，资料齐全后出具报告及时。"),
        QStringLiteral("    付款后出具正式报告，可快递送达，也可先提供电子版核对。"),
        QStringLiteral("    各项服务的具体内容以双方签订的业务约定书为准。"),
        QStringLiteral("    联系人及电话：") +
            (contact.isEmpty() ? QStringLiteral("（本机尚未设置）") : contact),
    };
    // The ten lines become Label2 to Label11, at tops 960 to 5280 in steps of 480. The loop leaves
    // top at 5760, so the link sits at 5880 and ends at 6255, inside the 6960 twips of the page. A
    // further line moves the link down by 480.
    int top = 960;
    int number = 2;
    for (const QString& line : lines) {
        descriptions << addLabel(QStringLiteral("Label%1").arg(number++), line, kLeft, top, kWidth, 375);
        top += 480;
    }
    Label67 = addLink(QStringLiteral("Label67"), QStringLiteral("    本地用户请点击这里，查看就近办公地点"),
                      kLeft, top + 120, kWidth, 375);
    Label67->setToolTip(QStringLiteral("点击打开"));
    Label67->setForeColor(ui::vbColor(kBlue));

    connect(Label67, &LinkLabel::clicked, this, &Form9300::Label67_Click);
}

void Form9300::Form_Load() {
    centreOnScreen();
}

void Form9300::Label67_Click() {
    // Read at the click, so an address changed while the page is open is used at once.
    ui::openConfiguredAddress(settings_.auditOfficePageAddress(), QStringLiteral("就近办公地点"));
}

void Form9300::Form_Unload() {
    follow(links_.showMainPanel);
}

void Form9300::closeEvent(QCloseEvent* event) {
    // The base handler deals with the event first; only then does the main panel come back.
    QWidget::closeEvent(event);
    Form_Unload();
}

}  // namespace guides
