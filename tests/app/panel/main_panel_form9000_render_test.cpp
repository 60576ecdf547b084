// The panel as start-up shows it and as the vouchers tab lays it out, drawn offscreen: the Chinese
// captions of the tab strip and the vouchers tab, each at its place in twips.

#include <QGlyphRun>
#include <QImage>
#include <QPixmap>
#include <QTextLayout>

#include "app/panel/panel_label.h"
#include "panel_fixture.h"

namespace lanhe {
namespace {

struct Caption {
    const char* control;
    const char* text;
    int left;
    int top;
};

const Caption VouchersTabCaptions[] = {
    {"Label2", " 凭证", 720, 165},
    {"Label7", " 账簿", 2040, 165},
    {"Label6", " 报表", 3405, 165},
    {"Label8", " 设置", 4800, 165},
    {"Label54", " 固资", 6120, 165},
    {"Label3", " 帮助", 7470, 165},
    {"Label5", "1、常用设置软件升级", 720, 1000},
    {"Label41", "2、打印预览选中凭证", 720, 1360},
    {"Label42", "3、打开科目选择界面", 720, 1720},
    {"Label53", "4、期末损益结转", 720, 2080},
    {"Label58", "5、数据检查", 720, 2440},
    {"Label71", "6、一键打印选中凭证", 720, 2800},
    {"Label77", "7、其他财务软件导入", 720, 3160},
    {"Label80", "8、凭证表选项", 2880, 1000},
    {"Label81", "9、云记账服务", 2880, 1360},
    {"Label82", "10、凭证列表", 2880, 1720},
    {"Label60", "   软件问题处理流程", 4620, 950},
    {"Label62", "   提供各地审计、验资报告", 4620, 1670},
    {"Label63", "   下载 Word版使用教程", 4620, 2030},
    {"Label78", "  凭证表搜索", 6320, 3315},
};

// Whether the drawn panel has anything but its background inside the rectangle.
bool drawsSomethingIn(const QImage& image, const QRect& area) {
    const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// Whether the fonts the label draws with, fallbacks included, have a glyph for every character of its
// caption: a missing one would be drawn as an empty box, which still counts as "something drawn".
bool hasEveryGlyph(const QLabel& label) {
    QTextLayout layout(label.text(), label.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 index : run.glyphIndexes()) {
            if (index == 0)
                return false;
            ++glyphs;
        }
    }
    return glyphs > 0;
}

class RenderTest : public panel_testing::PanelTest {};

TEST_F(RenderTest, TheVouchersTabDrawsItsChineseCaptionsAtTheirPlaces) {
    ASSERT_TRUE(settings().setHomePageAddress("https://lanhe.example/"));
    panel().Label2_Click();
    const QImage drawn = panel().grab().toImage();
    ASSERT_EQ(drawn.size(), ui::twipsSize(9600, 4850));

    for (const Caption& caption : VouchersTabCaptions) {
        SCOPED_TRACE(caption.control);
        const auto* label = panel().findChild<PanelLabel*>(caption.control);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->text(), QString::fromUtf8(caption.text));
        EXPECT_EQ(label->pos(), ui::twips(caption.left, caption.top));
        EXPECT_TRUE(drawsSomethingIn(drawn, label->geometry()));
        EXPECT_TRUE(hasEveryGlyph(*label)) << "a character of the caption has no glyph";
    }
    for (const char* tabLabel : {"Label2", "Label7", "Label6", "Label8", "Label54", "Label3"}) {
        EXPECT_EQ(panel().findChild<QWidget*>(tabLabel)->size(), ui::twipsSize(1200, 360)) << tabLabel;
    }
    EXPECT_EQ(panel().Label67->text(), "澜禾软件网址： https://lanhe.example/");
    EXPECT_EQ(panel().Label67->pos(), ui::twips(4950, 3850));
    EXPECT_EQ(panel().Text9->geometry(), twipsRect(4640, 3315, 1500, 360));
    EXPECT_EQ(panel().Text6->geometry(), twipsRect(4665, 3405, 1440, 260));
    EXPECT_EQ(panel().Image6->pos(), ui::twips(4620, 2390));
}

TEST_F(RenderTest, StartUpShowsTheVouchersEntriesButNotTheWebAddressLine) {
    EXPECT_EQ(panel().size(), ui::twipsSize(9600, 4800));
    EXPECT_FALSE(panel().Label5->isHidden());
    EXPECT_FALSE(panel().Label78->isHidden());
    EXPECT_TRUE(panel().Label67->isHidden());
    EXPECT_TRUE(panel().Image6->isHidden());
    EXPECT_TRUE(panel().Command2->isHidden());
    EXPECT_TRUE(panel().Label55->isHidden());
    EXPECT_EQ(panel().windowTitle(), "澜禾财务软件Excel版/2020.12");
}

TEST_F(RenderTest, ThePanelCannotBeMaximised) {
    panel().show();
    panel().showMaximized();
    EXPECT_FALSE(panel().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(panel().size(), ui::twipsSize(9600, 4800));
}

}  // namespace
}  // namespace lanhe
