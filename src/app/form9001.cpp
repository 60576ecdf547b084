#include "app/form9001.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/units.h"
#include "platform/ui/window_layer.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_values.h"
#include "workbook/session.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

constexpr int kDefaultTop = 3000;
// The window may sit partly above the top edge, but never so far that it cannot be grabbed.
constexpr int kLowestTop = -1200;
constexpr int kBottomMargin = 1500;
constexpr int kLeftmost = 10;
constexpr int kRightMargin = 380;

// Empty or zero: nothing stored. A number: that number. Anything else: unreadable.
enum class Stored { Nothing, Value, Unreadable };
Stored storedCoordinate(const spreadsheet::CellValue& cell, int& value) {
    if (cell.isEmpty())
        return Stored::Nothing;
    const std::optional<int> number = workbook::infoWholeNumberFromCell(cell);
    if (!number)
        return Stored::Unreadable;
    value = *number;
    return value == 0 ? Stored::Nothing : Stored::Value;
}

QSize screenSizeInTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
    return {ui::toTwips(pixels.width()), ui::toTwips(pixels.height())};
}

}  // namespace

QPoint floatingWindowPlace(const spreadsheet::CellValue& storedTop, const spreadsheet::CellValue& storedLeft,
                           QSize screenTwips, int windowWidthTwips) {
    const QPoint fallback(screenTwips.width() - windowWidthTwips, kDefaultTop);
    int top = 0;
    int left = 0;
    const Stored topStored = storedCoordinate(storedTop, top);
    const Stored leftStored = storedCoordinate(storedLeft, left);
    if (topStored == Stored::Unreadable || leftStored == Stored::Unreadable)
        return fallback;

    if (topStored == Stored::Nothing) {
        top = kDefaultTop;
    } else {
        top = std::clamp(top, kLowestTop, std::max(kLowestTop, screenTwips.height() - kBottomMargin));
    }
    if (leftStored == Stored::Nothing) {
        left = fallback.x();
    } else {
        left = std::clamp(left, kLeftmost, std::max(kLeftmost, screenTwips.width() - kRightMargin));
    }
    return {left, top};
}

Form9001::Form9001(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form9001"));
    setWindowTitle(QStringLiteral("澜禾"));
    setFixedSize(ui::twipsSize(1665, 1470));
}

void Form9001::Form_Load(Session& session) {
    if (loaded_)
        return;
    loaded_ = true;
    // On top and oval before the information sheet is touched, so a failure below changes neither.
    ui::SetFormTopmost(this, -1);
    ui::applyEllipticShape(this);

    const QSize screen = screenSizeInTwips();
    const int width = ui::toTwips(this->width());
    spreadsheet::CellValue top;
    spreadsheet::CellValue left;
    spreadsheet::Workbook* workbook = session.binding.accountWorkbook;
    try {
        if (workbook != nullptr && workbook->isOpen()) {
            spreadsheet::Worksheet& infoSheet = workbook->sheetNamed(workbook::InfoSheet.toString());
            top = readInfoCell(infoSheet, workbook::InfoSetting::FloatButtonTop);
            left = readInfoCell(infoSheet, workbook::InfoSetting::FloatButtonLeft);
        }
    } catch (const spreadsheet::SpreadsheetError&) {
        // Without an information sheet the window takes its default place; placing it is no reason to
        // trouble the user.
    }
    const QPoint place = floatingWindowPlace(top, left, screen, width);
    move(ui::twips(place.x()), ui::twips(place.y()));
}

void Form9001::showFloating(Session& session) {
    Form_Load(session);
    show();
}

int Form9001::topTwips() const {
    return ui::toTwips(y());
}
int Form9001::leftTwips() const {
    return ui::toTwips(x());
}

}  // namespace lanhe
