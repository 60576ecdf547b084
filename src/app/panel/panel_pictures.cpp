/*
 * Draws the panel's small pictures with QPainter at fixed sizes, so each call returns a newly made
 * pixmap. The icons and the advert start from a transparent canvas and take their colours from the
 * panel's palette, apart from the grey of the resting options icon; the contact code is painted in
 * black modules on white.
 */
#include "app/panel/panel_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "app/panel/panel_colours.h"
#include "platform/ui/units.h"

namespace lanhe::panel_pictures {

namespace {

QPixmap blank(int width, int height) {
    QPixmap picture(width, height);
    // A new QPixmap holds undefined pixels, so it must be filled before anything is painted on it.
    picture.fill(Qt::transparent);
    return picture;
}

}  // namespace

QPixmap optionsIcon(bool hovered) {
    QPixmap picture = blank(24, 24);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = hovered ? ui::vbColor(panel_colours::Blue) : QColor(96, 96, 96);
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(12, 12);
    // Eight teeth stand 45 degrees apart, each running from radius 7 to radius 10. Tooth 2 has the
    // angle pi/2 and goes from (12, 19) to (12, 22), downwards because y grows towards the bottom.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double angle = tooth * std::numbers::pi / 4;
        painter.drawLine(centre + QPointF(7 * std::cos(angle), 7 * std::sin(angle)),
                         centre + QPointF(10 * std::cos(angle), 10 * std::sin(angle)));
    }
    painter.setPen(QPen(colour, 2));
    // With a pen 2 wide the rim covers radius 5 to 7 and so touches the inner ends of the teeth.
    painter.drawEllipse(centre, 6, 6);
    painter.drawEllipse(centre, 2.5, 2.5);
    return picture;
}

QPixmap foldAway() {
    QPixmap picture = blank(22, 22);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::vbColor(panel_colours::Blue), 2));
    painter.drawRoundedRect(QRectF(1, 1, 20, 20), 4, 4);
    painter.drawLine(QPointF(6, 11), QPointF(16, 11));
    return picture;
}

QPixmap contactCode() {
    constexpr int modules = 21;
    constexpr int moduleSize = 4;
    constexpr int margin = 4;
    // Each side is 21 * 4 + 2 * 4 = 92 pixels, which leaves a white border of 4 around the
    // modules.
    QPixmap picture(modules * moduleSize + 2 * margin, modules * moduleSize + 2 * margin);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Takes the row first, though the row sets y: row 1, column 2 is painted at x = 4 + 8 = 12, y
    // = 4 + 4 = 8.
    const auto module = [&](int row, int column) {
        painter.fillRect(margin + column * moduleSize, margin + row * moduleSize, moduleSize, moduleSize,
                         Qt::black);
    };
    // Three corner squares and a fixed scatter between them: it reads as a code, and the installation
    // puts the maker's real one in its place.
    const auto finder = [&](int top, int left) {
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 7; ++column) {
                // The outer ring and the 3 by 3 core are black; the ring of modules between them
                // keeps the white background.
                const bool ring = row == 0 || row == 6 || column == 0 || column == 6;
                const bool core = row >= 2 && row <= 4 && column >= 2 && column <= 4;
                if (ring || core)
                    module(top + row, left + column);
            }
        }
    };
    finder(0, 0);
    finder(0, modules - 7);
    finder(modules - 7, 0);
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            // The reserved corners are 8 modules wide, one more than the squares, so a white strip
            // separates each square from the scatter.
            const bool inFinder = (row < 8 && column < 8) || (row < 8 && column >= modules - 8) ||
                                  (row >= modules - 8 && column < 8);
            // The remainder picks about two modules in five, the same ones on every call. In row
            // 0, column 10 gives 130 % 5 = 0 and is black, while column 8 gives 104 % 5 = 4 and
            // stays white.
            if (!inFinder && (row * 7 + column * 13 + row * column) % 5 < 2)
                module(row, column);
        }
    }
    return picture;
}

QPixmap cloudServiceAdvert() {
    QPixmap picture = blank(ui::twips(2200), ui::twips(800));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pulled in by one pixel on each side so that the outline is not cut off at the picture's
    // edge.
    const QRectF frame = QRectF(picture.rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(ui::vbColor(panel_colours::HoverColour));
    painter.setPen(QPen(ui::vbColor(panel_colours::Blue), 1));
    painter.drawRoundedRect(frame, 6, 6);
    painter.setPen(ui::vbColor(panel_colours::Blue));
    painter.drawText(frame, Qt::AlignCenter, QStringLiteral("云记账服务\n免费试用"));
    return picture;
}

}  // namespace lanhe::panel_pictures
