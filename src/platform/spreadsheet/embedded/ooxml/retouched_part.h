#pragma once
// A part as read with one piece of its head replaced (a sheet whose tab is no longer the selected one):
// inflated from its stored bytes and deflated again, without making its rows from the model.

#include <memory>
#include <string>

#include "platform/spreadsheet/embedded/model/stored_part.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

// The part's bytes with the first `from` found before `before` replaced by `to`; nullptr when the head
// does not hold `from` as it stands (the caller then makes the part anew). The producer throws
// PackageError when the stored bytes do not inflate to the part as read.
std::unique_ptr<ChunkProducer> retouchedPart(std::shared_ptr<const model::StoredPart> part,
                                             const std::string& from, const std::string& to,
                                             const std::string& before);

}  // namespace embedded::ooxml
