// Every guide, help and service page drawn offscreen at the size it opens with: each text lies inside the
// page, fits its box whole and has a glyph for every character.

#include <QGlyphRun>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTextLayout>
#include <memory>

#include "guide_fixture.h"
#include "guides/windows/audit_service_form9300.h"
#include "guides/windows/cloud_service_links_form9016.h"
#include "guides/windows/cloud_service_pictures_form9010.h"
#include "guides/windows/control_installer_form9030.h"
#include "guides/windows/first_use_wizard_form9009.h"
#include "guides/windows/help_downloads_form9005.h"
#include "guides/windows/macro_module_prompt_form9006.h"
#include "guides/windows/navigation_guide_form9007.h"
#include "guides/windows/quick_entry_guide_form9901.h"
#include "guides/windows/service_page_form9912.h"
#include "platform/ui/units.h"
#include "session/session.h"

namespace guides {
namespace {

// Works on its own copy of the text. Breaks and spaces at the end would be measured as extra lines
// or width though they draw nothing: "a\n\n" would count as three lines and is cut to "a". A text
// made only of them becomes empty, and the caller skips it.
QString withoutTrailingBreaks(QString text) {
    while (!text.isEmpty() && (text.back() == QLatin1Char('\n') || text.back() == QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Lays the text out in the given font and looks through the glyphs chosen for it. Empty text has
// no glyph to fail on and gives true.
bool hasEveryGlyph(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    // Glyph runs exist only for lines that have been laid out, so a line must be created between
    // beginLayout and endLayout before they are read.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 index : run.glyphIndexes()) {
            // Index 0 is the glyph a font draws for a character it does not have, usually an empty
            // box.
            if (index == 0)
                return false;
        }
    }
    return true;
}

// One pixel that differs from the background is enough. QRect counts its bottom and right edges as
// inside, hence the <= in both loops, while the image's height and width lie one past the last
// pixel, hence the <.
bool drawsSomethingIn(const QImage& image, const QRect& area, QRgb background) {
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// The texts of the page as it shows now, each checked whole.
void expectTextsUnclipped(QWidget& page) {
    const QImage drawn = page.grab().toImage();
    // Boxes are measured in widget coordinates and looked up as image pixels, which agrees only
    // while both have the same size. On a display with a pixel ratio of 2 the image would be twice
    // as large and the check stops here. The ASSERT leaves this helper only, so the calling test
    // carries on.
    ASSERT_EQ(drawn.size(), page.size());
    const QRgb background = page.palette().color(QPalette::Window).rgb();
    for (QLabel* label : page.findChildren<QLabel*>()) {
        const QString text = withoutTrailingBreaks(label->text());
        // Labels on a tab that is not in front do not count as visible to the page, so a page with
        // tabs has to be checked once for each tab.
        if (text.isEmpty() || !label->isVisibleTo(&page))
            continue;
        SCOPED_TRACE(label->objectName().toStdString() + " " + text.toStdString());
        // A label may sit inside a tab or another container, so its corner is mapped to page
        // coordinates before it is compared with the page.
        const QRect box(label->mapTo(&page, QPoint(0, 0)), label->size());
        EXPECT_TRUE(page.rect().contains(box)) << "outside the page";
        // The height of 100000 is in effect no limit, so the result is the height the text needs
        // once wrapped at the label's inner width. If that comes to 48 pixels in a box 40 high,
        // the next check fails.
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(0, 0, label->contentsRect().width(), 100000),
                                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        EXPECT_LE(needed.height(), label->contentsRect().height()) << "clipped at the bottom";
        // Wrapping breaks only between words, so a single word wider than the box still shows up
        // here.
        EXPECT_LE(needed.width(), label->contentsRect().width()) << "clipped at the right";
        EXPECT_TRUE(hasEveryGlyph(text, label->font()));
        // A text can fit and have all its glyphs yet be invisible, for instance when drawn in the
        // background colour; this looks at the pixels themselves.
        EXPECT_TRUE(drawsSomethingIn(drawn, box, background));
    }
    for (QPushButton* button : page.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&page))
            continue;
        SCOPED_TRACE(button->objectName().toStdString() + " " + button->text().toStdString());
        const QRect box(button->mapTo(&page, QPoint(0, 0)), button->size());
        EXPECT_TRUE(page.rect().contains(box)) << "outside the page";
        // Button text does not wrap, so it is measured as one line, with 8 pixels kept for the
        // frame: a button 100 wide may hold a text of at most 92.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
        EXPECT_TRUE(hasEveryGlyph(button->text(), button->font()));
    }
}

class GuidePagesRenderTest : public testing::GuidePageTest {
  protected:
    lanhe::Session session;
};

TEST_F(GuidePagesRenderTest, EveryPageShowsItsTextsWhole) {
    // Held through their common base, so one loop can open, check and hide them all. Form9912 is
    // absent because its tabs need the separate test below.
    std::vector<std::unique_ptr<GuidePage>> pages;
    pages.push_back(std::make_unique<Form9030>(settings, InstallationCheckSetup{}, links));
    pages.push_back(std::make_unique<Form9007>(session, settings, links));
    pages.push_back(std::make_unique<Form9009>(settings, links));
    pages.push_back(std::make_unique<Form9901>(links));
    pages.push_back(std::make_unique<Form9005>(settings, links));
    pages.push_back(std::make_unique<Form9006>(settings, links));
    pages.push_back(std::make_unique<Form9300>(settings, links));
    pages.push_back(std::make_unique<Form9010>(settings, links));
    pages.push_back(std::make_unique<Form9016>(settings, links));
    for (const auto& page : pages) {
        SCOPED_TRACE(page->objectName().toStdString());
        page->open();
        expectTextsUnclipped(*page);
        // hide() takes the page off the screen without a close event, so the windows that some
        // pages bring up on closing stay out of this test.
        page->hide();
    }
}

TEST_F(GuidePagesRenderTest, TheServicePageShowsEachTabsTextsWhole) {
    // Set before the page is built, because the last check expects Label30 to end with exactly
    // this text.
    ASSERT_TRUE(settings.setSupportContact(QStringLiteral("售后电话 400-000-0000（工作日 9:00-17:00）")));
    Form9912 page(settings, links);
    page.open();
    EXPECT_EQ(page.width(), ui::twips(13455));
    for (int tab = 0; tab < page.SSTab1->count(); ++tab) {
        SCOPED_TRACE(page.SSTab1->tabText(tab).toStdString());
        // Bringing the tab to the front makes its labels visible to the page, and so part of the
        // check that follows.
        page.SSTab1->setCurrentIndex(tab);
        expectTextsUnclipped(page);
    }
    EXPECT_TRUE(page.Label30->text().endsWith(QStringLiteral("售后电话 400-000-0000（工作日 9:00-17:00）")));
}

TEST_F(GuidePagesRenderTest, PagesOpenAtTheirGivenSizes) {
    Form9030 installer(settings, {}, links);
    // The installer is measured after opening, the pages below as soon as they are built.
    installer.open();
    // Tall enough to show step five and its button.
    EXPECT_GE(installer.height(), installer.Command3->geometry().bottom());
    EXPECT_EQ(installer.width(), ui::twips(12075));
    Form9007 navigation(session, settings, links);
    EXPECT_EQ(navigation.size(), ui::twipsSize(12990, 6660));
    Form9009 wizard(settings, links);
    EXPECT_EQ(wizard.size(), ui::twipsSize(6660, 3645));
    Form9901 quickEntry(links);
    EXPECT_EQ(quickEntry.size(), ui::twipsSize(15135, 6225));
    Form9005 helpDownloads(settings, links);
    EXPECT_EQ(helpDownloads.size(), ui::twipsSize(7110, 5175));
    Form9006 macroPrompt(settings, links);
    // Taller than given by the note on what the steps mean on this computer.
    EXPECT_EQ(macroPrompt.size(), ui::twipsSize(8175, 5520));
}

}  // namespace
}  // namespace guides
