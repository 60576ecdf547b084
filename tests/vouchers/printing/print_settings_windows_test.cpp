// The voucher settings window Form9008 and the paper-style window Form9040 on a bound account set: what
// they show of the info cells, what they store and when, and the panel they give back on closing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "support/account_set_builder.h"
#include "vouchers/windows/paper_style_form9040.h"
#include "vouchers/windows/voucher_settings_form9008.h"

namespace vouchers {
namespace {

using lanhe::testing::number;
using lanhe::testing::text;
using spreadsheet::CellValue;

// A window reads its info cells when shown and writes back to them, so each test binds an account
// set, opens a window on the session, acts on its controls and then compares the sheet with what
// the controls show. The callbacks given to a window are replaced by counters and a settable
// process number, which lets a test see the main panel come back and pretend that a program is
// running. bind() has to run before a window is opened.
class PrintSettingsWindowsTest : public ::testing::Test {
  protected:
    PrintSettingsWindowsTest() : sink_(messages_) {}

    // Each call adds another account set to the same application and points workbook_ at it, so
    // info() follows the newest one. The info cells not listed in the map are left to the builder.
    void bind(const std::map<QString, CellValue>& info) {
        lanhe::testing::AccountSetLayout layout;
        layout.dates = {{3, lanhe::testing::dateCell(2024, 1, 5)}};
        layout.infoCells = info;
        workbook_ = &lanhe::testing::addAccountSet(application_, layout);
        // The workbook is built and the application registered first; attaching then binds the
        // session to them.
        lanhe::testing::registerSpreadsheet(session_, application_);
        ASSERT_TRUE(lanhe::AttachWorkbook(session_));
    }
    // Reads the sheet and not the window, so it shows what was really stored.
    CellValue info(const QString& cell) {
        return workbook_->sheetNamed(QStringLiteral("账套基础信息表")).range(cell).value();
    }

    embedded::EmbeddedApplication application_;
    spreadsheet::Workbook* workbook_ = nullptr;
    lanhe::Session session_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    int panelShown_ = 0;
    qint64 securityProcess_ = 0;
};

TEST_F(PrintSettingsWindowsTest, VoucherSettingsShowAndStoreTheSignatoriesAndTaxpayerNumber) {
    // C7 is text because a number cell would drop the leading zero and cannot hold eighteen digits
    // exactly.
    bind({{QStringLiteral("C11"), text(u"张主管")},
          {QStringLiteral("C15"), number(7)},
          {QStringLiteral("C7"), text(u"012345678901234567")}});
    Form9008 window(session_, {.showMainPanel = [this] { ++panelShown_; }, .findProcess = {}});
    window.showWindow();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("张主管"));
    EXPECT_EQ(window.Text2->text(), QString());
    EXPECT_EQ(window.Text5->text(), QStringLiteral("7"));
    EXPECT_EQ(window.Text6->text(), QStringLiteral("012345678901234567"));
    EXPECT_FALSE(window.Check1->isChecked());

    // Closed with the window button: the boxes are not stored.
    window.Text2->setText(QStringLiteral("李记账"));
    window.close();
    // C12 was not filled at the start and is still empty after the close, although the box held a
    // name.
    EXPECT_EQ(info(QStringLiteral("C12")), CellValue());
    EXPECT_EQ(panelShown_, 1);

    window.showWindow();
    window.Text2->setText(QStringLiteral("李记账"));
    window.Text5->clear();
    window.Text6->setText(QStringLiteral("000000000000000018"));
    // Command1 stores the boxes and closes the window, which shows the panel a second time.
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(panelShown_, 2);
    EXPECT_EQ(info(QStringLiteral("C11")), text(u"张主管"));
    EXPECT_EQ(info(QStringLiteral("C12")), text(u"李记账"));
    EXPECT_EQ(info(QStringLiteral("C7")), text(u"000000000000000018"));
    // Compared as text: what matters is that the cleared box leaves a cell that reads as empty.
    EXPECT_EQ(info(QStringLiteral("C15")).asText(), QString());
    window.showWindow();
    EXPECT_EQ(window.Text6->text(), QStringLiteral("000000000000000018"));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(PrintSettingsWindowsTest, TheNoBrandSwitchIsStoredAtOnceUnlessTheSecurityProgramRuns) {
    bind({{QStringLiteral("C17"), number(1)}});
    // The lookup reads securityProcess_ at each call, so a later change of the field takes effect
    // on this same window.
    Form9008 window(session_, {.showMainPanel = {}, .findProcess = [this](const QString& name) {
                                   return name == QStringLiteral("360tray.exe") ? securityProcess_ : 0;
                               }});
    // Without the program: a stored 1 ticks the box and stays.
    window.showWindow();
    EXPECT_TRUE(window.Check1->isChecked());
    EXPECT_EQ(info(QStringLiteral("C17")), number(1));
    // Each click is stored without Command1: from 1 to 0, then back to 1.
    window.Check1->click();
    EXPECT_EQ(info(QStringLiteral("C17")), number(0));
    window.Check1->click();
    EXPECT_EQ(info(QStringLiteral("C17")), number(1));
    EXPECT_TRUE(messages_.texts().isEmpty());

    // With it running: one refusal at opening, the box cleared and 0 stored.
    securityProcess_ = 4242;
    // The check is made on opening, so the window is closed and shown again while C17 still holds
    // 1.
    window.close();
    window.showWindow();
    // Exactly one message: clearing the box on the way does not bring a second refusal.
    EXPECT_EQ(messages_.texts(), QStringList{securityProgramRefusal()});
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_EQ(info(QStringLiteral("C17")), number(0));
}

TEST_F(PrintSettingsWindowsTest, ThePaperStyleWindowSelectsAndStoresTheStyle) {
    struct Case {
        CellValue stored;
        int shown;
    };
    // 7 and 3 are taken as stored. An empty cell, a text that is no number and 12, which is no
    // style, all fall back to 1.
    for (const Case& c : {Case{number(7), 7}, Case{CellValue(), 1}, Case{number(3), 3}, Case{text(u"宽"), 1},
                          Case{number(12), 1}}) {
        SCOPED_TRACE(c.stored.asText().toStdString());
        bind({{QStringLiteral("C22"), c.stored}});
        Form9040 window(session_, {.showMainPanel = [this] { ++panelShown_; }, .openShopPage = {}});
        window.showWindow();
        EXPECT_TRUE(window.option(c.shown)->isChecked());
        // Opening alone writes the style shown, so an unusable cell is already replaced by 1
        // before any click.
        EXPECT_EQ(info(QStringLiteral("C22")), number(c.shown));
        window.close();
    }
    bind({});
    int shopOpened = 0;
    Form9040 window(session_,
                    {.showMainPanel = [this] { ++panelShown_; }, .openShopPage = [&] { ++shopOpened; }});
    window.showWindow();
    // A click on an option is stored at once, before Command1.
    window.Option6->click();
    EXPECT_EQ(info(QStringLiteral("C22")), number(6));
    window.Label10->click();
    EXPECT_EQ(shopOpened, 1);
    // The windows closed in the loop above have counted too, so the count starts again for
    // Command1.
    panelShown_ = 0;
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(panelShown_, 1);
    EXPECT_EQ(window.Label10->toolTip(), QStringLiteral("其他店商品，与本软件无关。"));
}

}  // namespace
}  // namespace vouchers
