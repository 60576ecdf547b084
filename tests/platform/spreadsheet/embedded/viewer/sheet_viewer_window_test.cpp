// The embedded application's window: the active workbook's visible sheets as tabs with the active one in
// front, the program's selection selected and in view, merges, hidden rows, frozen panes, links that jump,
// and a workbook edited or reloaded from its file shown afresh when the program brings the window up.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <utility>
#include <vector>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/viewer/application_window.h"
#include "platform/spreadsheet/embedded/viewer/cell_delegate.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "platform/spreadsheet/embedded/viewer/sheet_view_settings.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "platform/ui/message_box.h"
#include "viewer_fixture.h"

namespace {

using embedded::viewer::ApplicationWindow;
using embedded::viewer::SheetGrid;
using embedded::viewer::SheetTableModel;
using embedded::viewer::SheetViewerWindow;
using spreadsheet::RangeAddress;
using viewer_test::ViewerFixture;

// The captions in tab order, so that one comparison checks their number, order and wording.
QStringList tabTexts(const QTabWidget& tabs) {
    QStringList texts;
    for (int tab = 0; tab < tabs.count(); ++tab)
        texts << tabs.tabText(tab);
    return texts;
}

// Needs a selection to exist, since the result of selection() is used without a check.
RangeAddress selectionOf(const spreadsheet::Application& application) {
    return application.selection()->address();
}

// An account set's sheets: a voucher sheet, the trial balance (active, with a selection far down), and a
// hidden template.
class ViewerWindowTest : public ::testing::Test {
  protected:
    ViewerWindowTest() {
        vouchers.setName(QStringLiteral("凭证表"));
        vouchers.cell(1, 1).setValue(QStringLiteral("日期"));
        // A hidden sheet stays in the workbook but gets no tab, so tab numbers and sheet positions
        // part ways: the trial balance is the third sheet and tab 1.
        template_.setVisibility(spreadsheet::SheetVisibility::Hidden);
        balance.cell(200, 3).setValue(QStringLiteral("合计"));
        // C200 is far below the first screenful, so a window that did not scroll to the selection
        // would be noticed.
        balance.cell(200, 3).select();
    }

    // Members are built in this order: the sheets need the fixture, and the hook needs its
    // application. They are destroyed in reverse, so the hook goes while the application still
    // exists.
    ViewerFixture fixture;
    spreadsheet::Worksheet& vouchers = fixture.first();
    spreadsheet::Worksheet& template_ = fixture.add(QStringLiteral("科目余额表模板"));
    spreadsheet::Worksheet& balance = fixture.add(QStringLiteral("科目余额表"));
    ApplicationWindow hook{fixture.application};
};

TEST_F(ViewerWindowTest, BringToFrontShowsTheActiveSheetWithItsSelectionInView) {
    // The hook alone opens nothing; the window is made on first need. hasWindow() has to be asked
    // before window(), because window() makes one where there is none.
    EXPECT_FALSE(hook.hasWindow());
    fixture.application.bringToFront();
    ASSERT_TRUE(hook.hasWindow());
    SheetViewerWindow& window = hook.window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(tabTexts(window.sheetTabs()),
              (QStringList{QStringLiteral("凭证表"), QStringLiteral("科目余额表")}));
    EXPECT_EQ(window.sheetTabs().currentIndex(), 1);
    // Only the sheet in front is laid out; the others wait until their tab is chosen.
    EXPECT_EQ(window.sheetTabs().widget(0)->findChild<SheetGrid*>(), nullptr);

    SheetGrid* grid = window.currentGrid();
    ASSERT_NE(grid, nullptr);
    // Lets the layout and scrolling that wait in the event queue happen before positions are
    // measured.
    QApplication::processEvents();
    const QModelIndex selected = grid->model().index(199, 2);
    EXPECT_EQ(grid->view().currentIndex(), selected);
    EXPECT_TRUE(grid->view().selectionModel()->isSelected(selected));
    // The whole cell must lie inside the viewport; a cell cut off at the edge fails.
    EXPECT_TRUE(grid->view().viewport()->rect().contains(grid->view().visualRect(selected)));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("selectedCell"))->text(),
              QStringLiteral("C200    合计"));
}

