#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tools/bake/Paint.h"

namespace bake {

// The number `key` of a picture recipe; throws std::runtime_error naming the url when missing.
inline double Num(const nlohmann::json& r, const char* key) {
    if (!r.contains(key) || !r[key].is_number())
        throw std::runtime_error(r.value("url", std::string("?")) + ": missing number \"" + key +
                                 "\"");
    return r[key].get<double>();
}

// The colour `key` ("rrggbb") of a picture recipe; throws naming the url when missing.
inline Rgba Col(const nlohmann::json& r, const char* key) {
    if (!r.contains(key) || !r[key].is_string())
        throw std::runtime_error(r.value("url", std::string("?")) + ": missing colour \"" + key +
                                 "\"");
    return Rgba::Hex(r[key].get<std::string>());
}

}  // namespace bake
