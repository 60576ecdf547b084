#pragma once
// A main panel bound to an account-set workbook that the test builds in code, with the messages it shows
// recorded and its program settings in a file of its own.

#include <gtest/gtest.h>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_actions.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/session.h"
#include "support/account_set_builder.h"

namespace lanhe::panel_testing {

using lanhe::testing::dateCell;

// The account set: dates of column A of "凭证表" by row, cells of the info sheet, and further sheets.
struct AccountSet {
    std::map<int, spreadsheet::CellValue> voucherDates = {};
    std::map<QString, spreadsheet::CellValue> infoCells = {};
    std::vector<QString> otherSheets = {};
};

class PanelTest : public ::testing::Test {
  protected:
    PanelTest() : settings_(settingsFolder_.filePath(QStringLiteral("lanhe.ini"))), sink_(messages) {
        session.spreadsheetBackends.add({
            .name = QStringLiteral("embedded"),
            .running = [this]() -> spreadsheet::Application* {
                return application.workbookCount() > 0 ? &application : nullptr;
            },
            .start = [this]() -> spreadsheet::Application* { return &application; },
        });
    }

    // Builds the workbook, makes it active and binds the session to it.
    spreadsheet::Workbook& openAccountSet(const AccountSet& accountSet) {
        spreadsheet::Workbook& workbook = buildAccountSet(accountSet);
        const AttachResult attached = AttachWorkbook(session);
        EXPECT_TRUE(attached.bound()) << attached.message.toStdString();
        return workbook;
    }

    // Builds the workbook and makes it active, as a spreadsheet opening it would; nothing is bound.
    spreadsheet::Workbook& buildAccountSet(const AccountSet& accountSet) {
        spreadsheet::Workbook& workbook = *application.addWorkbook();
        spreadsheet::Worksheet* vouchers = workbook.sheet(1);
        vouchers->setName(QStringLiteral("凭证表"));
        vouchers->range(QStringLiteral("A1")).setValue(QStringLiteral(" 核算单位： 旧名称"));
        vouchers->range(QStringLiteral("A2")).setValue(QStringLiteral("日期"));
        for (const auto& [row, value] : accountSet.voucherDates)
            vouchers->cell(row, 1).setValue(value);
        spreadsheet::Worksheet* info = workbook.addSheet(QStringLiteral("账套基础信息表"));
        for (const auto& [cell, value] : accountSet.infoCells)
            info->range(cell).setValue(value);
        for (const QString& name : accountSet.otherSheets)
            workbook.addSheet(name);
        vouchers->activate();
        workbook.activate();
        return workbook;
    }

    Form9000& panel() {
        if (!panel_)
            panel_ = std::make_unique<Form9000>(session, settings_, actions);
        return *panel_;
    }

    os::ProgramSettings& settings() { return settings_; }

    static bool shown(const QWidget* control) { return !control->isHidden(); }
    static QRect twipsRect(int left, int top, int width, int height) {
        return ui::twipsRect(left, top, width, height);
    }

    embedded::EmbeddedApplication application;
    Session session;
    PanelActions actions;
    ui::RecordingMessages messages;

  private:
    QTemporaryDir settingsFolder_;
    os::ProgramSettings settings_;
    ui::ScopedMessageSink sink_;
    // Last, so that the panel goes before the session and the spreadsheet it refers to.
    std::unique_ptr<Form9000> panel_;
};

}  // namespace lanhe::panel_testing
