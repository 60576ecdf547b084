// The viewer tells the workbook's watchers which cells the user selects, and shows what they write in
// answer; the program's own selecting is not the user's and tells nobody.

#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "platform/spreadsheet/embedded/viewer/application_window.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "viewer_fixture.h"

namespace {

using embedded::viewer::ApplicationWindow;
using embedded::viewer::SheetGrid;
using spreadsheet::RangeAddress;

struct Told {
    QString sheet;
    RangeAddress selected;
    friend bool operator==(const Told&, const Told&) = default;
};

TEST(ViewerSelectionReports, TheUsersSelectionIsToldAndWhatTheAnswerWritesIsShown) {
    viewer_test::ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    sheet.setName(QStringLiteral("科目余额表"));
    sheet.cell(6, 1).setValue(QStringLiteral(" 1001"));
    ApplicationWindow hook{fixture.application};
    std::vector<Told> told;
    spreadsheet::SelectionSubscription subscription =
        fixture.book.watchSelection([&](spreadsheet::Worksheet& on, const RangeAddress& selected) {
            told.push_back({on.name(), selected});
            on.range(QStringLiteral("K1")).setValue(on.cell(selected.firstRow, 1).value().asText());
        });

    fixture.application.bringToFront();
    SheetGrid* grid = hook.window().currentGrid();
    ASSERT_NE(grid, nullptr);
    QApplication::processEvents();
    viewer_test::clickCell(grid->view(), 6, 2);
    EXPECT_EQ(told, (std::vector<Told>{{QStringLiteral("科目余额表"), {6, 2, 6, 2}}}));
    EXPECT_EQ(grid->model().data(grid->model().index(0, 10), Qt::DisplayRole).toString(),
              QStringLiteral(" 1001"));

    // The program selects and brings the window up: that is not the user's selection.
    sheet.cell(9, 3).select();
    fixture.application.bringToFront();
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 1U);

    subscription.reset();
    viewer_test::clickCell(hook.window().currentGrid()->view(), 7, 1);
    EXPECT_EQ(told.size(), 1U);
}

}  // namespace
