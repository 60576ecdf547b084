#pragma once
// The implementer's settings of one installation: where templates and service pages live, whom to contact,
// and which spreadsheet backend a new session starts. They sit in "lanhe.ini" in the program folder; a value
// missing from the file reads as its default, and every setter writes the file at once.

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace os {

enum class SpreadsheetBackend { Embedded, LibreOffice };

// The templates folder that belongs to a program in programDir: <programDir>/../share/lanhe/templates
// (installed) or, failing that, <programDir>/../../share/lanhe/templates (the build tree). Empty when
// neither exists.
QString templatesFolderBeside(const QString& programDir);

// file:// address of the templates folder (with a closing "/", so file names resolve against it): the one
// beside the running program when there is one, else the folder the build installs into.
QString defaultTemplateServerAddress();

class ProgramSettings {
  public:
    ProgramSettings();  // lanhe.ini in os::programFolder()
    explicit ProgramSettings(const QString& iniPath);
    ~ProgramSettings();
    ProgramSettings(ProgramSettings&&) noexcept;
    ProgramSettings& operator=(ProgramSettings&&) noexcept;

    QString filePath() const;

    // Setters return false when the file could not be written.
    QString templateServerAddress() const;
    [[nodiscard]] bool setTemplateServerAddress(const QString& address);

    // Web addresses of the service pages; empty means the installation has none.
    QString homePageAddress() const;
    [[nodiscard]] bool setHomePageAddress(const QString& address);
    QString userGroupAddress() const;
    [[nodiscard]] bool setUserGroupAddress(const QString& address);
    QString tutorialArchiveAddress() const;
    [[nodiscard]] bool setTutorialArchiveAddress(const QString& address);
    QString demoVideoAddress() const;
    [[nodiscard]] bool setDemoVideoAddress(const QString& address);
    QString voucherPaperShopAddress() const;
    [[nodiscard]] bool setVoucherPaperShopAddress(const QString& address);
    QString macroGuideAddress() const;
    [[nodiscard]] bool setMacroGuideAddress(const QString& address);

    // Onboarding, help and service pages. Each link of those pages opens exactly its address.
    QString solutionsArchiveAddress() const;  // further solutions for the program's environment
    [[nodiscard]] bool setSolutionsArchiveAddress(const QString& address);
    QString auxAccountingGuideAddress() const;  // setting up auxiliary accounting for an account
    [[nodiscard]] bool setAuxAccountingGuideAddress(const QString& address);
    QString attachmentFeaturePageAddress() const;  // the voucher attachment pictures
    [[nodiscard]] bool setAttachmentFeaturePageAddress(const QString& address);
    QString officeInstallerPageAddress() const;  // where an office suite can be downloaded
    [[nodiscard]] bool setOfficeInstallerPageAddress(const QString& address);
    QString macroModuleInstallerAddress() const;  // the WPS spreadsheet's macro module
    [[nodiscard]] bool setMacroModuleInstallerAddress(const QString& address);
    QString sharePageAddress() const;
    [[nodiscard]] bool setSharePageAddress(const QString& address);
    QString programReleasePageAddress() const;  // where new versions of the program are published
    [[nodiscard]] bool setProgramReleasePageAddress(const QString& address);
    QString auditOfficePageAddress() const;  // the audit firm's local office
    [[nodiscard]] bool setAuditOfficePageAddress(const QString& address);
    QString auditServiceContact() const;
    [[nodiscard]] bool setAuditServiceContact(const QString& contact);
    QString cloudServiceIntroAddress() const;  // the cloud service's introduction to download
    [[nodiscard]] bool setCloudServiceIntroAddress(const QString& address);
    QString cloudServiceSignUpAddress() const;
    [[nodiscard]] bool setCloudServiceSignUpAddress(const QString& address);
    QString cloudServiceLoginAddress() const;
    [[nodiscard]] bool setCloudServiceLoginAddress(const QString& address);

    QString supportContact() const;
    [[nodiscard]] bool setSupportContact(const QString& contact);

    QString fixedAssetSheetPassword() const;
    [[nodiscard]] bool setFixedAssetSheetPassword(const QString& password);

    SpreadsheetBackend spreadsheetBackend() const;
    [[nodiscard]] bool setSpreadsheetBackend(SpreadsheetBackend backend);

    // Which dated copies of earlier versions each save keeps in the "备份" folder: the copies of the last
    // saves (10 unless set), and one a day for this many days (30 unless set), with one an hour today.
    // Both 0: none.
    int keptBackups() const;
    [[nodiscard]] bool setKeptBackups(int count);
    int backupDays() const;
    [[nodiscard]] bool setBackupDays(int days);

    // The account-set files opened last, the latest first (at most RecentAccountSetCount, no file twice).
    static constexpr int RecentAccountSetCount = 8;
    QStringList recentAccountSets() const;
    // Puts the file first; false when lanhe.ini could not be written.
    [[nodiscard]] bool rememberAccountSet(const QString& path);

  private:
    QString text(const QString& key, const QString& fallback) const;
    int count(const QString& key, int fallback) const;
    bool store(const QString& key, const QString& value);

    std::unique_ptr<QSettings> settings_;
};

}  // namespace os
