#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

// An asset kept as its raw bytes (tables, manifest tables, any data file).
class TextAsset : public Object {
  public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& name() const { return name_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    // The bytes as text (no decoding: UTF-8 by convention).
    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }

  private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace eng
