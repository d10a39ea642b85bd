#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The value types a table cell can hold. Float vectors and colours are the engine's; the integer
// vectors and the 8-bit colour exist only for cells.
using Vector2 = eng::Vec2;
using Vector3 = eng::Vec3;
using Color = eng::Color;

struct Vector2Int {
    int x = 0, y = 0;
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    friend constexpr bool operator==(Vector3Int, Vector3Int) = default;
};

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(Color32, Color32) = default;
};

// A one-level array cell. std::nullopt is the absent array ("none"), which empty cell text gives;
// it is not the same as an array without elements.
template <class T>
using CellArray = std::optional<std::vector<T>>;

// One row of a two-level array cell; its inner array may be absent.
template <class T>
struct ArrHolder {
    CellArray<T> array;
    friend bool operator==(const ArrHolder&, const ArrHolder&) = default;
};

template <class T>
using CellArray2D = std::optional<std::vector<ArrHolder<T>>>;

using StringArr = ArrHolder<std::string>;
using IntArr = ArrHolder<int>;
using FloatArr = ArrHolder<float>;
using BoolArr = ArrHolder<bool>;
using Vector2Arr = ArrHolder<Vector2>;
using Vector3Arr = ArrHolder<Vector3>;
using Vector2IntArr = ArrHolder<Vector2Int>;
using Vector3IntArr = ArrHolder<Vector3Int>;
using ColorArr = ArrHolder<Color>;
using Color32Arr = ArrHolder<Color32>;
template <class E>
using EnumArr = ArrHolder<E>;
