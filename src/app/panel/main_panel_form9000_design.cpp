// The main panel's controls as its design lays them out: names, captions, places in twips and colours.
// At the end the panel stands as start-up shows it: the vouchers tab laid out, every other tab hidden.

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_colours.h"
#include "app/panel/panel_label.h"
#include "app/panel/panel_pictures.h"
#include "app/panel/reports_tab_layout.h"
#include "platform/os/program_settings.h"
#include "platform/ui/units.h"

namespace lanhe {

namespace colours = panel_colours;

namespace {

// Builds the panel's child widgets in code and stores them in the panel's own pointers.
// createControls calls one method per group of controls, and those methods lean on small makers
// that create a hidden widget, name it and place it. Because widgets start hidden, the tabs can
// share one area of the panel, and a control appears when something shows it. The colours, pixmaps
// and opaque flags set here are also the resting state that the hover handlers test and restore,
// so the two have to agree.
const QString SelectedVouchersTip =
    QStringLiteral("生成打印预览前请先在凭证表中选中要生成凭证的对应数据行，可以一次选择和生成多张。");

// The note is one text per paragraph; the box's width breaks the lines.
QString settingsNote() {
    return QStringList{
        "说明：",
        "    如需设置会计科目、录入期初余额等，请直接在 excel文件的科目设置表中操作。",
        "    包括：1、插入行增加一级或明细科目；",
        "    2、删除行删除科目；",
        "    3、录入科目的期初余额；",
        "    4、设置新增加一级科目的报表公式；",
        "    5、不可以在科目设置表中插入或删除列。",
    }
        .join('\n');
}

// The first-use hint of the books tab: its lines joined by sixteen blanks, so that the label's width
// breaks the text where the design breaks it.
QString booksHint() {
    const QString gap(16, QLatin1Char(' '));
    return QStringList{"  需要选择明细账", "年度、三栏式、多", "栏式、数量金额外", "币金额格式、辅助",
                       "核算项目、或搜索", "科目，请点击左侧", "文字或搜索框。"}
        .join(gap);
}

}  // namespace

// The panel becomes the label's parent and the caller keeps the returned pointer. The name matters
// beyond debugging, because createReportsTab finds its selectors again by it. The explicit hide()
// keeps the label hidden when the panel itself is shown; without it Qt would show the child
// together with its parent.
PanelLabel* Form9000::makeLabel(const QString& name, const QString& caption, int left, int top, int width,
                                int height) {
    auto* label = new PanelLabel(name, this);
    label->setText(caption);
    label->setGeometry(ui::twipsRect(left, top, width, height));
    label->hide();
    return label;
}

QPushButton* Form9000::makeButton(const QString& name, const QString& caption, int left, int top, int width,
                                  int height) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(ui::twipsRect(left, top, width, height));
    // The report buttons have no hover feedback: a move over a button is the button's alone.
    button->setAttribute(Qt::WA_NoMousePropagation);
    button->hide();
    return button;
}

// Also used for the boxes that merely draw a border around another one. The mouse attribute keeps
// moves over the box from passing on to the panel, as with the buttons.
QLineEdit* Form9000::makeLineEdit(const QString& name, int left, int top, int width, int height) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setGeometry(ui::twipsRect(left, top, width, height));
    box->setAttribute(Qt::WA_NoMousePropagation);
    box->hide();
    return box;
}

// Unlike the other makers this one does not hide what it makes. The lines of the tab strip rely on
// that, while createBooksTab has to hide its own four.
PanelLine* Form9000::makeLine(const QString& name, int x1, int y1, int x2, int y2, std::int64_t vbColour) {
    auto* line = new PanelLine(name, this);
    line->setLine(x1, y1, x2, y2);
    line->setColor(vbColour);
    return line;
}

// Has to run before connectHover, which uses these pointers straight away. The order also sets the
// stacking: among sibling widgets a later one lies above an earlier one, so the four red progress
// captions, made last, lie above the tabs' controls.
void Form9000::createControls() {
    createTabStrip();
    createVouchersTab();
    createBooksTab();
    createReportsTab();
    createSettingsTab();
    createFixedAssetAndHelpTabs();

    Label34 = makeLabel("Label34", "开始更新", 720, 4080, 1200, 255);
    Label35 = makeLabel("Label35", "更新完成", 2040, 4080, 1200, 255);
    Label36 = makeLabel("Label36", "开始重算", 6600, 2100, 1200, 255);
    Label37 = makeLabel("Label37", "重算完成", 7800, 2100, 1200, 255);
    for (PanelLabel* caption : {Label34, Label35, Label36, Label37})
        caption->setForeColor(colours::Red);
}