TEST_F(ViewerWindowTest, ACursorParkedBesideTheTableLeavesTheSheetShownFromItsFirstColumn) {
    // As a report leaves its sheet: a wide table and the cursor in an empty cell to its right.
    balance.structure().setColumnWidth(1, 4, 60);
    balance.cell(5, 4).setValue(1);
    // L1 is empty and lies to the right of the table, which ends at column D. With four columns of
    // width 60 before it, scrolling to it would push column A out of sight.
    balance.cell(1, 12).select();
    SheetViewerWindow& window = hook.window();
    window.bringToFront();
    QApplication::processEvents();
    SheetGrid* grid = window.currentGrid();
    ASSERT_NE(grid, nullptr);
    // L1 is still the current cell; only the scrolling towards it is held back, unlike the filled
    // C200 in the test before.
    EXPECT_EQ(grid->view().currentIndex(), grid->model().index(0, 11));
    EXPECT_EQ(grid->view().horizontalScrollBar()->value(), 0) << "column A stays in sight";
}

TEST_F(ViewerWindowTest, ChoosingATabOrCellsActivatesAndSelectsThemInTheSpreadsheet) {
    SheetViewerWindow& window = hook.window();
    window.bringToFront();
    // The trial balance is in front at tab 1, so this is a real change of tab and the window
    // reacts to it.
    window.sheetTabs().setCurrentIndex(0);
    EXPECT_EQ(fixture.application.activeSheet(), &vouchers);
    // Fetched only after the change of tab: currentGrid() belongs to the sheet in front, and the
    // voucher sheet has no grid until its tab is chosen.
    SheetGrid* grid = window.currentGrid();
    // clickCell() counts from 1 as the sheet does, row first, so this is B3.
    viewer_test::clickCell(grid->view(), 3, 2);
    EXPECT_EQ(selectionOf(fixture.application), (RangeAddress{3, 2, 3, 2}));
}

TEST_F(ViewerWindowTest, ShowsMergedAreasHiddenRowsAndColumnsAndTheSheetsSizes) {
    // The sheet is arranged before the window exists, so everything checked below comes from the
    // first layout of the grid.
    balance.formatting().merge({1, 1, 2, 8});
    balance.structure().setRowsHidden(5, 6, true);
    balance.structure().setColumnsHidden(4, 4, true);
    balance.structure().setColumnWidth(2, 2, 30);
    balance.structure().setRowHeight(3, 3, 30);
    SheetViewerWindow& window = hook.window();
    window.bringToFront();
    SheetGrid* grid = window.currentGrid();
    QTableView& view = grid->view();

    EXPECT_EQ(view.rowSpan(0, 0), 2);
    // The span counts the hidden column D as well: A to H are 8 columns, though 7 of them are
    // seen.
    EXPECT_EQ(view.columnSpan(0, 0), 8);
    // Sheet rows 5 and 6 are view rows 4 and 5. View row 6 is the first one after them and must
    // stay visible.
    EXPECT_TRUE(view.isRowHidden(4));
    EXPECT_TRUE(view.isRowHidden(5));
    EXPECT_FALSE(view.isRowHidden(6));
    EXPECT_TRUE(view.isColumnHidden(3));
    // At 96 dots an inch, 30 points are 30 * 96 / 72 = 40 pixels.
    EXPECT_EQ(view.rowHeight(2), 40);  // 30 points
    // Column A keeps its default width. A ratio is tested because the width in pixels hangs on the
    // font.
    EXPECT_GT(view.columnWidth(1), 3 * view.columnWidth(0));
}

