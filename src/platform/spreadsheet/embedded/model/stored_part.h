#pragma once
// Package parts as they were read, so that a save copies what did not change as it stands: the same
// compressed bytes, without making or deflating them again.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace embedded::model {

// One zip entry's data as stored in the file it was read from.
struct StoredPart {
    std::string data;  // deflated, or the part itself when stored uncompressed
    bool deflated = true;
    std::uint32_t crc = 0;   // of the inflated part
    std::uint64_t size = 0;  // inflated
};

// A part the model holds only as bytes (carried parts): the stored form and a fingerprint of the bytes
// read, so that bytes changed since are written anew.
struct CarriedAsRead {
    std::shared_ptr<const StoredPart> stored;
    std::uint64_t hash = 0;
};

// A part the writer makes from the model: its name in the file read, its stored form, and the text the
// writer made of the model right after reading. A save whose text comes out the same copies the stored
// form.
struct MadePartAsRead {
    std::string name;
    std::shared_ptr<const StoredPart> stored;
    std::string madeText;
};

struct PackageAsRead {
    // By the name the writer gives the part; worksheet parts are kept by their sheets and appear here
    // without a stored form, for their name.
    std::map<std::string, MadePartAsRead> madeParts;
    // Every part read is written again under the names read: the package's own structure (content types,
    // relationships, workbook part) may then be copied too.
    bool namesKept = false;
    std::shared_ptr<const StoredPart> sharedStrings;
    std::shared_ptr<const StoredPart> calculationChain;
    std::string calculationChainName;
    std::map<std::string, CarriedAsRead> carried;
};

}  // namespace embedded::model