void Form9000::createTabStrip() {
    // Takes name, caption and left edge from the layout table and shows the label at once, since
    // the strip stays visible whichever tab is open.
    const auto tab = [this](PanelTab which) {
        const TabLabelLayout& labelLayout = tabLabel(which);
        PanelLabel* label = makeLabel(labelLayout.name, labelLayout.caption, labelLayout.left, TabLabelTop,
                                      TabLabelWidth, TabLabelHeight);
        // The font is copied, enlarged and set back, because font() gives read-only access. A
        // label font of 9 points becomes 11. This counts on a font sized in points: pointSize()
        // returns -1 for one sized in pixels.
        QFont larger = label->font();
        larger.setPointSize(larger.pointSize() + 2);
        label->setFont(larger);
        label->setForeColor(colours::Blue);
        // Two properties carry a tab's state. An opaque label is active or already lit, so
        // tabLabelHover leaves it alone; Form_MouseMove resets the labels whose back colour is
        // HoverColour.
        label->setBackColor(colours::HoverColour);
        label->show();
        return label;
    };
    Label2 = tab(PanelTab::Vouchers);
    Label7 = tab(PanelTab::Books);
    Label6 = tab(PanelTab::Reports);
    Label8 = tab(PanelTab::Settings);
    Label54 = tab(PanelTab::FixedAssets);
    Label3 = tab(PanelTab::Help);
    // These two rest on ButtonFace instead of HoverColour, and Form_MouseMove gives them that
    // colour back after a hover. A change here needs the same change there.
    Label6->setBackColor(colours::ButtonFace);
    Label8->setBackColor(colours::ButtonFace);
    // Marks the vouchers tab as active. Being opaque, it is skipped by tabLabelHover, and with
    // SelectedColour instead of HoverColour it is skipped by the reset in Form_MouseMove too.
    Label2->setBackColor(colours::SelectedColour);
    Label2->setOpaque(true);

    // Line1 underlines the whole strip in the active tab's colour. Line3 and Line4 are its top and
    // left edges, and Line5 to Line9 are five dividers for six tabs, 1350 twips apart: 1980, 3330,
    // 4680, 6030, 7380.
    Line1 = makeLine("Line1", 60, 540, 9200, 540, colours::SelectedColour);
    Line3 = makeLine("Line3", 600, 135, 8630, 135, colours::NormalColour);
    Line4 = makeLine("Line4", 600, 135, 600, 540, colours::NormalColour);
    Line5 = makeLine("Line5", 1980, 195, 1980, 505, colours::NormalColour);
    Line6 = makeLine("Line6", 3330, 195, 3330, 505, colours::NormalColour);
    Line7 = makeLine("Line7", 4680, 195, 4680, 505, colours::NormalColour);
    Line8 = makeLine("Line8", 6030, 195, 6030, 505, colours::NormalColour);
    Line9 = makeLine("Line9", 7380, 195, 7380, 505, colours::NormalColour);

    // A label serves as picture button. It is shown here because folding the panel away must be
    // possible from whichever tab is open.
    Image2 = makeLabel("Image2", {}, 8640, 120, 330, 330);
    Image2->setPixmap(panel_pictures::foldAway());
    Image2->setToolTip("点击收起界面");
    Image2->show();
}

