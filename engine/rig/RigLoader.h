#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/rig/RigData.h"

namespace eng {

class AssetLookup;

// Reads a rig file (see FORMAT.md next to this header). Null, with an error logged, when the
// bytes are not a JSON object (malformed or truncated). Otherwise every bad entry is logged as
// "rig <url>: <field>: <what is wrong>" and left out, and the rest is returned. Pictures are
// resolved through `assets` as sprites; a missing one leaves its attachment without a picture.
std::shared_ptr<RigData> LoadRigData(std::string_view url, std::span<const std::uint8_t> bytes,
                                     const AssetLookup& assets);

}  // namespace eng
