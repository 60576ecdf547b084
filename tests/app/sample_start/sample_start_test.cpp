// The program started on the sample account set "示例账套" that the build generates, through the embedded
// spreadsheet: from the welcome window, and with the sample already open.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include "accountset/windows/new_account_set_form9003.h"
#include "accountset/windows/welcome_form9002.h"
#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"

namespace lanhe {
namespace {

// Starts the program on copies of the generated sample in temporary folders and checks which
// window comes up and what the session is bound to. The expected values are read from the sample's
// own sheets by a separate spreadsheet application, so the binding is compared with the file and
// not with fixed numbers. What start() leads to depends on what came before it: an already open
// account set gives the main panel, otherwise the welcome window appears and the test chooses from
// its list. A last test checks the templates folder alone, without starting a program.
const QString SampleFileName = QStringLiteral("shilizhangtao.xlsm");

// What the sample holds, read straight from its sheets, for the binding to agree with.
struct SampleFacts {
    QString unitName;
    // A sheet row counted from 1: the last one with anything in column A. Zero until the sample
    // has been read.
    int lastDatedRow = 0;
    QDate firstDate;
    QDate lastDate;
};

// The application is local to this function, so plain values are copied out and no pointer into
// the workbook leaves it.
SampleFacts readSample(const QString& path) {
    embedded::EmbeddedApplication reader;
    spreadsheet::Workbook* workbook = reader.open(path);
    spreadsheet::Worksheet& vouchers = workbook->sheetNamed(QStringLiteral("凭证表"));
    SampleFacts facts;
    facts.unitName =
        workbook->sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("C3")).value().asText();
    facts.lastDatedRow = vouchers.lastUsedRow(1);
    // Vouchers begin in row 3 under the headings. The bottom row's date is taken as the latest,
    // which relies on the sample being in date order.
    facts.firstDate = spreadsheet::dateFromSerial(vouchers.cell(3, 1).value().toNumber());
    facts.lastDate = spreadsheet::dateFromSerial(vouchers.cell(facts.lastDatedRow, 1).value().toNumber());
    return facts;
}

class SampleStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test starts without its
        // sample.
        ASSERT_TRUE(folder.isValid());
        samplePath = folder.filePath(SampleFileName);
        ASSERT_TRUE(QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/") + SampleFileName,
                                samplePath))
            << "the build generates the sample into share/lanhe/templates";
        // Read before a test creates its program, so the facts describe the file as it was
        // generated.
        facts = readSample(samplePath);
        ASSERT_FALSE(facts.unitName.isEmpty());
        // Row 3 is the first voucher line, so a last row beyond it means that the first and last
        // dates come from different rows.
        ASSERT_GT(facts.lastDatedRow, 3);
    }

    // A failed ASSERT leaves only this helper and the calling test goes on. Here it keeps the
    // lines below from following a null workbook.
    void expectBoundToTheSample(ProgramContext& program) {
        const BindingState& binding = program.session().binding;
        ASSERT_NE(binding.accountWorkbook, nullptr);
        EXPECT_EQ(binding.accountWorkbook->name(), SampleFileName);
        EXPECT_EQ(binding.currentUnitName, facts.unitName);
        EXPECT_EQ(binding.currentStandard, 0);
        EXPECT_EQ(binding.voucherLastRow, facts.lastDatedRow);
        EXPECT_EQ(binding.firstVoucherYear, facts.firstDate.year());
        EXPECT_EQ(binding.lastVoucherYear, facts.lastDate.year());
        EXPECT_EQ(binding.lastVoucherMonth, facts.lastDate.month());
    }

    // The sink refers to messages and is therefore declared after it. Each test's program is a
    // local variable, so it is gone before the sink and the folder are.
    QTemporaryDir folder;
    QString samplePath;
    SampleFacts facts;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
};

TEST_F(SampleStartTest, OpeningTheSampleFromTheWelcomeWindowBringsUpThePanelBoundToIt) {
    // The temporary folder is passed as the program's own, so the sample lies beside the program
    // and the welcome window can list it. Nothing is open yet, hence StartupPath::Welcome.
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    ASSERT_EQ(program.start(), StartupPath::Welcome);
    Form9002& welcome = program.form9002();
    ASSERT_TRUE(welcome.isVisible());
    EXPECT_FALSE(program.form9000().isVisible());

    const QList<QListWidgetItem*> items = welcome.List1->findItems(SampleFileName, Qt::MatchExactly);
    // Asserted before front() is called, which needs a list that is not empty.
    ASSERT_EQ(items.size(), 1);
    welcome.List1->setCurrentItem(items.front());
    welcome.Command1_Click();

    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_TRUE(program.form9000().isVisible());
    EXPECT_TRUE(program.floatingWindow().isVisible());
    expectBoundToTheSample(program);
    // The account set shows at once, on the sheet it was saved on.
    ASSERT_TRUE(program.embeddedWindow().hasWindow());
    const embedded::viewer::SheetViewerWindow& viewer = program.embeddedWindow().window();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.sheetTabs().tabText(viewer.sheetTabs().currentIndex()),
              program.session().binding.accountWorkbook->activeSheet()->name());

    // The reports tab reports on the month of the sample's last voucher.
    program.form9000().Label6_Click();
    EXPECT_EQ(program.session().reportPeriod, monthPeriod(facts.lastDate.year(), facts.lastDate.month()));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();

    // Closing the panel keeps the floating window's place in the sample's file.
    program.floatingWindow().move(ui::twips(2400), ui::twips(900));
    program.form9000().close();
    // A new application reads the file from disk, which shows that closing the panel wrote the
    // position to the file and not just to the workbook in memory.
    embedded::EmbeddedApplication reader;
    spreadsheet::Worksheet& info = reader.open(samplePath)->sheetNamed(QStringLiteral("账套基础信息表"));
    EXPECT_EQ(info.range(QStringLiteral("C101")).value().toNumber(), 900);
    EXPECT_EQ(info.range(QStringLiteral("C102")).value().toNumber(), 2400);
}

