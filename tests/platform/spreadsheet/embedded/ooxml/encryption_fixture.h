#pragma once
// Packages encrypted the way office programs do (agile and standard encryption), built with OpenSSL, as
// compound files holding the EncryptionInfo and EncryptedPackage streams.

#include <string>

namespace embedded::ooxml::testing {

// The office's default password, which it uses for workbooks protected against changes only.
inline constexpr char16_t kDefaultPassword[] = u"VelvetSweatshop";

// AES-256-CBC with SHA-512 keys, in 4096-byte segments.
std::string agileEncrypted(const std::string& package, std::u16string_view password);
// AES-128-ECB with the SHA-1 key derivation.
std::string standardEncrypted(const std::string& package, std::u16string_view password);

}  // namespace embedded::ooxml::testing
