#include "platform/spreadsheet/embedded/protection_password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>
#include <cstdint>

namespace embedded {
namespace {

constexpr int kSaltBytes = 16;

std::optional<QCryptographicHash::Algorithm> algorithmNamed(const std::string& name) {
    static const std::array<std::pair<const char*, QCryptographicHash::Algorithm>, 5> known = {{
        {"SHA-512", QCryptographicHash::Sha512},
        {"SHA-384", QCryptographicHash::Sha384},
        {"SHA-256", QCryptographicHash::Sha256},
        {"SHA-1", QCryptographicHash::Sha1},
        {"MD5", QCryptographicHash::Md5},
    }};
    for (const auto& [text, algorithm] : known)
        if (QString::fromStdString(name).compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return algorithm;
    return std::nullopt;
}

// hash(salt + UTF-16LE password), then spinCount rounds of hash(previous + round as 32-bit little endian).
QByteArray iteratedHash(QCryptographicHash::Algorithm algorithm, const QByteArray& salt,
                        const QString& password, int spinCount) {
    QByteArray text;
    text.reserve(password.size() * 2);
    for (const QChar unit : password) {
        text.append(static_cast<char>(unit.unicode() & 0xFF));
        text.append(static_cast<char>(unit.unicode() >> 8));
    }
    QCryptographicHash hasher(algorithm);
    hasher.addData(salt);
    hasher.addData(text);
    QByteArray digest = hasher.result();
    for (std::uint32_t round = 0; round < static_cast<std::uint32_t>(spinCount); ++round) {
        const std::array<char, 4> counter = {
            static_cast<char>(round & 0xFF), static_cast<char>((round >> 8) & 0xFF),
            static_cast<char>((round >> 16) & 0xFF), static_cast<char>((round >> 24) & 0xFF)};
        hasher.reset();
        hasher.addData(digest);
        hasher.addData(QByteArrayView(counter.data(), counter.size()));
        digest = hasher.result();
    }
    return digest;
}

}  // namespace

PasswordHash hashPassword(const QString& password) {
    QByteArray salt(kSaltBytes, '\0');
    for (char& byte : salt)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    PasswordHash hash;
    hash.algorithmName = "SHA-512";
    hash.saltValue = salt.toBase64().toStdString();
    hash.spinCount = kPasswordSpinCount;
    hash.hashValue =
        iteratedHash(QCryptographicHash::Sha512, salt, password, kPasswordSpinCount).toBase64().toStdString();
    return hash;
}

std::string legacyPasswordHash(const QString& password) {
    // Each character is rotated left by its 1-based place within 15 bits and folded in; the length and a
    // constant finish it. Characters count by their low byte, as the old single-byte code pages held them.
    std::uint32_t hash = 0;
    int place = 0;
    for (const QChar unit : password) {
        ++place;
        std::uint32_t value = static_cast<std::uint32_t>(unit.unicode() & 0xFF) << place;
        const std::uint32_t rotated = value >> 15;
        value &= 0x7FFF;
        hash ^= value | rotated;
    }
    hash ^= static_cast<std::uint32_t>(password.size());
    hash ^= 0xCE4B;
    return QStringLiteral("%1").arg(hash & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

std::optional<bool> passwordMatches(const PasswordHash& stored, const QString& password) {
    if (stored.isEmpty())
        return true;
    if (!stored.legacyHash.empty() && stored.hashValue.empty())
        return QString::fromStdString(stored.legacyHash)
                   .compare(QString::fromStdString(legacyPasswordHash(password)), Qt::CaseInsensitive) == 0;
    const std::optional<QCryptographicHash::Algorithm> algorithm = algorithmNamed(stored.algorithmName);
    if (!algorithm || stored.spinCount < 0)
        return std::nullopt;
    const QByteArray salt = QByteArray::fromBase64(QByteArray::fromStdString(stored.saltValue));
    const QByteArray expected = QByteArray::fromBase64(QByteArray::fromStdString(stored.hashValue));
    return iteratedHash(*algorithm, salt, password, stored.spinCount) == expected;
}

}  // namespace embedded
