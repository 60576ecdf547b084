#pragma once
// The one exception the spreadsheet interface throws: an operation the spreadsheet refused or could not do,
// with a message for the user. Callers that treat a step as optional catch it and go on.

#include <QByteArray>
#include <QString>
#include <exception>

namespace spreadsheet {

class SpreadsheetError : public std::exception {
  public:
    explicit SpreadsheetError(QString message);

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString message_;
    QByteArray utf8_;
};

}  // namespace spreadsheet
