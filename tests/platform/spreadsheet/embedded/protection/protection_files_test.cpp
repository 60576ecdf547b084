// Protection kept through save and load, in the form the spreadsheet writes and as openpyxl reads it, and
// the 16-bit password hash of older files.

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/protection_password.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "zip_entry.h"

namespace {

using spreadsheet::ProtectionOptions;
using spreadsheet::SpreadsheetError;

constexpr char kPython[] = "/usr/bin/python3";

ProtectionOptions allowingRowsAndFormats() {
    ProtectionOptions options;
    options.insertRows = true;
    options.deleteRows = true;
    options.formatCells = true;
    options.autoFilter = true;
    options.selectLockedCells = false;
    return options;
}

// A workbook with a protected sheet "凭证" and an open sheet "余额".
void writeProtectedWorkbook(const QString& path) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = app.addWorkbook();
    book->sheet(1)->setName(QStringLiteral("凭证"));
    book->addSheet(QStringLiteral("余额"), book->sheet(1));
    book->sheet(1)->range(QStringLiteral("A1")).setValue(QStringLiteral("摘要"));
    book->sheet(1)->protection().protect(QStringLiteral("账套密码"), allowingRowsAndFormats());
    book->saveAs(path);
}

TEST(ProtectionFiles, OptionsAndPasswordSurviveSaveAndLoad) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("账套.xlsx"));
    writeProtectedWorkbook(path);

    const std::string sheetXml = protection_test::zipEntry(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("algorithmName=\"SHA-512\""), std::string::npos) << sheetXml;
    EXPECT_NE(sheetXml.find("spinCount=\"100000\""), std::string::npos);
    EXPECT_EQ(sheetXml.find("password=\""), std::string::npos);  // no weak hash beside the strong one

    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = app.open(path);
    spreadsheet::SheetProtection& protection = book->sheetNamed(QStringLiteral("凭证")).protection();
    EXPECT_TRUE(protection.isProtected());
    EXPECT_TRUE(protection.hasPassword());
    EXPECT_EQ(protection.options(), allowingRowsAndFormats());
    EXPECT_FALSE(book->sheetNamed(QStringLiteral("余额")).protection().isProtected());
    EXPECT_THROW(protection.unprotect(QStringLiteral("账套")), SpreadsheetError);
    protection.unprotect(QStringLiteral("账套密码"));
    book->save();

    embedded::EmbeddedApplication again;
    EXPECT_FALSE(again.open(path)->sheetNamed(QStringLiteral("凭证")).protection().isProtected());
    EXPECT_EQ(protection_test::zipEntry(path, "xl/worksheets/sheet1.xml").find("sheetProtection"),
              std::string::npos);
}

TEST(ProtectionFiles, OpenpyxlReadsTheOptionsAndTheHash) {
    if (!QFileInfo::exists(QString::fromLatin1(kPython)))
        GTEST_SKIP() << "no python3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("账套.xlsx"));
    writeProtectedWorkbook(path);

    QProcess process;
    process.start(QString::fromLatin1(kPython),
                  {QStringLiteral(LANHE_SOURCE_DIR
                                  "/tests/platform/spreadsheet/embedded/protection/read_protection.py"),
                   path, QStringLiteral("账套密码")});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonObject sheets = QJsonDocument::fromJson(process.readAllStandardOutput()).object();

    const QJsonObject locked = sheets[QStringLiteral("凭证")].toObject();
    EXPECT_TRUE(locked["sheet"].toBool());
    EXPECT_EQ(locked["algorithmName"].toString(), "SHA-512");
    EXPECT_EQ(locked["spinCount"].toInt(), 100000);
    EXPECT_TRUE(locked["hashMatches"].toBool());
    // openpyxl's flags say what is locked: the opposite of what the options allow.
    const std::vector<std::pair<const char*, bool>> lockedFlags = {
        {"insertRows", false},   {"deleteRows", false},       {"formatCells", false},
        {"autoFilter", false},   {"selectLockedCells", true}, {"selectUnlockedCells", false},
        {"insertColumns", true}, {"formatRows", true},        {"sort", true},
        {"objects", true},       {"scenarios", true}};
    for (const auto& [flag, expected] : lockedFlags)
        EXPECT_EQ(locked[QLatin1String(flag)].toBool(), expected) << flag;
    EXPECT_FALSE(sheets[QStringLiteral("余额")].toObject()["sheet"].toBool());
}

TEST(ProtectionFiles, LegacyPasswordHashIsVerified) {
    // Hashes as openpyxl and older spreadsheet versions compute them.
    EXPECT_EQ(embedded::legacyPasswordHash(QStringLiteral("test")), "CBEB");
    EXPECT_EQ(embedded::legacyPasswordHash(QStringLiteral("secret")), "DAA7");
    EXPECT_EQ(embedded::legacyPasswordHash(QStringLiteral("kestroby")), "9659");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("旧账套.xlsx"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* book = app.addWorkbook();
        auto& sheet = static_cast<embedded::EmbeddedWorksheet&>(*book->sheet(1));
        sheet.modelSheet()->preserved().push_back(
            {"sheetProtection",
             R"(<sheetProtection password="9659" sheet="1" insertRows="0" objects="1"/>)"});
        book->saveAs(path);
    }
    embedded::EmbeddedApplication app;
    spreadsheet::SheetProtection& protection = app.open(path)->sheet(1)->protection();
    ASSERT_TRUE(protection.isProtected());
    EXPECT_TRUE(protection.hasPassword());
    EXPECT_TRUE(protection.options().insertRows);
    EXPECT_FALSE(protection.options().editObjects);
    EXPECT_THROW(protection.unprotect(QStringLiteral("Kestroby")), SpreadsheetError);
    protection.unprotect(QStringLiteral("kestroby"));
    EXPECT_FALSE(protection.isProtected());
}

TEST(ProtectionFiles, UnknownHashAlgorithmIsRefusedWithAReason) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = app.addWorkbook();
    auto& sheet = static_cast<embedded::EmbeddedWorksheet&>(*book->sheet(1));
    sheet.modelSheet()->preserved().push_back(
        {"sheetProtection",
         R"(<sheetProtection algorithmName="WHIRLPOOL" hashValue="AAAA" saltValue="AAAA" spinCount="1" sheet="1"/>)"});
    try {
        sheet.protection().unprotect(QStringLiteral("x"));
        FAIL() << "unprotected without verifying";
    } catch (const SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("WHIRLPOOL"))) << error.message().toStdString();
    }
    EXPECT_TRUE(sheet.protection().isProtected());
}

TEST(ProtectionFiles, ElementThatOnlyHoldsOptionsIsNotProtection) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = app.addWorkbook();
    auto& sheet = static_cast<embedded::EmbeddedWorksheet&>(*book->sheet(1));
    sheet.modelSheet()->preserved().push_back({"sheetProtection", R"(<sheetProtection insertRows="0"/>)"});
    EXPECT_FALSE(sheet.protection().isProtected());
    sheet.protection().protect({});
    EXPECT_TRUE(sheet.protection().isProtected());
    EXPECT_EQ(sheet.protection().options(), ProtectionOptions{});
}

}  // namespace
