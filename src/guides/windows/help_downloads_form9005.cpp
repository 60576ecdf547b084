/*
 * Lists four items as link labels, of which three can be clicked. Two open addresses from the
 * settings, while the WPS item follows the link to the macro module prompt. The usable links are
 * underlined and turn bold under the pointer; a move over the background sets them back to normal
 * weight.
 */
#include "guides/windows/help_downloads_form9005.h"

#include "guides/macro_free_note.h"
#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/units.h"

namespace guides {
namespace {

constexpr std::int64_t kDownloadLinkBlue = 0xFF0000;  // RGB(0,0,255)

}  // namespace

Form9005::Form9005(os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9005"), parent), settings_(settings), links_(std::move(links)) {
    setWindowTitle(QStringLiteral("软件帮助有关："));
    setClientTwips(7110, 5175);

    // The label numbers do not follow the order on the page: Label3 is item 1, Label1 item 2 and
    // Label4 item 3.
    Label3 = addLink(QStringLiteral("Label3"), QStringLiteral("1、使用帮助下载  "), 600, 360, 6300, 375);
    Label1 = addLink(QStringLiteral("Label1"), QStringLiteral("2、office2010安装程序下载（推荐使用此版本）"),
                     600, 840, 6300, 375);
    Label4 = addLink(QStringLiteral("Label4"),
                     QStringLiteral("3、WPS用户首次使用时vba宏模块下载安装（必需）"), 600, 1320, 6300, 375);
    Label5 =
        addLink(QStringLiteral("Label5"), QStringLiteral("4、更多共享资料点击下载"), 600, 1800, 6300, 375);
    macroFreeNote = addLabel(QStringLiteral("macroFreeNote"), MacroFreeNote, 600, 2400, 6300, 900);
    macroFreeNote->setWordWrap(true);
    QFont font(QStringLiteral("楷体"));
    font.setPointSizeF(10.5);
    for (LinkLabel* link : {Label3, Label1, Label4, Label5}) {
        link->setFont(font);
        link->setForeColor(ui::vbColor(kDownloadLinkBlue));
    }
    for (LinkLabel* link : {Label3, Label1, Label4}) {
        // Starts from the font set above, so typeface and 10.5 point size are kept and just the
        // underline is added.
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        // Captures link by value, so each connection keeps its own label after the loop has moved
        // on.
        connect(link, &LinkLabel::mouseMoved, this, [this, link] { linkMouseMove(link); });
    }
    // The fourth item is greyed out: it takes neither clicks nor the pointer.
    Label5->setEnabled(false);
    Label5->setCursor(Qt::ArrowCursor);
    // The pointer passes through to the page, so a move over this item counts as background and
    // clears the bold of the others.
    Label5->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(Label3, &LinkLabel::clicked, this, &Form9005::Label3_Click);
    connect(Label1, &LinkLabel::clicked, this, &Form9005::Label1_Click);
    connect(Label4, &LinkLabel::clicked, this, &Form9005::Label4_Click);
    connect(this, &GuidePage::backgroundMouseMoved, this, &Form9005::Form_MouseMove);
}

void Form9005::Label3_Click() {
    ui::openConfiguredAddress(settings_.tutorialArchiveAddress(), QStringLiteral("使用帮助下载"));
}

void Form9005::Label1_Click() {
    ui::openConfiguredAddress(settings_.officeInstallerPageAddress(), QStringLiteral("office安装程序下载"));
}

void Form9005::Label4_Click() {
    // Opens no address itself; GuideWindows supplies its own prompt page when the caller gave no
    // such link.
    follow(links_.showMacroModulePrompt);
}

void Form9005::linkMouseMove(LinkLabel* link) {
    link->setBold(true);
}

// The links are 375 twips high and 480 apart, so a strip of 105 twips between neighbours lets the
// background hear the pointer. Label5 is never made bold; resetting it changes nothing.
void Form9005::Form_MouseMove() {
    for (LinkLabel* link : {Label3, Label1, Label4, Label5})
        link->setBold(false);
}

}  // namespace guides
