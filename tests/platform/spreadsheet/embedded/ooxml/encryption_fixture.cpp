/*
 * Builds password-encrypted workbook packages in memory, with fixed salts and keys so the same
 * input gives the same bytes. Both public functions follow one path: the password is hashed many
 * times with a salt, a cipher key is derived from that hash, a verifier and the package are
 * encrypted, and the results are wrapped as two streams of a compound file. The agile form
 * encrypts the package under a separate secret and adds an HMAC; the standard form uses the
 * password key directly. A failed digest or cipher call throws std::runtime_error.
 */
#include "encryption_fixture.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "compound_file.h"

namespace embedded::ooxml::testing {
namespace {

// Copies the integer's memory as it stands, so the bytes are little-endian because the host is;
// 128 gives 80 00 00 00.
std::string le32(std::uint32_t value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::string le64(std::uint64_t value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// Writes the low byte of each unit first, whatever the host's byte order, and adds neither a byte
// order mark nor a terminator: u"V" becomes 56 00.
std::string utf16(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Returns the raw digest, not hex: 64 bytes for SHA-512 and 20 for SHA-1. It can contain zero
// bytes, so callers must go by its size.
std::string hash(const EVP_MD* md, const std::string& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) != 1)
        throw std::runtime_error("digest failed");
    return std::string(reinterpret_cast<const char*>(out), size);
}

// The salt goes in only once, before the first hash. Each later round puts its counter in front of
// the previous digest; swapping the two, or starting at 1, would give another key and the password
// would no longer open the file.
std::string spun(const EVP_MD* md, const std::string& salt, std::u16string_view password, int spinCount) {
    std::string h = hash(md, salt + utf16(password));
    for (int i = 0; i < spinCount; ++i)
        h = hash(md, le32(static_cast<std::uint32_t>(i)) + h);
    return h;
}

// Encrypts whole blocks (data padded with zeros to the block size), no cipher padding.
std::string encrypt(const EVP_CIPHER* cipher, const std::string& key, const std::string& iv,
                    std::string data) {
    // Rounds up to the 16-byte AES block: 20 bytes become 32, 32 stay 32 and empty data stays
    // empty. Cipher padding is off below, so the final call would fail on a partial block.
    data.resize((data.size() + 15) / 16 * 16, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    std::string out(data.size() + 16, '\0');
    int written = 0, last = 0;
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    // ECB callers pass an empty iv, which becomes a null pointer. Padding is switched off only
    // after the context has its cipher.
    if (EVP_EncryptInit_ex(context.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data())) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_EncryptUpdate(context.get(), target, &written,
                          reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), target + written, &last) != 1)
        throw std::runtime_error("encryption failed");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// Repeatable filler instead of random bytes, each value wrapping at 256: seed 1 gives 1, 38, 75,
// and at index 7 it gives 260 - 256 = 4. Different seeds keep the salts, verifiers and keys apart.
std::string bytesFrom(unsigned char seed, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + 37 * i);
    return bytes;
}

std::string b64(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

// Compound files normally keep streams below 4096 bytes in a separate mini stream; filling short
// ones up to 4096 puts them at that limit. Longer data is returned unchanged.
std::string padded(std::string bytes, char filler) {
    if (bytes.size() < 4096)
        bytes.resize(4096, filler);
    return bytes;
}

// The fillers must not disturb a reader: spaces may follow the closing tag of the agile XML, and
// the zeros after the package lie beyond the length stored in its first 8 bytes.
std::string container(const std::string& info, const std::string& encryptedPackage) {
    return compoundFileWithStreams(
        {{u"EncryptionInfo", padded(info, ' ')}, {u"EncryptedPackage", padded(encryptedPackage, '\0')}});
}

}  // namespace

std::string agileEncrypted(const std::string& package, std::u16string_view password) {
    const EVP_MD* md = EVP_sha512();
    const EVP_CIPHER* cipher = EVP_aes_256_cbc();
    const std::string dataSalt = bytesFrom(1, 16), keySalt = bytesFrom(2, 16), secret = bytesFrom(3, 32);
    const std::string verifier = bytesFrom(4, 16);
    const int spinCount = 100000;

    const std::string h = spun(md, keySalt, password, spinCount);
    // Each purpose has its own 8-byte block key, so one password hash yields unrelated keys. The
    // first 32 of the 64 digest bytes make the AES-256 key.
    auto keyFor = [&](const char* blockKey) { return hash(md, h + std::string(blockKey, 8)).substr(0, 32); };
    // A reader tests the password by decrypting this verifier, hashing it and comparing the result
    // with the decrypted hash stored next to it.
    const std::string verifierInput =
        encrypt(cipher, keyFor("\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79"), keySalt, verifier);
    const std::string verifierValue =
        encrypt(cipher, keyFor("\xd7\xaa\x0f\x6d\x30\x61\x34\x4e"), keySalt, hash(md, verifier));
    // The password protects only this secret; the package itself is encrypted with the secret.
    const std::string keyValue = encrypt(cipher, keyFor("\x14\x6e\x0b\xe7\xab\xac\xd0\xd6"), keySalt, secret);

    // The true length stays unencrypted in front, because the last segment is filled up to a whole
    // block. A 5000-byte package gives segments of 4096 and 904 bytes, the latter stored as 912,
    // so the stream has 8 + 4096 + 912 = 5016 bytes.
    std::string encrypted = le64(package.size());
    for (std::size_t at = 0, segment = 0; at < package.size(); at += 4096, ++segment) {
        // The IV depends on the segment number, so a segment can be decrypted without the ones
        // before it.
        const std::string iv = hash(md, dataSalt + le32(static_cast<std::uint32_t>(segment))).substr(0, 16);
        encrypted += encrypt(cipher, secret, iv, package.substr(at, 4096));
    }
    // Must come before the HMAC, which covers the stream exactly as stored, with its length prefix
    // and filler. The same call in container then changes nothing.
    encrypted = padded(encrypted, '\0');

    // The integrity record office programs check: an HMAC of the whole stream, key and value encrypted.
    const std::string hmacKey = bytesFrom(7, 64);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned macSize = 0;
    HMAC(md, hmacKey.data(), static_cast<int>(hmacKey.size()),
         reinterpret_cast<const unsigned char*>(encrypted.data()), encrypted.size(), mac, &macSize);
    // These IVs come from the data salt and not from the password hash, matching the secret that
    // encrypts both HMAC fields.
    auto dataIv = [&](const char* blockKey) {
        return hash(md, dataSalt + std::string(blockKey, 8)).substr(0, 16);
    };
    const std::string encryptedHmacKey =
        encrypt(cipher, secret, dataIv("\x5f\xb2\xad\x01\x0c\xb9\xe1\xf6"), hmacKey);
    const std::string encryptedHmacValue = encrypt(cipher, secret, dataIv("\xa0\x67\x7f\x02\xb2\x2c\x84\x33"),
                                                   std::string(reinterpret_cast<const char*>(mac), macSize));

    // Used for both the package and the password key, so these values must agree with the digest,
    // cipher and 16-byte salts chosen above.
    const std::string parameters =
        "saltSize=\"16\" blockSize=\"16\" keyBits=\"256\" hashSize=\"64\" cipherAlgorithm=\"AES\" "
        "cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA512\" ";
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
        "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
        "<keyData " +
        parameters + "saltValue=\"" + b64(dataSalt) +
        "\"/>"
        "<dataIntegrity encryptedHmacKey=\"" +
        b64(encryptedHmacKey) + "\" encryptedHmacValue=\"" + b64(encryptedHmacValue) +
        "\"/>"
        "<keyEncryptors><keyEncryptor uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
        "<p:encryptedKey spinCount=\"" +
        std::to_string(spinCount) + "\" " + parameters + "saltValue=\"" + b64(keySalt) +
        "\" encryptedVerifierHashInput=\"" + b64(verifierInput) + "\" encryptedVerifierHashValue=\"" +
        b64(verifierValue) + "\" encryptedKeyValue=\"" + b64(keyValue) +
        "\"/></keyEncryptor></keyEncryptors></encryption>";
    // The explicit length 8 keeps the zero bytes; without it the string would end after the first
    // byte.
    const std::string info = std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8) + xml;
    return container(info, encrypted);
}

std::string standardEncrypted(const std::string& package, std::u16string_view password) {
    const EVP_MD* sha1 = EVP_sha1();
    const EVP_CIPHER* cipher = EVP_aes_128_ecb();
    const std::string salt = bytesFrom(5, 16), verifier = bytesFrom(6, 16);
    // One more hash, over the spun digest and a zero block number, follows the 50000 rounds.
    const std::string h = hash(sha1, spun(sha1, salt, password, 50000) + le32(0));
    // The 20 digest bytes are XORed into the front of a 64-byte block and the other 44 bytes stay
    // 0x36. The first 16 bytes of that block's hash are the AES-128 key.
    std::string pad1(64, '\x36');
    for (std::size_t i = 0; i < h.size(); ++i)
        pad1[i] = static_cast<char>(pad1[i] ^ h[i]);
    const std::string key = hash(sha1, pad1).substr(0, 16);

    const std::string provider =
        utf16(u"Microsoft Enhanced RSA and AES Cryptographic Provider") + std::string(2, '\0');
    // Eight 4-byte fields and then the provider name with its two-byte terminator: 32 + 108 = 140
    // bytes, the size written in front of the header below.
    const std::string header = le32(0x24) + le32(0) + le32(0x660E) + le32(0x8004) + le32(128) + le32(0x18) +
                               le32(0) + le32(0) + provider;
    // The verifier hash is declared as its real 20 bytes although its encrypted form takes 32, so
    // a reader must cut the filler off before comparing.
    const std::string info = std::string("\x03\x00\x02\x00", 4) + le32(0x24) +
                             le32(static_cast<std::uint32_t>(header.size())) + header + le32(16) + salt +
                             encrypt(cipher, key, {}, verifier) + le32(20) +
                             encrypt(cipher, key, {}, hash(sha1, verifier));
    return container(info, le64(package.size()) + encrypt(cipher, key, {}, package));
}

}  // namespace embedded::ooxml::testing
