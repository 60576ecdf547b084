#include "platform/os/digest_list.h"

#include <QCryptographicHash>
#include <QFile>

#include <cctype>

namespace os {
namespace {

bool isHexDigest(QByteArrayView text) {
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

}  // namespace

DigestList DigestList::parse(const QByteArray& text) {
    DigestList list;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // "digest  name" in text mode, "digest *name" in binary mode.
        if (line.size() < 67 || line[64] != ' ' || (line[65] != ' ' && line[65] != '*'))
            continue;
        const QByteArrayView digest = QByteArrayView(line).first(64);
        if (!isHexDigest(digest))
            continue;
        list.add(QString::fromUtf8(line.mid(66)), digest.toByteArray());
    }
    return list;
}

std::optional<DigestList> DigestList::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

void DigestList::add(const QString& fileName, const QByteArray& sha256Hex) {
    digests_.insert(fileName, sha256Hex.toLower());
}

std::optional<QByteArray> DigestList::digestOf(const QString& fileName) const {
    const auto found = digests_.constFind(fileName);
    if (found == digests_.constEnd())
        return std::nullopt;
    return *found;
}

QByteArray DigestList::text() const {
    QByteArray text;
    for (auto entry = digests_.constBegin(); entry != digests_.constEnd(); ++entry)
        text += entry.value() + "  " + entry.key().toUtf8() + '\n';
    return text;
}

std::optional<QByteArray> sha256OfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

}  // namespace os
