// The .xls templates come from one office run for all files; a file that run missed is tried once more on
// its own, and a second failure names the file. A stand-in office script plays the part of LibreOffice.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/office_converter.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "templates/generator/template_files.h"

namespace templates::generator {
namespace {

// Logs each run's files to runs.log; converts every file but those named "broken*", and those named
// "flaky*" only once the marker of an earlier attempt is there. A run that misses a file dies as the
// office did (exit 134).
constexpr const char* kStandInOffice = R"(#!/bin/sh
here=$(dirname "$0")
out=""
files=""
while [ $# -gt 0 ]; do
  case "$1" in
    --outdir) out="$2"; shift 2 ;;
    -*) shift ;;
    xls:*) shift ;;
    *) files="$files $1"; shift ;;
  esac
done
echo "$files" >> "$here/runs.log"
status=0
for f in $files; do
  base=$(basename "$f" .xlsm)
  case "$base" in
    broken*) status=134; continue ;;
    flaky*) if [ ! -e "$here/$base.tried" ]; then touch "$here/$base.tried"; status=134; continue; fi ;;
  esac
  echo "xls of $base" > "$out/$base.xls"
done
exit $status
)";

class XlsTemplateConversion : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QFile script(folder.filePath(QStringLiteral("office")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kStandInOffice);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        converter.setLocator([this] { return folder.filePath(QStringLiteral("office")); });
    }

    XlsConversion conversion(const char* base) {
        const QString xlsm = folder.filePath(QString::fromLatin1(base) + QStringLiteral(".xlsm"));
        QFile file(xlsm);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return {xlsm, folder.filePath(QString::fromLatin1(base) + QStringLiteral("2003.xls"))};
    }

    QStringList runs() const {
        QFile log(folder.filePath(QStringLiteral("runs.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    embedded::OfficeConverter converter;
};

TEST_F(XlsTemplateConversion, OneOfficeRunConvertsEveryFile) {
    const std::vector<XlsConversion> files = {conversion("01a"), conversion("11b"), conversion("sample")};
    convertToXlsFiles(converter, files);
    EXPECT_EQ(runs().size(), 1u) << runs().join(u'|').toStdString();
    for (const auto& file : files)
        EXPECT_TRUE(QFile::exists(file.xls)) << file.xls.toStdString();
}

TEST_F(XlsTemplateConversion, AFileTheOfficeMissedIsTriedOnceMoreOnItsOwn) {
    const std::vector<XlsConversion> files = {conversion("01a"), conversion("flaky"), conversion("sample")};
    convertToXlsFiles(converter, files);
    const QStringList made = runs();
    ASSERT_EQ(made.size(), 2u) << made.join(u'|').toStdString();
    EXPECT_TRUE(made.back().contains(QStringLiteral("flaky.xlsm")));
    EXPECT_FALSE(made.back().contains(QStringLiteral("01a.xlsm")));
    for (const auto& file : files)
        EXPECT_TRUE(QFile::exists(file.xls)) << file.xls.toStdString();
}

TEST_F(XlsTemplateConversion, AFileThatFailsTwiceIsNamed) {
    const std::vector<XlsConversion> files = {conversion("01a"), conversion("broken")};
    try {
        convertToXlsFiles(converter, files);
        FAIL() << "no error";
    } catch (const spreadsheet::SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("broken2003.xls")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("broken.xlsm"))) << error.message().toStdString();
    }
    EXPECT_EQ(runs().size(), 2u);
}

}  // namespace
}  // namespace templates::generator
