#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// What the cell parsers know of an enumeration: its type name and its defined values with their
// names. An enumeration used in a table cell specialises EnumTraits next to its declaration:
//
//   enum class Kind { None = 0, Red = 1, Blue = 2 };
//   template <> struct EnumTraits<Kind> {
//       static constexpr std::string_view name = "Kind";
//       static constexpr std::array<std::pair<std::string_view, Kind>, 3> values{
//           {{"None", Kind::None}, {"Red", Kind::Red}, {"Blue", Kind::Blue}}};
//   };
//
// Names must be unique; several names may share a value.
template <class E>
struct EnumTraits;

template <class E>
constexpr bool IsDefinedEnumValue(E value) {
    for (const auto& entry : EnumTraits<E>::values) {
        if (entry.second == value) return true;
    }
    return false;
}

template <class E>
constexpr std::optional<E> EnumValueNamed(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::values) {
        if (entry.first == name) return entry.second;
    }
    return std::nullopt;
}

// The first name of `value`, or empty when the value is not defined.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::values) {
        if (entry.second == value) return entry.first;
    }
    return {};
}
