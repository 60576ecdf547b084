// The panel's "10、凭证列表" in the running program: the voucher list opens on the bound sample account set
// behind the progress window, a double-click opens the viewer, and closing the list brings the panel back.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "browsers/voucher_browser/windows/voucher_list_form9090.h"
#include "browsers/voucher_browser/windows/voucher_list_model.h"
#include "browsers/voucher_browser/windows/voucher_viewer_form9110.h"
#include "checks/windows/progress_form9800.h"
#include "platform/ui/message_box.h"

namespace lanhe {
namespace {

// Builds the program on a copy of the sample account set and follows one round trip: panel to
// voucher list, list to viewer, and list back to panel. The workbook is opened in the embedded
// application before start(), which is then expected to choose the main panel. One message sink
// covers the whole trip, so an unexpected message at any step ends up in the same list.
TEST(VoucherBrowsersStartTest, ThePanelOpensTheVoucherListAndItsLinesOpenTheViewer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString samplePath = folder.filePath(QStringLiteral("shilizhangtao.xlsm"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm"),
                            samplePath));
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    ASSERT_NE(program.embeddedApplication().open(samplePath), nullptr);
    ASSERT_EQ(program.start(), StartupPath::MainPanel);
    // Read before the click, so the comparison below catches a caption left behind on the progress
    // window by the voucher list.
    const QString checksCaption = program.form9800().windowTitle();

    program.form9000().Label82_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    browsers::Form9090& list = program.voucherBrowsers().form9090();
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(program.form9000().isVisible());
    EXPECT_FALSE(program.form9800().isVisible());
    EXPECT_EQ(program.form9800().windowTitle(), checksCaption);
    // Also guards the code below: index(0, 3) needs a row, and front() on an empty list is
    // undefined.
    ASSERT_GT(list.listModel().rowCount(), 2);

    // The double-click handler takes no row, so the current cell is set first. Row 0 matches the
    // line whose voucher number the viewer is compared with.
    list.MSFlexGrid1->setCurrentIndex(list.listModel().index(0, 3));
    list.MSFlexGrid1_DblClick();
    browsers::Form9110& viewer = program.voucherBrowsers().form9110();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.Label4->text(),
              QStringLiteral("凭证号： ") + list.listModel().lines().front().voucherNumber);
    viewer.Command1_Click();

    list.Command9_Click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(program.form9000().isVisible());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace lanhe
