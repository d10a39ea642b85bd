#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/config/EnumTraits.h"

// The enumeration the fixture sheets name in their enum columns.
enum class FixtureKind { None = 0, Red = 1, Blue = 2 };

template <>
struct EnumTraits<FixtureKind> {
    static constexpr std::string_view name = "FixtureKind";
    static constexpr std::array<std::pair<std::string_view, FixtureKind>, 3> values{
        {{"None", FixtureKind::None}, {"Red", FixtureKind::Red}, {"Blue", FixtureKind::Blue}}};
};
