/*
 * A small oval window kept on top that shows or hides the main panel on a click, can be dragged,
 * and opens a ledger by hotkey from the trial balance sheet. Form_Load binds the session and
 * places the window once, from coordinates on the information sheet. The Qt mouse events go
 * through Form_MouseDown and Form_MouseMove, and the release counts as a click only if nothing was
 * dragged in between. Keys go through Form_KeyDown to openHotkeyLedger, which does its work on the
 * session bound by Form_Load. setLinks must have supplied the main panel and the ledger builder
 * before the first click or hotkey.
 */
#include "app/floating/floating_window_form9001.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cassert>
#include <optional>

#include "app/panel/panel_colours.h"
#include "platform/os/process_list.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "platform/ui/window_layer.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/chart_sheet.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_values.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

// Below the main panel, which stands at the top right beside the sheets.
constexpr int kDefaultTop = 5400;
// The window may sit partly above the top edge, but never so far that it cannot be grabbed.
constexpr int kLowestTop = -1200;
constexpr int kBottomMargin = 1500;
constexpr int kLeftmost = 10;
// In twips, like the others: a strip this wide stays on screen at the right edge, so the window
// can still be grabbed.
constexpr int kRightMargin = 380;

// Empty or zero: nothing stored. A number: that number. Anything else: unreadable.
enum class Stored { Nothing, Value, Unreadable };
// Writes value only when the cell holds a whole number. As zero means nothing stored, a coordinate
// of exactly 0 cannot be kept.
Stored storedCoordinate(const spreadsheet::CellValue& cell, int& value) {
    if (cell.isEmpty())
        return Stored::Nothing;
    const std::optional<int> number = workbook::infoWholeNumberFromCell(cell);
    if (!number)
        return Stored::Unreadable;
    value = *number;
    return value == 0 ? Stored::Nothing : Stored::Value;
}

// Measures the primary screen only; without a screen it assumes 1024 by 768 pixels.
QSize screenSizeInTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
    return {ui::toTwips(pixels.width()), ui::toTwips(pixels.height())};
}

}  // namespace

// Works in twips throughout. One unreadable coordinate discards both, while a missing one takes
// just its own default. On a screen of 28800 by 16200 with a window 1665 wide, a stored top of
// 20000 is cut to 16200 - 1500 = 14700, and an empty left becomes 28800 - 1665 = 27135.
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
        // The inner max keeps the upper bound from falling below the lower one on a tiny screen,
        // where std::clamp would be undefined.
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
    // Lets a click give the window the keyboard focus, without which the hotkeys would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("点击显示或隐藏主界面，按住左键可拖动"));
    links_.findProcess = os::FindProcessId;
}

// Replaces all links at once. An empty findProcess gets the default again, because Form_KeyDown
// calls it without a test and an empty std::function throws.
void Form9001::setLinks(FloatingWindowLinks links) {
    if (!links.findProcess)
        links.findProcess = os::FindProcessId;
    links_ = std::move(links);
}

