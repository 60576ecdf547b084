#include "platform/spreadsheet/embedded/ooxml/encrypted_package.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <string_view>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"

namespace embedded::ooxml {
namespace {

constexpr std::u16string_view kDefaultPassword = u"VelvetSweatshop";
constexpr std::size_t kMaxInfoBytes = 1u << 20;
// The decrypted package is held in memory twice (stream and plain text), so it is bounded like parts are.
constexpr std::uint64_t kMaxPackageBytes = std::uint64_t{1} << 30;
constexpr std::size_t kSegmentBytes = 4096;
constexpr std::uint32_t kMaxSpinCount = 10'000'000;

[[noreturn]] void refuse(const QString& reason) {
    throw PackageError(QStringLiteral("文件已加密（设有打开密码）。") + reason);
}

QString howToRemovePassword() {
    return QStringLiteral(
        "本程序不支持打开带密码的工作簿：请在 LibreOffice Calc 中用密码打开它，用“文件”>“另存为”保存，"
        "保存时不勾选“使用密码保存”（在 Excel 中：“文件”>“信息”>“保护工作簿”>“用密码进行加密”中删去密码并"
        "保存），再用本程序打开。");
}

[[noreturn]] void refuseDamaged() {
    refuse(QStringLiteral("它的加密信息无法识别或已损坏，无法打开。"));
}

[[noreturn]] void refuseTruncated() {
    refuse(QStringLiteral("加密的内容不完整，文件可能被截断或已损坏，无法打开。"));
}

[[noreturn]] void refuseUnknownCipher() {
    refuse(QStringLiteral("它使用的加密方式本程序不认识。") + howToRemovePassword());
}

std::uint32_t packageLe32(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size())
        refuseDamaged();
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

std::string le32Bytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::string passwordBytes() {
    std::string bytes;
    for (const char16_t c : kDefaultPassword) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

struct DigestContext {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

std::string digest(const EVP_MD* md, std::string_view first, std::string_view second = {}) {
    DigestContext holder;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!holder.context || EVP_DigestInit_ex(holder.context.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(holder.context.get(), first.data(), first.size()) != 1 ||
        EVP_DigestUpdate(holder.context.get(), second.data(), second.size()) != 1 ||
        EVP_DigestFinal_ex(holder.context.get(), out, &size) != 1)
        throw std::bad_alloc();
    return std::string(reinterpret_cast<const char*>(out), size);
}

// The password hash both encryptions start from: H(salt + password), then spinCount rounds of
// H(round number + previous hash).
std::string spunHash(const EVP_MD* md, const std::string& salt, std::uint32_t spinCount) {
    std::string hash = digest(md, salt, passwordBytes());
    for (std::uint32_t round = 0; round < spinCount; ++round)
        hash = digest(md, le32Bytes(round), hash);
    return hash;
}

const EVP_CIPHER* aes(std::size_t keyBytes, bool chained) {
    switch (keyBytes) {
        case 16:
            return chained ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24:
            return chained ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32:
            return chained ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

// Decrypts whole blocks without padding; the data's length must be a multiple of the block size.
std::string decrypt(const EVP_CIPHER* cipher, const std::string& key, const std::string& iv,
                    std::string_view data) {
    if (data.size() % 16 != 0)
        refuseDamaged();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    std::string out(data.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    if (!context ||
        EVP_DecryptInit_ex(context.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data())) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_DecryptUpdate(context.get(), target, &written,
                          reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), target + written, &last) != 1)
        refuseDamaged();
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// A hash cut to size, or padded with 0x36 bytes as the agile rules say.
std::string fitted(std::string bytes, std::size_t size) {
    bytes.resize(size, '\x36');
    return bytes;
}

bool sameBytes(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The package stream: its plain size (8 bytes), then the encrypted data.
struct PackageStream {
    std::uint64_t plainSize = 0;
    std::string_view data;
};

PackageStream packageStream(const CompoundFile::Stream& stream) {
    if (stream.bytes.size() < 8)
        refuseTruncated();
    PackageStream result;
    std::memcpy(&result.plainSize, stream.bytes.data(), 8);
    result.data = std::string_view(stream.bytes).substr(8);
    if (result.plainSize > kMaxPackageBytes)
        refuse(QStringLiteral("文件过大，无法打开。"));
    if (!stream.complete || result.data.size() < result.plainSize)
        refuseTruncated();
    return result;
}

const EVP_MD* hashNamed(std::string_view name) {
    if (name == "SHA512")
        return EVP_sha512();
    if (name == "SHA384")
        return EVP_sha384();
    if (name == "SHA256")
        return EVP_sha256();
    if (name == "SHA1" || name == "SHA-1")
        return EVP_sha1();
    return nullptr;
}

std::string base64(const pugi::xml_node& node, const char* attribute) {
    const QByteArray decoded = QByteArray::fromBase64(node.attribute(attribute).value());
    return decoded.toStdString();
}

// The cipher and hash an agile keyData or encryptedKey element names.
struct AgileParameters {
    const EVP_MD* md = nullptr;
    const EVP_CIPHER* cipher = nullptr;
    std::size_t keyBytes = 0;
    std::size_t blockBytes = 0;
    std::size_t hashBytes = 0;
    std::string salt;
};

AgileParameters agileParameters(const pugi::xml_node& node) {
    if (!node)
        refuseDamaged();
    AgileParameters p;
    p.md = hashNamed(node.attribute("hashAlgorithm").value());
    p.keyBytes = node.attribute("keyBits").as_uint() / 8;
    p.blockBytes = node.attribute("blockSize").as_uint();
    p.hashBytes = node.attribute("hashSize").as_uint();
    p.salt = base64(node, "saltValue");
    if (std::string_view(node.attribute("cipherAlgorithm").value()) != "AES" ||
        std::string_view(node.attribute("cipherChaining").value()) != "ChainingModeCBC" || !p.md ||
        p.blockBytes != 16 || p.hashBytes != static_cast<std::size_t>(EVP_MD_get_size(p.md)))
        refuseUnknownCipher();
    p.cipher = aes(p.keyBytes, true);
    if (!p.cipher)
        refuseUnknownCipher();
    if (p.salt.size() < 1 || p.salt.size() > 64)
        refuseDamaged();
    return p;
}

std::string decryptAgile(const std::string& info, const CompoundFile& file) {
    pugi::xml_document document;
    if (!document.load_buffer(info.data() + 8, info.size() - 8))
        refuseDamaged();
    const pugi::xml_node encryption = document.child("encryption");
    const AgileParameters data = agileParameters(encryption.child("keyData"));
    pugi::xml_node passwordKey;
    for (const pugi::xml_node encryptor : encryption.child("keyEncryptors").children("keyEncryptor")) {
        if (std::string_view(encryptor.attribute("uri").value()) ==
            "http://schemas.microsoft.com/office/2006/keyEncryptor/password")
            passwordKey = encryptor.find_child([](const pugi::xml_node& n) {
                const std::string_view name = n.name();
                return name == "encryptedKey" || (name.size() > 13 && name.ends_with(":encryptedKey"));
            });
    }
    const AgileParameters key = agileParameters(passwordKey);
    const std::uint32_t spinCount = passwordKey.attribute("spinCount").as_uint();
    if (spinCount > kMaxSpinCount)
        refuseUnknownCipher();

    const std::string hash = spunHash(key.md, key.salt, spinCount);
    auto keyFor = [&](const char(&blockKey)[9]) {
        return fitted(digest(key.md, hash, std::string_view(blockKey, 8)), key.keyBytes);
    };
    const std::string iv = fitted(key.salt, key.blockBytes);
    const std::string verifierInput = decrypt(key.cipher, keyFor("\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79"), iv,
                                              base64(passwordKey, "encryptedVerifierHashInput"));
    const std::string verifierHash = decrypt(key.cipher, keyFor("\xd7\xaa\x0f\x6d\x30\x61\x34\x4e"), iv,
                                             base64(passwordKey, "encryptedVerifierHashValue"));
    if (verifierInput.size() < key.salt.size() || verifierHash.size() < key.hashBytes ||
        !sameBytes(digest(key.md, std::string_view(verifierInput).substr(0, key.salt.size())),
                   std::string_view(verifierHash).substr(0, key.hashBytes)))
        refuse(howToRemovePassword());
    std::string secret = decrypt(key.cipher, keyFor("\x14\x6e\x0b\xe7\xab\xac\xd0\xd6"), iv,
                                 base64(passwordKey, "encryptedKeyValue"));
    if (secret.size() < data.keyBytes)
        refuseDamaged();
    secret.resize(data.keyBytes);

    const auto stream = file.stream(u"EncryptedPackage", kMaxPackageBytes + kSegmentBytes + 8);
    if (!stream)
        refuseDamaged();
    const PackageStream package = packageStream(*stream);
    std::string plain;
    plain.reserve(package.plainSize + kSegmentBytes);
    // Each 4096-byte segment has its own IV: the hash of the key data's salt and the segment's number.
    for (std::uint32_t segment = 0; plain.size() < package.plainSize; ++segment) {
        const std::size_t at = std::size_t{segment} * kSegmentBytes;
        if (at >= package.data.size())  // a stream that is not whole blocks
            refuseTruncated();
        std::string_view chunk = package.data.substr(at, kSegmentBytes);
        chunk = chunk.substr(0, chunk.size() / data.blockBytes * data.blockBytes);
        if (chunk.empty())
            refuseTruncated();
        const std::string segmentIv = fitted(digest(data.md, data.salt, le32Bytes(segment)), data.blockBytes);
        plain += decrypt(data.cipher, secret, segmentIv, chunk);
    }
    plain.resize(package.plainSize);
    return plain;
}

std::string decryptStandard(const std::string& info, const CompoundFile& file) {
    // Flags, header size, the header (flags, size extra, cipher id, hash id, key bits, ...), then the
    // verifier: salt size, salt, encrypted verifier, verifier hash size, encrypted verifier hash.
    const std::uint32_t headerSize = packageLe32(info, 8);
    constexpr std::size_t header = 12;
    const std::uint32_t cipherId = packageLe32(info, header + 8);
    const std::uint32_t hashId = packageLe32(info, header + 12);
    const std::uint32_t keyBits = packageLe32(info, header + 16);
    if (headerSize > kMaxInfoBytes)
        refuseDamaged();
    const std::size_t verifier = header + headerSize;
    const std::uint32_t saltSize = packageLe32(info, verifier);
    if (!(cipherId == 0x660E || cipherId == 0x660F || cipherId == 0x6610) ||
        !(hashId == 0x8004 || hashId == 0) || keyBits % 8 != 0)
        refuseUnknownCipher();
    const EVP_CIPHER* cipher = aes(keyBits / 8, false);
    if (!cipher)
        refuseUnknownCipher();
    if (saltSize != 16 || verifier + 4 + 16 + 16 + 4 + 32 > info.size())
        refuseDamaged();
    const std::string salt = info.substr(verifier + 4, 16);
    const std::string_view encryptedVerifier = std::string_view(info).substr(verifier + 20, 16);
    const std::uint32_t verifierHashSize = packageLe32(info, verifier + 36);
    const std::string_view encryptedVerifierHash = std::string_view(info).substr(verifier + 40, 32);

    // The key: the spun SHA-1 hash with block number 0, widened through the 0x36 / 0x5C pads.
    const std::string hash = digest(EVP_sha1(), spunHash(EVP_sha1(), salt, 50'000), le32Bytes(0));
    std::string pad1(64, '\x36');
    std::string pad2(64, '\x5c');
    for (std::size_t i = 0; i < hash.size(); ++i) {
        pad1[i] = static_cast<char>(pad1[i] ^ hash[i]);
        pad2[i] = static_cast<char>(pad2[i] ^ hash[i]);
    }
    const std::string key = (digest(EVP_sha1(), pad1) + digest(EVP_sha1(), pad2)).substr(0, keyBits / 8);

    const std::string plainVerifier = decrypt(cipher, key, {}, encryptedVerifier);
    const std::string plainVerifierHash = decrypt(cipher, key, {}, encryptedVerifierHash);
    if (verifierHashSize != 20 ||
        !sameBytes(digest(EVP_sha1(), plainVerifier), std::string_view(plainVerifierHash).substr(0, 20)))
        refuse(howToRemovePassword());

    const auto stream = file.stream(u"EncryptedPackage", kMaxPackageBytes + kSegmentBytes + 8);
    if (!stream)
        refuseDamaged();
    const PackageStream package = packageStream(*stream);
    const std::size_t whole = (package.plainSize + 15) / 16 * 16;
    if (package.data.size() < whole)
        refuseTruncated();
    std::string plain = decrypt(cipher, key, {}, package.data.substr(0, whole));
    plain.resize(package.plainSize);
    return plain;
}

}  // namespace

std::string decryptWithDefaultPassword(const CompoundFile& file) {
    const auto info = file.stream(u"EncryptionInfo", kMaxInfoBytes);
    if (!info || info->bytes.size() < 8)
        refuseDamaged();
    if (!info->complete)
        refuseTruncated();
    const std::uint32_t major = static_cast<unsigned char>(info->bytes[0]);
    const std::uint32_t minor = static_cast<unsigned char>(info->bytes[2]);
    if (major == 4 && minor == 4)
        return decryptAgile(info->bytes, file);
    if ((major == 2 || major == 3 || major == 4) && minor == 2)
        return decryptStandard(info->bytes, file);
    refuseUnknownCipher();
}

}  // namespace embedded::ooxml