TEST_F(ViewerWindowTest, FrozenPanesStayInPlaceAndTheSelectionScrollsClearOfThem) {
    // xSplit and ySplit count the frozen columns and rows, here 1 and 5, which makes B6 the first
    // cell that scrolls. The XML has to be in place before the window lays the sheet out.
    ViewerFixture::carry(
        balance, "sheetViews",
        R"(<sheetViews><sheetView workbookViewId="0"><pane xSplit="1" ySplit="5" )"
        R"(topLeftCell="B6" activePane="bottomRight" state="frozen"/></sheetView></sheetViews>)");
    SheetViewerWindow& window = hook.window();
    window.bringToFront();
    QApplication::processEvents();
    auto& view = static_cast<embedded::viewer::SheetTableView&>(window.currentGrid()->view());
    EXPECT_EQ(view.frozenRows(), 5);
    EXPECT_EQ(view.frozenColumns(), 1);
    // Rows and columns frozen together divide the grid into four views.
    EXPECT_EQ(view.views().size(), 4);

    // The window opened at C200, so going to C40 scrolls upwards, the direction in which the
    // target could end up beneath the frozen rows.
    window.currentGrid()->showSelection({40, 3, 40, 3});
    const QRect shown = view.visualRect(view.model()->index(39, 2));
    // The first scrolling row moves up as the bar's value grows, so the sum gives its place with
    // nothing scrolled, which is the height of the frozen rows. With five rows of 20 pixels
    // scrolled by 300, it is -200 + 300 = 100. This needs a bar that counts pixels.
    const int frozenHeight = view.rowViewportPosition(5) + view.verticalScrollBar()->value();
    EXPECT_GE(shown.top(), frozenHeight);
    // Keeps the check above from passing just because the grid went back to the top.
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
}