void Form9000::createVouchersTab() {
    // The menu stands on a pitch of 360 twips: entries 1 to 7 run from top 1000 to 3160 in the
    // left column, and 8 to 10 start again at 1000 in the column at 2880. A new entry fits at the
    // next step, for example 2080 under entry 10.
    Label5 = makeLabel("Label5", "1、常用设置软件升级", 720, 1000, 2000, 255);
    Label41 = makeLabel("Label41", "2、打印预览选中凭证", 720, 1360, 2000, 255);
    Label41->setToolTip(SelectedVouchersTip);
    Label42 = makeLabel("Label42", "3、打开科目选择界面", 720, 1720, 2000, 255);
    Label42->setToolTip("在凭证表中录入科目代码时，可以在打开的科目列表中双击选择录入。");
    Label53 = makeLabel("Label53", "4、期末损益结转", 720, 2080, 2000, 255);
    Label58 = makeLabel("Label58", "5、数据检查", 720, 2440, 2000, 255);
    Label58->setToolTip("对科目设置表、凭证表中的数据进行全面的合规性检查。");
    Label71 = makeLabel("Label71", "6、一键打印选中凭证", 720, 2800, 2000, 255);
    Label71->setToolTip(SelectedVouchersTip);
    Label77 = makeLabel("Label77", "7、其他财务软件导入", 720, 3160, 2000, 255);
    Label77->setToolTip("根据从其他财务软件导出的科目余额表和序时账，自动生成本软件账套数据。");
    Label80 = makeLabel("Label80", "8、凭证表选项", 2880, 1000, 1600, 255);
    Label81 = makeLabel("Label81", "9、云记账服务", 2880, 1360, 1600, 255);
    Label82 = makeLabel("Label82", "10、凭证列表", 2880, 1720, 1600, 255);

    Label60 = makeLabel("Label60", "   软件问题处理流程", 4620, 950, 2200, 300);
    Label62 = makeLabel("Label62", "   提供各地审计、验资报告", 4620, 1670, 2200, 300);
    Label63 = makeLabel("Label63", "   下载 Word版使用教程", 4620, 2030, 2200, 300);
    Label78 = makeLabel("Label78", "  凭证表搜索", 6320, 3315, 1100, 360);
    for (PanelLabel* box : {Label60, Label62, Label78})
        box->setBackColor(colours::Green);
    // Form_MouseMove restores this same orange after a hover, so both places must change together.
    Label63->setBackColor(colours::Orange);
    // The boxes must be opaque for their back colour to show, and linkBoxHover relies on it, as it
    // changes nothing but that colour. The blanks at the start of the captions act as the left
    // margin.
    for (PanelLabel* box : {Label60, Label62, Label63, Label78}) {
        box->setOpaque(true);
        box->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    }

    Image6 = makeLabel("Image6", {}, 4620, 2390, 2200, 800);
    Image6->setPixmap(panel_pictures::cloudServiceAdvert());

    // The search box lies inside its frame, so the frame is made first and stays behind it.
    Text9 = makeLineEdit("Text9", 4640, 3315, 1500, 360);
    // Text9 is just the border of the search field. Read-only and without focus, it cannot take
    // the typing meant for Text6, and the event filter lets the panel see what happens on it.
    Text9->setReadOnly(true);
    Text9->setFocusPolicy(Qt::NoFocus);
    Text9->installEventFilter(this);
    Text6 = makeLineEdit("Text6", 4665, 3405, 1440, 260);
    // Without a frame of its own Text6 looks like the inside of Text9: it spans 4665 to 6105
    // across and 3405 to 3665 down, within 4640 to 6140 and 3315 to 3675. Label78_Click reads its
    // search text from here.
    Text6->setFrame(false);

    const QString homePage = settings_.homePageAddress();
    Label67 = makeLabel("Label67", "澜禾软件网址： " + homePage, 4950, 3850, 4400, 255);
    Label67->setToolTip("点击打开");
}

