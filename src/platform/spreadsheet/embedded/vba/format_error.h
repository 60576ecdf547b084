#pragma once
// What is wrong with a damaged macro project, as a reason in Chinese for the user. The readers throw it from
// deep inside a structure; the entry points catch it and hand it back as an error value.

#include <QString>
#include <utility>

namespace embedded::vba {

class FormatError {
  public:
    explicit FormatError(QString reason) : reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }

  private:
    QString reason_;
};

}  // namespace embedded::vba
