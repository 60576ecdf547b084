/*
 * Paints three coloured cards and sets them as the pictures of one plain label and two link
 * labels. A click on either link opens an address from the settings and then calls the link for
 * the floating window. The page centres itself at each opening and leaves the main panel as it is.
 */
#include "guides/windows/cloud_service_pictures_form9010.h"

#include <QPainter>
#include <QPixmap>

#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/units.h"

namespace guides {
namespace {

// The pictures are drawn in code, so the program carries no image files: a coloured card with its words.
QPixmap card(QSize size, const QColor& colour, const QString& words, int pointSize) {
    QPixmap picture(size);
    // A new QPixmap has undefined contents, so the fill must come before the words are painted.
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(pointSize);
    font.setBold(true);
    painter.setFont(font);
    // Keeps 8 pixels free on each side: a card of 200 by 100 leaves 184 by 84 for the wrapped
    // words.
    painter.drawText(picture.rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, words);
    return picture;
}

}  // namespace

Form9010::Form9010(os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9010"), parent), settings_(settings), links_(std::move(links)) {
    setWindowTitle(QStringLiteral("云记账服务：介绍资料下载、手机扫码免费注册、电脑端免费注册登录"));
    setClientTwips(10200, 5400);

    Image1 = addLabel(QStringLiteral("Image1"), {}, 360, 360, 9480, 1800);
    // addLabel has already set the geometry, so size() gives the final pixel size and the card
    // fills the label exactly.
    Image1->setPixmap(card(Image1->size(), QColor(0, 120, 215),
                           QStringLiteral("云记账 · 代理记账 · 云进销存\n在浏览器中注册即可使用"), 16));
    Image2 = addLink(QStringLiteral("Image2"), {}, 360, 2520, 4560, 2520);
    Image2->setPixmap(
        card(Image2->size(), QColor(255, 128, 0), QStringLiteral("点击下载\n云记账服务介绍资料"), 14));
    // The two lower cards line up with the upper one: 5280 + 4560 and 360 + 9480 both end at 9840
    // twips, 360 short of the page's right edge.
    Image3 = addLink(QStringLiteral("Image3"), {}, 5280, 2520, 4560, 2520);
    Image3->setPixmap(
        card(Image3->size(), QColor(0, 160, 80), QStringLiteral("点击免费注册\n（手机、电脑均可）"), 14));

    connect(Image2, &LinkLabel::clicked, this, &Form9010::Image2_Click);
    connect(Image3, &LinkLabel::clicked, this, &Form9010::Image3_Click);
}

void Form9010::Form_Load() {
    centreOnScreen();
}

void Form9010::Image2_Click() {
    ui::openConfiguredAddress(settings_.cloudServiceIntroAddress(), QStringLiteral("云记账服务介绍资料"));
    // Follows whatever came of opening the address, since no result is looked at.
    follow(links_.showFloatingWindow);
}

void Form9010::Image3_Click() {
    ui::openConfiguredAddress(settings_.cloudServiceSignUpAddress(), QStringLiteral("云记账免费注册"));
    follow(links_.showFloatingWindow);
}

}  // namespace guides
