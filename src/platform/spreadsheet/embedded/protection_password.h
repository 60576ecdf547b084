#pragma once
// Protection passwords as the workbook format stores them: the salted, iterated hash that the spreadsheet
// writes, and the 16-bit hash of older files, which is still read and verified.

#include <QString>
#include <optional>
#include <string>

namespace embedded {

struct PasswordHash {
    std::string legacyHash;     // four hex digits, "CBEB"; empty when the file stores the iterated form
    std::string algorithmName;  // "SHA-512"
    std::string hashValue;      // base64
    std::string saltValue;      // base64
    int spinCount = 0;
    bool isEmpty() const { return legacyHash.empty() && hashValue.empty(); }
    friend bool operator==(const PasswordHash&, const PasswordHash&) = default;
};

inline constexpr int kPasswordSpinCount = 100000;

// A SHA-512 hash of password with a fresh random salt and kPasswordSpinCount rounds.
PasswordHash hashPassword(const QString& password);
// Whether password gives stored. std::nullopt when the stored algorithm is one this program cannot compute.
std::optional<bool> passwordMatches(const PasswordHash& stored, const QString& password);
// The 16-bit hash as four upper-case hex digits.
std::string legacyPasswordHash(const QString& password);

}  // namespace embedded