TEST_F(SampleStartTest, WithTheSampleAlreadyOpenThePanelStartsBoundToIt) {
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    // Opened in the program's own application before start(), which is what makes start() choose
    // the panel over the welcome window.
    spreadsheet::Workbook* sample = program.embeddedApplication().open(samplePath);
    ASSERT_NE(sample, nullptr);

    ASSERT_EQ(program.start(), StartupPath::MainPanel);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(program.form9000().isVisible());
    EXPECT_TRUE(program.floatingWindow().isVisible());
    EXPECT_FALSE(program.welcomeWindow().isVisible());
    // The same pointer, not just the same name: the program takes the workbook that is open and
    // does not open a second one.
    EXPECT_EQ(program.session().binding.accountWorkbook, sample);
    expectBoundToTheSample(program);
    EXPECT_EQ(sample->sheetNamed(QStringLiteral("账套基础信息表")).visibility(),
              spreadsheet::SheetVisibility::Hidden);
}

// Lays out an installed program in the temporary folder, with bin beside share/lanhe/templates. No
// account set lies in bin, so the list has just two entries: the sample and a new account set.
TEST(FirstStartTest, WithNoAccountSetBesideTheProgramTheSampleIsOfferedAndOpensInOneStep) {
    QTemporaryDir root;
    const QString templates = root.filePath(QStringLiteral("share/lanhe/templates"));
    ASSERT_TRUE(QDir().mkpath(templates) && QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/") + SampleFileName,
                            templates + QLatin1Char('/') + SampleFileName));
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    // This folder is not created here. It is empty of account sets at the first start and receives
    // the sample's copy when that is chosen.
    const QString documents = root.filePath(QStringLiteral("文档"));
    ProgramContext program(os::ProgramSettings(root.filePath(QStringLiteral("lanhe.ini"))),
                           root.filePath(QStringLiteral("bin")), documents);
    ASSERT_EQ(program.start(), StartupPath::Welcome);
    Form9002& welcome = program.form9002();
    ASSERT_EQ(welcome.List1->count(), 2);
    EXPECT_TRUE(welcome.List1->item(0)->text().startsWith(QStringLiteral("示例账套")));
    EXPECT_EQ(welcome.List1->item(1)->text(), QStringLiteral("新建账套…"));

    // The new account set leads to its window.
    welcome.List1->setCurrentRow(1);
    welcome.Command1_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(program.accountSetWindows().form9003().isVisible());
    EXPECT_FALSE(welcome.isVisible());
    // Goes back to the list by hand, so the same welcome window can be used for the second choice.
    program.accountSetWindows().form9003().hide();
    welcome.show();

    welcome.List1->setCurrentRow(0);
    welcome.Command1_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(program.form9000().isVisible());
    ASSERT_NE(program.session().binding.accountWorkbook, nullptr);
    // Choosing the sample binds the program to a copy in the documents folder, under the sample's
    // Chinese name, and not to the template itself.
    const QString copy = QDir(documents).filePath(QStringLiteral("示例账套.xlsm"));
    EXPECT_EQ(program.session().binding.accountWorkbook->fullName(), copy);
    // The sheets show at once, and the next start offers the copy with the day's work first.
    ASSERT_TRUE(program.embeddedWindow().hasWindow());
    EXPECT_TRUE(program.embeddedWindow().window().isVisible());
    // A second program with the same settings file and folders stands for the next start. Its
    // welcome window is shown directly, without start(), since only the list matters here.
    ProgramContext nextStart(os::ProgramSettings(root.filePath(QStringLiteral("lanhe.ini"))),
                             root.filePath(QStringLiteral("bin")), documents);
    Form9002& nextWelcome = nextStart.form9002();
    nextWelcome.show();
    ASSERT_GE(nextWelcome.List1->count(), 1);
    EXPECT_TRUE(nextWelcome.List1->item(0)->text().startsWith(QStringLiteral("示例账套.xlsm")));
    // The copy is already selected, so the user can go on with it without choosing.
    EXPECT_EQ(nextWelcome.List1->currentRow(), 0);
    nextWelcome.hide();
}

// From src/app the templates lie two levels up and then under share. The comparison is of plain
// strings, so the path returned must have its ".." parts resolved, as cleanPath does for the
// expected one.
TEST(BuildTreeTemplatesTest, TheProgramInTheBuildTreeFindsTheGeneratedTemplates) {
    // `lanhe` runs from <build>/src/app; the build generates the templates into <build>/share.
    EXPECT_EQ(os::templatesFolderBeside(QStringLiteral(LANHE_BINARY_DIR "/src/app")),
              QDir::cleanPath(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates")));
}

}  // namespace
}  // namespace lanhe