// One notch of the wheel down, sent to a widget as the mouse gives it.
void wheelDown(QWidget& widget) {
    const QPointF point = QRectF(widget.rect()).center();
    // The wheel's angle is given in eighths of a degree: 120 is one notch of 15 degrees, and the
    // minus sign turns it towards the user. The empty point means that no pixel distance is given.
    QWheelEvent event(point, widget.mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() returns only after the widget has handled the event, so the local event lives
    // long enough and the caller can read the bar at once.
    QApplication::sendEvent(&widget, &event);
}

TEST_F(ViewerWindowTest, TheWheelOverTheGridItsScrollBarsOrAFrozenPaneScrollsTheGrid) {
    ViewerFixture::carry(
        balance, "sheetViews",
        R"(<sheetViews><sheetView workbookViewId="0"><pane xSplit="1" ySplit="2" )"
        R"(topLeftCell="B3" activePane="bottomRight" state="frozen"/></sheetView></sheetViews>)");
    // Replaces the selection at C200, so that the grid starts at the top and the bars have room to
    // grow.
    balance.cell(1, 1).select();
    SheetViewerWindow& window = hook.window();
    // Small enough for the sheet to need scrolling in both directions.
    window.resize(800, 500);
    window.bringToFront();
    QApplication::processEvents();
    auto& view = static_cast<embedded::viewer::SheetTableView&>(window.currentGrid()->view());
    ASSERT_EQ(view.views().size(), 4);
    QScrollBar& down = *view.verticalScrollBar();
    QScrollBar& across = *view.horizontalScrollBar();
    // The grid, its own bars and each pane; the wheel over the bar along the columns moves across.
    const std::vector<std::pair<QWidget*, QScrollBar*>> cases{{view.viewport(), &down},
                                                              {&down, &down},
                                                              {&across, &across},
                                                              {view.views()[1]->viewport(), &down},
                                                              {view.views()[2]->viewport(), &down},
                                                              {view.views()[3]->viewport(), &down}};
    for (const auto& [target, bar] : cases) {
        // The cases share the same two bars and each starts where the last one stopped, so only
        // the growth within a case is compared.
        const int before = bar->value();
        wheelDown(*target);
        EXPECT_GT(bar->value(), before) << target->metaObject()->className();
    }
}

TEST_F(ViewerWindowTest, ALinkJumpsToItsPlaceAndABrokenOneSaysWhy) {
    spreadsheet::Worksheet& index = fixture.add(QStringLiteral("总目录"));
    spreadsheet::Worksheet& ledger = fixture.add(QStringLiteral("明细账"));
    index.cell(2, 1).setValue(QStringLiteral("明细账"));
    // This link lives in a formula, the others are attached to cells. Together they cover targets
    // with and without the leading # and with and without quotes round the sheet name.
    index.cell(3, 1).setFormula(QStringLiteral("=HYPERLINK(\"#'科目余额表'!B7\",\"科目余额表\")"));
    index.cell(4, 1).setValue(QStringLiteral("模板"));
    index.cell(5, 1).setValue(QStringLiteral("不存在"));
    index.objects().addHyperlink({2, 1, 2, 1}, {}, QStringLiteral("明细账!A5"));
    // The sheet exists but is hidden, so it has no tab to jump to; the next link names a sheet
    // that does not exist.
    index.objects().addHyperlink({4, 1, 4, 1}, {}, QStringLiteral("#'科目余额表模板'!A1"));
    index.objects().addHyperlink({5, 1, 5, 1}, {}, QStringLiteral("没有这张表!A1"));
    index.activate();
    ui::RecordingMessages messages;
    // Sends the program's messages to the recorder until the end of the test. It is declared after
    // the recorder and therefore goes first.
    ui::ScopedMessageSink sink(messages);

    SheetViewerWindow& window = hook.window();
    window.bringToFront();
    SheetGrid* grid = window.currentGrid();
    EXPECT_EQ(grid->model().data(grid->model().index(1, 0), SheetTableModel::LinkRole).toString(),
              QStringLiteral("明细账!A5"));
    viewer_test::clickCell(grid->view(), 2, 1);
    EXPECT_EQ(fixture.application.activeSheet(), &ledger);
    EXPECT_EQ(selectionOf(fixture.application), (RangeAddress{5, 1, 5, 1}));
    EXPECT_EQ(window.sheetTabs().tabText(window.sheetTabs().currentIndex()), QStringLiteral("明细账"));
    // The jump brought another sheet to the front, so the grid is asked for again; the pointer
    // above still means the grid of 总目录.
    EXPECT_EQ(window.currentGrid()->view().currentIndex(), window.currentGrid()->model().index(4, 0));

    // tabOf() finds the tab by name, since the hidden template shifts the tabs against the sheets.
    window.sheetTabs().setCurrentIndex(window.tabOf(QStringLiteral("总目录")));
    viewer_test::clickCell(window.currentGrid()->view(), 3, 1);
    EXPECT_EQ(fixture.application.activeSheet(), &balance);
    EXPECT_EQ(selectionOf(fixture.application), (RangeAddress{7, 2, 7, 2}));

    window.sheetTabs().setCurrentIndex(window.tabOf(QStringLiteral("总目录")));
    // Checked before the broken links are tried, so that both messages counted below are theirs.
    EXPECT_TRUE(messages.texts().isEmpty());
    window.currentGrid()->activateLink(4, 1);
    window.currentGrid()->activateLink(5, 1);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("科目余额表模板")));
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("没有这张表")));
    // A link that leads nowhere leaves the user on the sheet it was on.
    EXPECT_EQ(fixture.application.activeSheet(), &index);
}

