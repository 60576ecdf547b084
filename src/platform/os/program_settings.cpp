#include "platform/os/program_settings.h"

#include "platform/os/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace os {
namespace {

const QString kTemplateServerAddress = QStringLiteral("TemplateServerAddress");
const QString kHomePageAddress = QStringLiteral("HomePageAddress");
const QString kUserGroupAddress = QStringLiteral("UserGroupAddress");
const QString kTutorialArchiveAddress = QStringLiteral("TutorialArchiveAddress");
const QString kDemoVideoAddress = QStringLiteral("DemoVideoAddress");
const QString kVoucherPaperShopAddress = QStringLiteral("VoucherPaperShopAddress");
const QString kMacroGuideAddress = QStringLiteral("MacroGuideAddress");
const QString kSupportContact = QStringLiteral("SupportContact");
const QString kFixedAssetSheetPassword = QStringLiteral("FixedAssetSheetPassword");
const QString kSpreadsheetBackend = QStringLiteral("SpreadsheetBackend");

const QString kEmbeddedName = QStringLiteral("Embedded");
const QString kLibreOfficeName = QStringLiteral("LibreOffice");

QString folderUrl(const QString& folder) {
    QString address = QUrl::fromLocalFile(QDir::cleanPath(folder)).toString();
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

}  // namespace

QString templatesFolderBeside(const QString& programDir) {
    if (programDir.isEmpty())
        return {};
    // Installed, the program sits in bin/ beside share/; in the build tree it sits in src/app/, two
    // levels below the share/ that the build generates.
    for (const QString& relative :
         {QStringLiteral("/../share/lanhe/templates"), QStringLiteral("/../../share/lanhe/templates")}) {
        const QString candidate = QDir::cleanPath(programDir + relative);
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}

QString defaultTemplateServerAddress() {
    const QString beside = templatesFolderBeside(QCoreApplication::applicationDirPath());
    return folderUrl(beside.isEmpty() ? QStringLiteral(LANHE_SHARE_DIR "/templates") : beside);
}

ProgramSettings::ProgramSettings() : ProgramSettings(programFolder() + QStringLiteral("/lanhe.ini")) {}

ProgramSettings::ProgramSettings(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

ProgramSettings::~ProgramSettings() = default;
ProgramSettings::ProgramSettings(ProgramSettings&&) noexcept = default;
ProgramSettings& ProgramSettings::operator=(ProgramSettings&&) noexcept = default;

QString ProgramSettings::filePath() const {
    return settings_->fileName();
}

QString ProgramSettings::text(const QString& key, const QString& fallback) const {
    return settings_->contains(key) ? settings_->value(key).toString() : fallback;
}

bool ProgramSettings::store(const QString& key, const QString& value) {
    settings_->setValue(key, value);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString ProgramSettings::templateServerAddress() const {
    return text(kTemplateServerAddress, defaultTemplateServerAddress());
}
bool ProgramSettings::setTemplateServerAddress(const QString& address) {
    return store(kTemplateServerAddress, address);
}

QString ProgramSettings::homePageAddress() const {
    return text(kHomePageAddress, {});
}
bool ProgramSettings::setHomePageAddress(const QString& address) {
    return store(kHomePageAddress, address);
}

QString ProgramSettings::userGroupAddress() const {
    return text(kUserGroupAddress, {});
}
bool ProgramSettings::setUserGroupAddress(const QString& address) {
    return store(kUserGroupAddress, address);
}

QString ProgramSettings::tutorialArchiveAddress() const {
    return text(kTutorialArchiveAddress, {});
}
bool ProgramSettings::setTutorialArchiveAddress(const QString& address) {
    return store(kTutorialArchiveAddress, address);
}

QString ProgramSettings::demoVideoAddress() const {
    return text(kDemoVideoAddress, {});
}
bool ProgramSettings::setDemoVideoAddress(const QString& address) {
    return store(kDemoVideoAddress, address);
}

QString ProgramSettings::voucherPaperShopAddress() const {
    return text(kVoucherPaperShopAddress, {});
}
bool ProgramSettings::setVoucherPaperShopAddress(const QString& address) {
    return store(kVoucherPaperShopAddress, address);
}

QString ProgramSettings::macroGuideAddress() const {
    return text(kMacroGuideAddress, {});
}
bool ProgramSettings::setMacroGuideAddress(const QString& address) {
    return store(kMacroGuideAddress, address);
}

QString ProgramSettings::supportContact() const {
    return text(kSupportContact, {});
}
bool ProgramSettings::setSupportContact(const QString& contact) {
    return store(kSupportContact, contact);
}

QString ProgramSettings::fixedAssetSheetPassword() const {
    return text(kFixedAssetSheetPassword, QStringLiteral("kestroby"));
}
bool ProgramSettings::setFixedAssetSheetPassword(const QString& password) {
    return store(kFixedAssetSheetPassword, password);
}

SpreadsheetBackend ProgramSettings::spreadsheetBackend() const {
    const QString name = text(kSpreadsheetBackend, kEmbeddedName).trimmed();
    // Only an explicit choice of LibreOffice leaves the default; an unknown name falls back to it.
    return name.compare(kLibreOfficeName, Qt::CaseInsensitive) == 0 ? SpreadsheetBackend::LibreOffice
                                                                    : SpreadsheetBackend::Embedded;
}
bool ProgramSettings::setSpreadsheetBackend(SpreadsheetBackend backend) {
    return store(kSpreadsheetBackend,
                 backend == SpreadsheetBackend::LibreOffice ? kLibreOfficeName : kEmbeddedName);
}

}  // namespace os