void Form9000::createBooksTab() {
    // No maker covers a list, so the name, the place, the mouse attribute and the initial hide()
    // are repeated by hand. Leaving out hide() would let the list appear over the vouchers tab.
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setGeometry(ui::twipsRect(840, 960, 3975, 2760));
    List1->setAttribute(Qt::WA_NoMousePropagation);
    List1->hide();
    Label49 = makeLabel("Label49", {}, 5160, 1080, 1695, 225);
    Label49->setToolTip("点击选择起止年度");
    Label50 = makeLabel("Label50", {}, 5160, 1440, 2055, 285);
    Label50->setToolTip("点击选择");
    Label52 = makeLabel("Label52", "类型： 明细账", 5160, 1800, 1485, 285);
    Label59 = makeLabel("Label59", "辅助核算： 无", 5160, 2160, 1965, 285);
    Label1 = makeLabel("Label1", "切换视图", 5160, 2520, 885, 285);
    Label70 = makeLabel("Label70", " 帮 助", 6240, 2520, 885, 285);
    // The same pair as Text9 and Text6: Text7 gives the border and is made first, and the
    // frameless Text8 lies on top of it, 5165 to 6505 across within 5140 to 6540.
    Text7 = makeLineEdit("Text7", 5140, 3075, 1400, 360);
    Text8 = makeLineEdit("Text8", 5165, 3145, 1340, 270);
    Text8->setFrame(false);
    Label39 = makeLabel("Label39", "      上下拉伸/收起", 840, 3820, 1995, 255);
    Label39->setToolTip("点击后，以上窗口上下拉伸，扩展显示更多科目便于选择。");
    Label64 = makeLabel("Label64", "    显示已用/全部", 2830, 3820, 1980, 255);
    Label64->setToolTip("点击后，以上窗口中科目在显示全部科目和只显示已使用科目间切换。");
    Label69 = makeLabel("Label69", "      导出电子账本", 4800, 3820, 1980, 255);
    Label69->setToolTip("一键导出、打印所有明细账");
    Label79 = makeLabel("Label79", booksHint(), 7100, 1060, 1500, 2800);
    Label79->setWordWrap(true);
    Label74 = makeLabel("Label74", "功能演示", 14040, 1020, 900, 255);
    // This is the resting colour that Form_MouseMove puts back after Label74_MouseMove has turned
    // the label blue.
    Label74->setForeColor(colours::LightBlue);

    // Four single lines form the frame around the first-use hint, from 6950 to 8650 across and
    // from 960 to 3600 down.
    Line10 = makeLine("Line10", 6950, 960, 6950, 3600, colours::Black);
    Line11 = makeLine("Line11", 8650, 960, 8650, 3600, colours::Black);
    Line12 = makeLine("Line12", 6950, 960, 8650, 960, colours::Black);
    Line13 = makeLine("Line13", 6950, 3600, 8650, 3600, colours::Black);
    // Needed because makeLine leaves lines visible; otherwise the empty frame would stand on the
    // vouchers tab.
    for (PanelLine* line : {Line10, Line11, Line12, Line13})
        line->hide();
}