TEST(ViewerWindow, AWorkbookEditedOrReloadedFromItsFileIsShownAfresh) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    ViewerFixture fixture;
    fixture.first().cell(2, 2).setValue(QStringLiteral("读取时"));
    // Saved before the window opens, so the title has a file name to show and the workbook starts
    // without changes.
    fixture.book.saveAs(path);
    ApplicationWindow hook(fixture.application);
    SheetViewerWindow& window = hook.window();
    window.bringToFront();
    // Asks for the current grid on every call, because bringing the window up again may put a new
    // grid in place of the old one.
    const auto shownText = [&] {
        SheetGrid* grid = window.currentGrid();
        return grid->model().data(grid->model().index(1, 1), Qt::DisplayRole).toString();
    };
    // Found once and read again at the end, so the label itself has to outlive the refreshes, with
    // only its text changing.
    const auto* state = window.findChild<QLabel*>(QStringLiteral("fileState"));
    EXPECT_EQ(shownText(), QStringLiteral("读取时"));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("账套.xlsx")));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(state->text().contains(QStringLiteral("已保存")));

    // Another program changes the file; the next operation reloads it and brings the window up.
    {
        // A second application with its own copy of the workbook plays the other program. The
        // block ends it before the first one reloads.
        embedded::EmbeddedApplication other;
        spreadsheet::Workbook* copy = other.open(path);
        copy->sheet(1)->cell(2, 2).setValue(QStringLiteral("别的程序改过的内容"));
        // A30 lies below everything the first version held, so the reloaded sheet differs in
        // extent as well as in content.
        copy->sheet(1)->cell(30, 1).setValue(1.0);
        copy->save();
    }
    EXPECT_TRUE(fixture.application.refreshFromDisk().isEmpty());
    fixture.application.bringToFront();
    EXPECT_EQ(shownText(), QStringLiteral("别的程序改过的内容"));

    // An operation edits the workbook in memory.
    fixture.book.sheet(1)->cell(2, 2).setValue(12.5);
    // The change was made through the engine, not the window; bringing the window up is what has
    // to show it.
    fixture.application.bringToFront();
    EXPECT_EQ(shownText(), QStringLiteral("12.5"));
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(state->text().contains(QStringLiteral("有尚未保存的更改")));
}

TEST(ViewerWindow, ListsTheOpenWorkbooksAndShowsTheOneChosen) {
    ViewerFixture fixture;
    fixture.first().setName(QStringLiteral("账套表"));
    // The workbook added last is the active one, so the window starts with its sheet, 总目录.
    spreadsheet::Workbook& exported = *fixture.application.addWorkbook();
    exported.sheet(1)->setName(QStringLiteral("总目录"));
    SheetViewerWindow window(fixture.application);
    auto* list = window.findChild<QComboBox*>(QStringLiteral("workbookList"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(window.sheetTabs().tabText(0), QStringLiteral("总目录"));

    list->setCurrentIndex(0);
    // Qt emits activated() only when a user picks an entry. setCurrentIndex() does not, so the
    // test emits it by hand to stand for the choice.
    emit list->activated(0);
    EXPECT_EQ(fixture.application.activeWorkbook(), &fixture.book);
    EXPECT_EQ(window.sheetTabs().tabText(0), QStringLiteral("账套表"));
    EXPECT_TRUE(window.windowTitle().startsWith(fixture.book.name()));
}

TEST(ViewerWindow, OpensTheFileInTheDesktopProgramAfterWarningOfUnsavedChanges) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    ViewerFixture fixture;
    fixture.book.saveAs(path);
    SheetViewerWindow window(fixture.application);
    QStringList opened;
    // Takes the place of starting a real program: it notes the file and reports success.
    window.setDesktopOpener([&](const QString& file) {
        opened << file;
        return true;
    });
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);

    // There are no unsaved changes yet, so the file opens without a question.
    window.findChild<QPushButton*>(QStringLiteral("openInDesktop"))->click();
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(messages.texts().isEmpty());

    fixture.first().cell(1, 1).setValue(1.0);
    window.refresh();
    window.openInDesktopProgram();  // the question is answered No
    // Still only the first opening: a No stops before the opener is called.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    // The answer has to be scripted beforehand, because the question is asked and answered inside
    // the call that follows.
    messages.scriptAnswer(ui::Answer::Yes);
    window.openInDesktopProgram();
    EXPECT_EQ(opened.size(), 2);

    // An opener that fails. The workbook still has unsaved changes, so the question comes first
    // and needs its Yes; the failure message is then the last text.
    window.setDesktopOpener([](const QString&) { return false; });
    messages.scriptAnswer(ui::Answer::Yes);
    window.openInDesktopProgram();
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("无法用桌面的电子表格程序打开")));
}

