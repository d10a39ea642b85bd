#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

using IntList = std::vector<int>;
using IntMap = std::map<int, int>;
using IntListMap = std::map<int, IntList>;

// One value of a save file: the types the stores can hold, nothing else.
using SaveValue = std::variant<bool, int, std::string, IntList, IntMap, IntListMap>;

// The keys of one save file and their values.
using SaveValues = std::map<std::string, SaveValue, std::less<>>;

template <class T>
concept SaveType =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, IntList> || std::is_same_v<T, IntMap> || std::is_same_v<T, IntListMap>;

// One value of the preferences.
using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace eng