void Form9000::createReportsTab() {
    Label12 = makeLabel("Label12", "选择  年度", 720, 1100, 1200, 255);
    Label13 = makeLabel("Label13", "月份 /季度", 720, 1600, 1200, 255);
    Label13->setToolTip("选择季度时仅对利润表本期有影响，本期数为本季数。");
    Label4 = makeLabel("Label4", "科目余额表", 720, 2100, 1200, 255);
    Label4->setToolTip("点击回到科目余额表");
    Label9 = makeLabel("Label9", "资产负债表", 720, 2600, 1200, 255);
    Label10 = makeLabel("Label10", "利  润  表", 720, 3100, 1200, 255);
    Label11 = makeLabel("Label11", "现金流量表", 720, 3600, 1200, 255);

    // Holds the addresses of the member pointers, so that the loop can fill the members
    // themselves. The position is the month: index 0 must stay January's label.
    PanelLabel** months[] = {&Label14, &Label15, &Label16, &Label17, &Label18, &Label19,
                             &Label20, &Label21, &Label22, &Label23, &Label24, &Label25};
    // Months stand 360 twips apart and are 330 wide, which leaves a gap of 30. Month 1 starts at
    // 2000 and month 12 at 5960, ending at 6290. One-digit months get a leading blank to line up
    // with 10, 11 and 12.
    for (int month = 1; month <= 12; ++month) {
        const QString caption = month < 10 ? QStringLiteral(" %1").arg(month) : QString::number(month);
        *months[month - 1] = makeLabel(monthLabel(month), caption, 2000 + 360 * (month - 1), 1447, 330, 255);
    }
    const QStringList quarterCaptions = {"   一季度", "   二季度", "   三季度", "   四季度"};
    PanelLabel** quarters[] = {&Label44, &Label45, &Label46, &Label47};
    // A quarter is as wide as its three months with the gaps between them: 3 × 330 + 2 × 30 =
    // 1050. Quarter 2 starts at 3080, exactly under month 4, and quarter 4 ends at 6290 like month
    // 12.
    for (int quarter = 1; quarter <= 4; ++quarter) {
        *quarters[quarter - 1] = makeLabel(quarterLabel(quarter), quarterCaptions[quarter - 1],
                                           2000 + 1080 * (quarter - 1), 1725, 1050, 255);
    }
    PanelLabel** years[] = {&Label26, &Label27, &Label28, &Label48};
    // The year slots use the columns of the quarters and start without a caption. YearSlotCount
    // may not exceed the four entries of the array above.
    for (int slot = 0; slot < YearSlotCount; ++slot) {
        *years[slot] = makeLabel(yearLabels()[slot], {}, 2000 + 1080 * slot, 1080, 1050, 255);
    }
    // Must follow the loops that make the selectors: findChild returns null for a name that does
    // not exist yet, and the result is used unchecked. A name added to selectorLabels() therefore
    // needs its label made above.
    for (const QString& name : selectorLabels()) {
        PanelLabel* selector = findChild<PanelLabel*>(name);
        selector->setBackColor(colours::NormalColour);
        selector->setOpaque(true);
    }
    // The paging arrows flank the year slots: the left one ends at 1970, before the first slot at
    // 2000, and the right one starts at 6340, after the last slot's end at 6290.
    Label65 = makeLabel("Label65", " <", 1640, 1080, 330, 255);
    Label66 = makeLabel("Label66", " >", 6340, 1080, 330, 255);
    for (PanelLabel* paging : {Label65, Label66})
        paging->setBackColor(colours::HoverColour);

    Command2 = makeButton("Command2", "科目余额表", 2000, 2040, ReportButtonWidth, ReportButtonHeight);
    Command8 = makeButton("Command8", "科目汇总表", 3360, 2040, ReportButtonWidth, ReportButtonHeight);
    Command19 = makeButton("Command19", "科目余额表02", 4720, 2040, ReportButtonWidth, ReportButtonHeight);
    // The income-and-expense detail has a complete builder but no place on the tab: nothing shows its button.
    Command16 = makeButton("Command16", "收支明细表", 2000, 3540, ReportButtonWidth, ReportButtonHeight);
    // Three labels in one place, of which Image3 is the one that reacts to the mouse. Image4 and
    // Image5 hold the normal and the lit icon, and the hover handlers copy one or the other into
    // Image3.
    Image3 = makeLabel("Image3", {}, 6080, 2040, 375, 375);
    Image4 = makeLabel("Image4", {}, 6080, 2040, 375, 375);
    Image5 = makeLabel("Image5", {}, 6080, 2040, 375, 375);
    Image4->setPixmap(panel_pictures::optionsIcon(false));
    Image5->setPixmap(panel_pictures::optionsIcon(true));
    // Has to come after Image4 has its pixmap, or Image3 would start empty.
    Image3->setPixmap(Image4->pixmap());

    // The per-standard buttons start as the small-enterprise column shows them; the tab lays them out anew
    // at every opening.
    QPushButton** perStandard[] = {&Command4,  &Command9, &Command13, &Command6,  &Command10, &Command14,
                                   &Command22, &Command1, &Command12, &Command15, &Command17};
    const ReportsTabLayout design = reportsTabLayout(workbook::StandardCode::SmallEnterprise);
    // Buttons and pointers are matched by position alone, so the array above must keep the order
    // of the layout's buttons and have an entry for each. With its eleven pointers, a twelfth
    // button in the layout would write past the end.
    for (std::size_t index = 0; index < design.buttons.size(); ++index) {
        const ReportButtonLayout& button = design.buttons[index];
        *perStandard[index] =
            makeButton(button.name, button.caption, button.left, button.top, button.width, button.height);
        (*perStandard[index])->setToolTip(button.toolTip);
    }
}