TEST(ViewerWindow, AClosedWorkbookLeavesAnEmptyWindowAndTheHookGoesWithItsOwner) {
    ViewerFixture fixture;
    fixture.first().cell(1, 1).setValue(QStringLiteral("内容"));
    {
        // The inner block ends the hook, and its window with it, while the application lives on
        // for the last call of the test.
        ApplicationWindow hook(fixture.application);
        SheetViewerWindow& window = hook.window();
        window.bringToFront();
        // Taken before the workbook closes, to stand for a grid still on screen. It may be used
        // only until bringToFront() below, after which the window has no current grid.
        SheetGrid* grid = window.currentGrid();
        fixture.book.close(false);
        // A grid still on screen reads nothing from the closed workbook.
        EXPECT_EQ(grid->model().data(grid->model().index(0, 0), Qt::DisplayRole).toString(), QString());
        // Makes the grid paint itself, so the drawing code as well as the model has to cope with
        // the closed workbook.
        grid->grab();
        fixture.application.bringToFront();
        EXPECT_EQ(window.currentGrid(), nullptr);
        EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("noWorkbook"))->isVisibleTo(&window));
    }
    fixture.application.bringToFront();  // no window any more: nothing happens
}

// Looks for a dark pixel, one of lightness below 128, leaving out two pixels along each side so
// that grid lines and strokes at the edge do not count. In a cell 20 pixels high with its top at
// 0, rows 2 to 17 are searched.
bool hasInk(const QImage& image, const QRect& area) {
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y)
        for (int x = area.left() + 2; x < area.right() - 1; ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}

TEST(ViewerWindow, PaintsFillsAndLetsLongTextsRunOverEmptyNeighbours) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    spreadsheet::FormatChange fill;
    fill.fillColor = spreadsheet::Color::fromRgb(0xFFFF00);
    sheet.formatting().applyFormat({2, 2, 2, 2}, fill);
    const QString longText = QStringLiteral("核算单位：澜禾示例贸易有限公司第一分公司");
    sheet.cell(4, 1).setValue(longText);  // runs over B4 and C4
    sheet.cell(5, 1).setValue(longText);
    sheet.cell(5, 2).setValue(QStringLiteral("x"));  // stops it at B5
    // C5 stays empty, so ink in it could only come from the long text running on past B5.
    sheet.cell(5, 3).setValue(QString());
    // Moves the selection away from the cells examined, so that its highlight does not change
    // their colours.
    sheet.cell(9, 9).select();
    SheetGrid grid(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    grid.resize(600, 300);
    grid.show();
    QApplication::processEvents();
    // The picture is of the viewport alone because visualRect() measures from the viewport's
    // corner; with the headers included, every rectangle would be off.
    const QImage image = grid.view().viewport()->grab().toImage();
    const auto cellRect = [&](int row, int column) {
        return grid.view().visualRect(grid.model().index(row - 1, column - 1));
    };
    EXPECT_EQ(image.pixelColor(cellRect(2, 2).center()), QColor(0xFF, 0xFF, 0x00));
    // C2 next to the filled cell must stay white, so the fill ends at its cell.
    EXPECT_EQ(image.pixelColor(cellRect(2, 3).center()), QColor(Qt::white));
    EXPECT_TRUE(hasInk(image, cellRect(4, 2)));
    EXPECT_FALSE(hasInk(image, cellRect(5, 3)));
}

TEST(ViewerWindow, ANumberTooWideForItsCellShowsHashMarksNotCutDigits) {
    const QFont font;
    const QString amount = QStringLiteral("2,134,285.20");
    // Measured with the font that is passed on, so the test holds whatever the default font is. A
    // width exactly equal to the text still counts as fitting.
    const int wide = QFontMetrics(font).horizontalAdvance(amount);
    EXPECT_EQ(embedded::viewer::textThatFits(amount, true, font, wide), amount);
    const QString narrow = embedded::viewer::textThatFits(amount, true, font, wide / 2);
    // Without this check an empty result would pass the next line, since zero hash marks also make
    // an empty string.
    EXPECT_FALSE(narrow.isEmpty());
    EXPECT_EQ(narrow, QString(narrow.size(), QLatin1Char('#')));
    // The second argument marks a number. A text comes back whole even for 5 pixels, because a cut
    // text can still be read rightly while cut digits would show another amount.
    EXPECT_EQ(embedded::viewer::textThatFits(QStringLiteral("库存现金和银行存款"), false, font, 5),
              QStringLiteral("库存现金和银行存款"));
}

}  // namespace
