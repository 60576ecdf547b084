#pragma once
// Converts workbooks between .xls and .xlsx with a headless LibreOffice. It runs with a private profile in a
// temporary folder, so it never disturbs an office the user has open.

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>

namespace embedded {

class OfficeConverter {
  public:
    // Returns the office program to run, or an empty text when none is installed.
    using Locator = std::function<QString()>;

    OfficeConverter();
    ~OfficeConverter();
    OfficeConverter(const OfficeConverter&) = delete;
    OfficeConverter& operator=(const OfficeConverter&) = delete;

    void setLocator(Locator locator) { locate_ = std::move(locator); }
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // Converts source into outputFolder as "<base name>.<extension>" ("xlsx", "xlsm" or "xls") and returns
    // that file's path. fileForMessages names the user's file in messages. Throws SpreadsheetError.
    QString convert(const QString& source, const QString& extension, const QString& outputFolder,
                    const QString& fileForMessages);
    // Converts every source in one run of the office, which starts once for all of them. Returns, source
    // by source, the converted file, or an empty text where that file was not converted (the office may
    // die part way). Throws SpreadsheetError only when the office cannot be found or started.
    QStringList convertTogether(const QStringList& sources, const QString& extension,
                                const QString& outputFolder);

  private:
    QString officeProgram(const QString& fileForMessages) const;
    QStringList officeArguments(const QString& extension, const QString& outputFolder,
                                const QString& fileForMessages);
    Locator locate_;
    std::chrono::milliseconds timeout_{std::chrono::minutes(3)};
    std::unique_ptr<QTemporaryDir> profile_;  // made on first use, reused while the application lives
};

// soffice (or libreoffice) on PATH; empty when not installed.
QString findOfficeOnPath();

}  // namespace embedded