void Form9000::createSettingsTab() {
    Label29 = makeLabel("Label29", "单位名称：", 720, 1220, 1500, 255);
    Label30 = makeLabel("Label30", "企业负责人：", 720, 1700, 1500, 255);
    Label31 = makeLabel("Label31", "会计机构负责人：", 720, 2175, 1500, 255);
    Label32 = makeLabel("Label32", "制表人：", 720, 2660, 1500, 255);
    // The four boxes stand 480 twips apart, at 1100, 1580, 2060 and 2540, with their labels about
    // 120 lower so that the text sits beside the box.
    Text1 = makeLineEdit("Text1", 2400, 1100, 3135, 390);
    Text2 = makeLineEdit("Text2", 2400, 1580, 3135, 390);
    Text3 = makeLineEdit("Text3", 2400, 2060, 3135, 390);
    Text4 = makeLineEdit("Text4", 2400, 2540, 3135, 390);
    Label75 = makeLabel("Label75", "首次使用功能导航（新手提示）", 2920, 3140, 2775, 195);
    Label75->setForeColor(colours::Blue);
    Command3 = makeButton("Command3", "保存修改", 700, 3480, 1335, 375);
    // Works on a copy of the button's palette and replaces one role, so the button's other colours
    // stay as the style sets them.
    QPalette workspace = Command3->palette();
    workspace.setColor(QPalette::Button, ui::vbColor(colours::ApplicationWorkspace));
    Command3->setPalette(workspace);
    Command5 = makeButton("Command5", "软件设置", 2400, 3480, 1455, 375);
    Command7 = makeButton("Command7", "新建账套", 4100, 3480, 1455, 375);
    // The text already claims that the details are saved, so the label must stay hidden until a
    // save has really happened.
    Label33 = makeLabel("Label33", "以上信息已保存。", 2400, 4200, 2895, 255);
    Label33->setForeColor(colours::Red);

    // Made by hand like List1. A plain-text box keeps the note's leading blanks, which indent its
    // paragraphs, and read-only still lets the user select and copy the text.
    Text5 = new QPlainTextEdit(settingsNote(), this);
    Text5->setObjectName("Text5");
    Text5->setReadOnly(true);
    Text5->setGeometry(ui::twipsRect(5800, 1100, 3000, 2535));
    Text5->setAttribute(Qt::WA_NoMousePropagation);
    Text5->hide();
}

// The two tabs occupy the same ground: Label56 and Label43 both start at 720, 1460, and Label57
// and Label40 at 720, 1820. One tab's controls must be hidden before the other's are shown.
void Form9000::createFixedAssetAndHelpTabs() {
    Label55 =
        makeLabel("Label55", "1、插入行（先在Excel文件中的固定资产表中选中整行）。", 720, 1100, 7000, 255);
    Label56 = makeLabel("Label56", "2、删除行（删除固定资产表中选中的区域所在行）。", 720, 1460, 7000, 255);
    Label57 = makeLabel("Label57", "3、折旧计提。", 720, 1820, 7000, 255);
    Label57->setToolTip("根据当前报表期间的本期应计提折旧，生成报表期间的折旧计提凭证，并写入到凭证表中。");
    for (PanelLabel* entry : {Label55, Label56, Label57})
        entry->setForeColor(colours::Blue);

    Label43 = makeLabel("Label43", " 加入澜禾软件用户交流群", 720, 1460, 2900, 300);
    Label43->setBackColor(colours::SelectedColour);
    const QString contact = settings_.supportContact();
    Label40 = makeLabel("Label40", " 添加客服联系方式：" + contact, 720, 1820, 2900, 300);
    Label40->setBackColor(colours::Orange);
    for (PanelLabel* link : {Label43, Label40}) {
        link->setOpaque(true);
        link->setForeColor(colours::WindowText);
    }
    Label51 = makeLabel("Label51", {}, 720, 2180, 2900, 300);
    Image1 = makeLabel("Image1", {}, 720, 3000, 1400, 1400);
    Image1->setPixmap(panel_pictures::contactCode());
    Image1->setToolTip("请使用手机扫码添加客服");

    // No page loads inside the panel: the pane offers the configured page as a link to the user's browser.
    const QString page = settings_.homePageAddress();
    // Despite its name this is a plain label in rich-text mode, so it can carry a link but loads
    // nothing itself.
    WebBrowser2 = new QLabel(this);
    WebBrowser2->setObjectName("WebBrowser2");
    WebBrowser2->setFrameShape(QFrame::StyledPanel);
    WebBrowser2->setWordWrap(true);
    WebBrowser2->setAlignment(Qt::AlignCenter);
    WebBrowser2->setTextFormat(Qt::RichText);
    // The address goes into markup twice, as the link's target and as its visible text; one arg()
    // call fills both places. Escaping keeps characters such as & or a quotation mark from being
    // read as markup: "a&b" becomes "a&amp;b". With no address configured a notice appears instead
    // of an empty link.
    WebBrowser2->setText(
        page.isEmpty() ? QStringLiteral("本机尚未设置帮助网页的网址。")
                       : QStringLiteral("澜禾软件帮助网页：<br><a href=\"%1\">%1</a><br>点击在浏览器中打开。")
                             .arg(page.toHtmlEscaped()));
    WebBrowser2->setGeometry(ui::twipsRect(3800, 850, 5000, 3050));
    WebBrowser2->setAttribute(Qt::WA_NoMousePropagation);
    WebBrowser2->hide();
}

}  // namespace lanhe
