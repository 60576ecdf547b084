#pragma once
// What goes wrong while reading or writing a package, as a reason in Chinese for the user. The entry points
// of package_io.h catch it and put the file's name in front.

#include <QString>

namespace embedded::ooxml {

class PackageError {
  public:
    explicit PackageError(QString reason) : reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }

  private:
    QString reason_;
};

// "部件“xl/workbook.xml”"; part names are ASCII in practice but may hold any UTF-8.
inline QString partLabel(const std::string& partName) {
    return QStringLiteral("部件“%1”")
        .arg(QString::fromUtf8(partName.data(), static_cast<qsizetype>(partName.size())));
}

}  // namespace embedded::ooxml
