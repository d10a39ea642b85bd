#include "engine/storage/SaveCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;

// Thrown inside the decoder only; the public functions turn it into their error text.
struct Invalid {
    std::string what;
};

std::string Dump(const json& doc) {
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

json Document(json values) {
    return json{{"version", kVersion}, {"values", std::move(values)}};
}

std::string Where(const std::string& key) {
    return "value '" + key + "'";
}

int ToInt(const json& v, const std::string& where) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return static_cast<int>(u);
            }
        } else {
            const auto i = v.get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                return static_cast<int>(i);
            }
        }
        throw Invalid{where + ": " + v.dump() + " does not fit a 32-bit int"};
    }
    throw Invalid{where + ": expected an integer, found " + std::string(v.type_name())};
}

int KeyToInt(const std::string& text, const std::string& where) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw Invalid{where + ": map key '" + text + "' is not a 32-bit integer"};
    }
    return n;
}

IntList ToList(const json& v, const std::string& where) {
    if (!v.is_array()) throw Invalid{where + ": expected a list, found " + v.type_name()};
    IntList list;
    list.reserve(v.size());
    for (const auto& item : v) list.push_back(ToInt(item, where));
    return list;
}

template <class Map, class Convert>
Map ToMap(const json& v, const std::string& where, Convert convert) {
    if (!v.is_object()) throw Invalid{where + ": expected a map, found " + v.type_name()};
    Map map;
    for (const auto& [k, item] : v.items()) {
        if (!map.emplace(KeyToInt(k, where), convert(item, where)).second) {
            throw Invalid{where + ": map key " + k + " appears twice"};
        }
    }
    return map;
}

// The single {"<type>": <value>} member of an entry.
std::pair<std::string, const json*> TypedEntry(const json& entry, const std::string& where) {
    if (!entry.is_object() || entry.size() != 1) {
        throw Invalid{where + ": expected {\"<type>\": <value>}"};
    }
    const auto it = entry.begin();
    return {it.key(), &it.value()};
}

SaveValue DecodeSaveValue(const json& entry, const std::string& where) {
    const auto [type, v] = TypedEntry(entry, where);
    if (type == "bool") {
        if (!v->is_boolean()) throw Invalid{where + ": expected true or false"};
        return v->get<bool>();
    }
    if (type == "int") return ToInt(*v, where);
    if (type == "string") {
        if (!v->is_string()) throw Invalid{where + ": expected a string"};
        return v->get<std::string>();
    }
    if (type == "list<int>") return ToList(*v, where);
    if (type == "map<int,int>") return ToMap<IntMap>(*v, where, ToInt);
    if (type == "map<int,list<int>>") return ToMap<IntListMap>(*v, where, ToList);
    throw Invalid{where + ": unknown type '" + type + "'"};
}

PreferenceValue DecodePreferenceValue(const json& entry, const std::string& where) {
    const auto [type, v] = TypedEntry(entry, where);
    if (type == "int") return ToInt(*v, where);
    if (type == "float") {
        if (!v->is_number()) throw Invalid{where + ": expected a number"};
        const double d = v->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            throw Invalid{where + ": " + v->dump() + " is not a finite float"};
        }
        return static_cast<float>(d);
    }
    if (type == "string") {
        if (!v->is_string()) throw Invalid{where + ": expected a string"};
        return v->get<std::string>();
    }
    throw Invalid{where + ": unknown type '" + type + "'"};
}

// The "values" object of a document, after the checks every stored file shares.
json ParseValues(std::string_view bytes) {
    if (bytes.empty()) throw Invalid{"the file is empty"};
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; })) {
        throw Invalid{"the file holds only zero bytes"};
    }
    json doc;
    try {
        doc = json::parse(bytes);
    } catch (const json::exception& e) {
        throw Invalid{std::string("not valid JSON: ") + e.what()};
    }
    if (!doc.is_object()) throw Invalid{"the top level is not an object"};
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        throw Invalid{"no \"version\" number"};
    }
    if (*version != kVersion) throw Invalid{"unsupported version " + version->dump()};
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) throw Invalid{"no \"values\" object"};
    if (doc.size() != 2) throw Invalid{"unexpected members beside \"version\" and \"values\""};
    return std::move(*values);
}

template <class Values, class DecodeOne>
std::string Decode(std::string_view bytes, Values& out, DecodeOne decodeOne) {
    out.clear();
    try {
        const json values = ParseValues(bytes);
        Values decoded;
        for (const auto& [key, entry] : values.items()) {
            decoded.emplace(key, decodeOne(entry, Where(key)));
        }
        out = std::move(decoded);
        return {};
    } catch (const Invalid& e) {
        return e.what;
    }
}

json ListJson(const IntList& list) {
    return json(list);
}

template <class Map, class Convert>
json MapJson(const Map& map, Convert convert) {
    json object = json::object();
    for (const auto& [k, v] : map) object[std::to_string(k)] = convert(v);
    return object;
}

}  // namespace

std::string EncodeSave(const SaveValues& values) {
    json out = json::object();
    for (const auto& [key, value] : values) {
        json& entry = out[key];
        std::visit(
            [&entry](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    entry["bool"] = v;
                else if constexpr (std::is_same_v<T, int>)
                    entry["int"] = v;
                else if constexpr (std::is_same_v<T, std::string>)
                    entry["string"] = v;
                else if constexpr (std::is_same_v<T, IntList>)
                    entry["list<int>"] = ListJson(v);
                else if constexpr (std::is_same_v<T, IntMap>) {
                    entry["map<int,int>"] = MapJson(v, [](int i) { return json(i); });
                } else {
                    entry["map<int,list<int>>"] = MapJson(v, ListJson);
                }
            },
            value);
    }
    return Dump(Document(std::move(out)));
}

std::string DecodeSave(std::string_view bytes, SaveValues& out) {
    return Decode(bytes, out, DecodeSaveValue);
}

std::string EncodePreferences(const PreferenceValues& values) {
    json out = json::object();
    for (const auto& [key, value] : values) {
        json& entry = out[key];
        std::visit(
            [&entry](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    entry["int"] = v;
                else if constexpr (std::is_same_v<T, float>)
                    entry["float"] = v;
                else
                    entry["string"] = v;
            },
            value);
    }
    return Dump(Document(std::move(out)));
}

std::string DecodePreferences(std::string_view bytes, PreferenceValues& out) {
    return Decode(bytes, out, DecodePreferenceValue);
}

}  // namespace eng
