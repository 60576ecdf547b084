#include "platform/os/program_settings.h"

#include "platform/os/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <algorithm>

namespace os {
namespace {

const QString kTemplateServerAddress = QStringLiteral("TemplateServerAddress");
const QString kHomePageAddress = QStringLiteral("HomePageAddress");
const QString kUserGroupAddress = QStringLiteral("UserGroupAddress");
const QString kTutorialArchiveAddress = QStringLiteral("TutorialArchiveAddress");
const QString kDemoVideoAddress = QStringLiteral("DemoVideoAddress");
const QString kVoucherPaperShopAddress = QStringLiteral("VoucherPaperShopAddress");
const QString kMacroGuideAddress = QStringLiteral("MacroGuideAddress");
const QString kSolutionsArchiveAddress = QStringLiteral("SolutionsArchiveAddress");
const QString kAuxAccountingGuideAddress = QStringLiteral("AuxAccountingGuideAddress");
const QString kAttachmentFeaturePageAddress = QStringLiteral("AttachmentFeaturePageAddress");
const QString kOfficeInstallerPageAddress = QStringLiteral("OfficeInstallerPageAddress");
const QString kMacroModuleInstallerAddress = QStringLiteral("MacroModuleInstallerAddress");
const QString kSharePageAddress = QStringLiteral("SharePageAddress");
const QString kProgramReleasePageAddress = QStringLiteral("ProgramReleasePageAddress");
const QString kAuditOfficePageAddress = QStringLiteral("AuditOfficePageAddress");
const QString kAuditServiceContact = QStringLiteral("AuditServiceContact");
const QString kCloudServiceIntroAddress = QStringLiteral("CloudServiceIntroAddress");
const QString kCloudServiceSignUpAddress = QStringLiteral("CloudServiceSignUpAddress");
const QString kCloudServiceLoginAddress = QStringLiteral("CloudServiceLoginAddress");
const QString kSupportContact = QStringLiteral("SupportContact");
const QString kFixedAssetSheetPassword = QStringLiteral("FixedAssetSheetPassword");
const QString kSpreadsheetBackend = QStringLiteral("SpreadsheetBackend");
const QString kKeptBackups = QStringLiteral("KeptBackups");
const QString kBackupDays = QStringLiteral("BackupDays");
const QString kRecentAccountSets = QStringLiteral("RecentAccountSets");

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

QString ProgramSettings::solutionsArchiveAddress() const {
    return text(kSolutionsArchiveAddress, {});
}
bool ProgramSettings::setSolutionsArchiveAddress(const QString& address) {
    return store(kSolutionsArchiveAddress, address);
}

QString ProgramSettings::auxAccountingGuideAddress() const {
    return text(kAuxAccountingGuideAddress, {});
}
bool ProgramSettings::setAuxAccountingGuideAddress(const QString& address) {
    return store(kAuxAccountingGuideAddress, address);
}

QString ProgramSettings::attachmentFeaturePageAddress() const {
    return text(kAttachmentFeaturePageAddress, {});
}
bool ProgramSettings::setAttachmentFeaturePageAddress(const QString& address) {
    return store(kAttachmentFeaturePageAddress, address);
}

QString ProgramSettings::officeInstallerPageAddress() const {
    return text(kOfficeInstallerPageAddress, {});
}
bool ProgramSettings::setOfficeInstallerPageAddress(const QString& address) {
    return store(kOfficeInstallerPageAddress, address);
}

QString ProgramSettings::macroModuleInstallerAddress() const {
    return text(kMacroModuleInstallerAddress, {});
}
bool ProgramSettings::setMacroModuleInstallerAddress(const QString& address) {
    return store(kMacroModuleInstallerAddress, address);
}

QString ProgramSettings::sharePageAddress() const {
    return text(kSharePageAddress, {});
}
bool ProgramSettings::setSharePageAddress(const QString& address) {
    return store(kSharePageAddress, address);
}

QString ProgramSettings::programReleasePageAddress() const {
    return text(kProgramReleasePageAddress, {});
}
bool ProgramSettings::setProgramReleasePageAddress(const QString& address) {
    return store(kProgramReleasePageAddress, address);
}

QString ProgramSettings::auditOfficePageAddress() const {
    return text(kAuditOfficePageAddress, {});
}
bool ProgramSettings::setAuditOfficePageAddress(const QString& address) {
    return store(kAuditOfficePageAddress, address);
}

QString ProgramSettings::auditServiceContact() const {
    return text(kAuditServiceContact, {});
}
bool ProgramSettings::setAuditServiceContact(const QString& contact) {
    return store(kAuditServiceContact, contact);
}

QString ProgramSettings::cloudServiceIntroAddress() const {
    return text(kCloudServiceIntroAddress, {});
}
bool ProgramSettings::setCloudServiceIntroAddress(const QString& address) {
    return store(kCloudServiceIntroAddress, address);
}

QString ProgramSettings::cloudServiceSignUpAddress() const {
    return text(kCloudServiceSignUpAddress, {});
}
bool ProgramSettings::setCloudServiceSignUpAddress(const QString& address) {
    return store(kCloudServiceSignUpAddress, address);
}

QString ProgramSettings::cloudServiceLoginAddress() const {
    return text(kCloudServiceLoginAddress, {});
}
bool ProgramSettings::setCloudServiceLoginAddress(const QString& address) {
    return store(kCloudServiceLoginAddress, address);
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

int ProgramSettings::keptBackups() const {
    return count(kKeptBackups, 10);
}
bool ProgramSettings::setKeptBackups(int count) {
    return store(kKeptBackups, QString::number(std::max(0, count)));
}

int ProgramSettings::backupDays() const {
    return count(kBackupDays, 30);
}
bool ProgramSettings::setBackupDays(int days) {
    return store(kBackupDays, QString::number(std::max(0, days)));
}

int ProgramSettings::count(const QString& key, int fallback) const {
    bool ok = false;
    const int value = text(key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok && value >= 0 ? value : fallback;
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

QStringList ProgramSettings::recentAccountSets() const {
    QStringList paths = settings_->value(kRecentAccountSets).toStringList();
    paths.removeAll(QString());
    return paths.mid(0, RecentAccountSetCount);
}

bool ProgramSettings::rememberAccountSet(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentAccountSets();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    settings_->setValue(kRecentAccountSets, paths.mid(0, RecentAccountSetCount));
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace os