// Works on the first call only: later calls keep the first session and leave the window where the
// user dragged it.
void Form9001::Form_Load(Session& session) {
    if (session_ != nullptr)
        return;
    session_ = &session;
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
            // Read one after the other: if the second read throws, the top already read still
            // counts and the left takes its default.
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

void Form9001::Form_Click() {
    assert(links_.mainPanel && "the program links the floating window to its main panel");
    QWidget& panel = links_.mainPanel();
    // Qt reports a minimised window as visible, so that case is tested apart and the panel is
    // restored rather than hidden.
    if (panel.isVisible() && !panel.isMinimized()) {
        panel.hide();
        return;
    }
    panel.showNormal();
}

void Form9001::Form_MouseDown(QPoint positionInWindow) {
    dragStart_ = positionInWindow;
    dragged_ = false;
}

// The position is relative to the window, so dragStart_ stays fixed during a drag. Pressed at (20,
// 30) and moved to (25, 30), the shift is 5; the window follows by 5 and the pointer is at (20,
// 30) in it again. Any other button held along with the left stops the movement.
void Form9001::Form_MouseMove(Qt::MouseButtons buttons, QPoint positionInWindow) {
    if (buttons != Qt::LeftButton)
        return;
    const QPoint shift = positionInWindow - dragStart_;
    // A move event without a shift must not set dragged_, or a click with a still hand would be
    // taken for a drag.
    if (shift.isNull())
        return;
    move(pos() + shift);
    dragged_ = true;
}

void Form9001::Form_KeyDown(int qtKey) {
    // The security program blocks every key alike, as its interception does not know the hotkeys.
    if (links_.findProcess(SecurityTrayProcess) != 0) {
        ui::MessageBox(SecurityProgramMessage);
        return;
    }
    if (!isLedgerHotkey(qtKey) || session_ == nullptr)
        return;
    // Spreadsheet errors from anywhere in openHotkeyLedger end here as a message, since exceptions
    // must not pass through Qt's event handling.
    try {
        openHotkeyLedger(*session_);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

void Form9001::openHotkeyLedger(Session& session) {
    // Another sheet in front, or no spreadsheet at all: the keys are no hotkeys there.
    spreadsheet::Application* application = session.binding.spreadsheetApp;
    if (application == nullptr)
        return;
    spreadsheet::Worksheet* sheet = application->activeSheet();
    if (sheet == nullptr || !isTrialBalanceSheetName(sheet->name()))
        return;

    // The result holds either the ledger request or the message that says why the cells give none.
    std::variant<HotkeyLedger, QString> request = hotkeyLedgerFromCells(
        sheet->range(QStringLiteral("K1")).value(), sheet->range(QStringLiteral("L1")).value(),
        sheet->range(QStringLiteral("M1")).value());
    if (const QString* message = std::get_if<QString>(&request)) {
        ui::MessageBox(*message);
        return;
    }
    // A reference into request, so the changes below land in the variant, which has to outlive the
    // call to openLedger.
    HotkeyLedger& ledger = std::get<HotkeyLedger>(request);
    ledger.sourceSheet = sheet->name();

    spreadsheet::Workbook* workbook = session.binding.accountWorkbook;
    if (workbook == nullptr || !workbook->isOpen()) {
        ui::MessageBox(MissingWorkbookMessage);
        return;
    }
    // The years are taken from the information sheet only when the account list is linked and
    // empty; otherwise the session's ledger years stand as they are.
    if (links_.accountListCount && links_.accountListCount() == 0) {
        spreadsheet::Worksheet& info = workbook->sheetNamed(workbook::InfoSheet.toString());
        const std::variant<std::pair<int, int>, QString> years =
            hotkeyLedgerYears(readInfoCell(info, workbook::InfoSetting::LedgerStartYear),
                              readInfoCell(info, workbook::InfoSetting::LedgerEndYear),
                              session.binding.firstVoucherYear, session.binding.lastVoucherYear);
        if (const QString* message = std::get_if<QString>(&years)) {
            ui::MessageBox(*message);
            return;
        }
        const auto [startYear, endYear] = std::get<std::pair<int, int>>(years);
        // Set only once both years are accepted, and in the session rather than in the request, so
        // they remain after this ledger.
        session.ledgerOptions.years.startYear = startYear;
        session.ledgerOptions.years.endYear = endYear;
    }

    // Without a chart the format stays as it was; the ledger builder then reports the missing chart.
    if (spreadsheet::Worksheet* chart = workbook->findSheet(workbook::ChartSheet.toString())) {
        const int lastRow = std::min(chart->lastUsedRow(), HotkeyChartLastRow);
        // A chart that ends above its first data row has no accounts, so the format stays as it
        // was.
        if (lastRow >= workbook::ChartFirstDataRow) {
            const int lastColumn = workbook::columnNumber(workbook::ChartColumn::QuantityFlag);
            // Fetched in one read, and from row 1 and column 1, so that places in the block agree
            // with the sheet's own rows and columns.
            const spreadsheet::CellBlock cells =
                chart->range(spreadsheet::RangeAddress{1, 1, lastRow, lastColumn}).values();
            ledger.format = ledgerFormatOfAccount(cells, ledger.accountCode);
        }
    }

    assert(links_.openLedger && "the program links the floating window to the ledger builder");
    links_.openLedger(ledger);
}

void Form9001::mousePressEvent(QMouseEvent* event) {
    Form_MouseDown(event->position().toPoint());
    event->accept();
}

void Form9001::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove(event->buttons(), event->position().toPoint());
    event->accept();
}

void Form9001::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The click waits for the release because only then is it known whether the press became a
    // drag.
    if (event->button() == Qt::LeftButton && !dragged_)
        Form_Click();
    dragged_ = false;
}

void Form9001::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(event->key());
    event->accept();
}

// The face: the panel's colours in an ellipse with the program's name, drawn so no picture file is needed.
void Form9001::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and lies half outside the ellipse, so an inset of 1 keeps the rim from
    // being cut off.
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    QRadialGradient gradient(face.center(), face.width() / 2);
    gradient.setColorAt(0, ui::vbColor(panel_colours::HoverColour));
    gradient.setColorAt(1, ui::vbColor(panel_colours::SelectedColour));
    painter.setBrush(gradient);
    painter.setPen(QPen(ui::vbColor(panel_colours::Orange), 2));
    painter.drawEllipse(face);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.6);
    painter.setFont(font);
    painter.setPen(ui::vbColor(panel_colours::Blue));
    painter.drawText(face, Qt::AlignCenter, QStringLiteral("澜禾"));
}

}  // namespace lanhe
