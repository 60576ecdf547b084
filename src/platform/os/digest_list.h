#pragma once
// A list of SHA-256 digests of files, one "digest  name" line each (the layout sha256sum writes and checks),
// that says which bytes a file of that name must hold.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace os {

class DigestList {
  public:
    // Lines that are not a 64-digit hexadecimal digest, two blanks (or " *") and a name are passed over.
    static DigestList parse(const QByteArray& text);
    // Reads the list from a file; nothing when the file cannot be read.
    static std::optional<DigestList> readFile(const QString& path);

    void add(const QString& fileName, const QByteArray& sha256Hex);
    // The digest in lower-case hexadecimal; nothing when the list does not name the file.
    std::optional<QByteArray> digestOf(const QString& fileName) const;
    QByteArray text() const;
    bool isEmpty() const { return digests_.isEmpty(); }

  private:
    QMap<QString, QByteArray> digests_;
};

// The SHA-256 of a file's bytes in lower-case hexadecimal; nothing when it cannot be read.
std::optional<QByteArray> sha256OfFile(const QString& path);

}  // namespace os
