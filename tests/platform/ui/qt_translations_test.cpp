#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, ChineseSystemsKeepTheirChineseOthersGetSimplifiedChinese) {
    EXPECT_EQ(ui::programLocale(QLocale(QLocale::English, QLocale::UnitedStates)).name(),
              QStringLiteral("zh_CN"));
    EXPECT_EQ(ui::programLocale(QLocale::c()).name(), QStringLiteral("zh_CN"));
    EXPECT_EQ(ui::programLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)).name(), QStringLiteral("zh_TW"));
    EXPECT_EQ(ui::programLocale(QLocale(QLocale::Chinese, QLocale::China)).name(), QStringLiteral("zh_CN"));
}

TEST(QtTranslations, QtsOwnButtonsSpeakChineseOnAnEnglishSystem) {
    const QLocale before;
    ASSERT_TRUE(ui::installQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::English)))
        << "qt6-translations-l10n is installed (scripts/install-deps)";
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    // The file dialog's type column, which Qt's catalogues leave English.
    QFileIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(QDir::tempPath())), QStringLiteral("文件夹"));
    QLocale::setDefault(before);
}

}  // namespace
