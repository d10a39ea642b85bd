/*
 * Turns typed value maps into JSON text and back. Encoding walks the map once and lets Writer
 * append each entry to a single string, picking the type name by the variant's index. Decoding
 * goes through Decode: ParseValues checks the bytes and the document's frame, then a per-format
 * function converts each entry. Helpers report a problem by throwing Invalid, which Decode catches
 * and returns as text. The caller's map is filled after every entry has passed.
 */
#include "engine/storage/SaveCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace eng {
namespace {

using nlohmann::json;

// Writer puts this number in each document and ParseValues accepts no other, so raising it alone
// makes the files already on disk unreadable.
constexpr int kVersion = 1;
// Deeper than any stored document goes ({"values": {key: {type: {mapKey: [..]}}}} is 5 levels).
constexpr int kMaxDepth = 8;

// The type names of the file format, in the order of the variants' alternatives.
constexpr const char* kSaveTypes[] = {"bool",      "int",          "string",
                                      "list<int>", "map<int,int>", "map<int,list<int>>"};
// The assertion catches a missing or extra name but not a wrong order: the encoders index this
// array with value.index(), so reordering the variant would label values with the wrong type. The
// decoders compare against their own literals, which must be kept equal to these names.
static_assert(std::size(kSaveTypes) == std::variant_size_v<SaveValue>);
constexpr const char* kPreferenceTypes[] = {"int", "float", "string"};
static_assert(std::size(kPreferenceTypes) == std::variant_size_v<PreferenceValue>);

// Thrown inside the decoder only; the public functions turn it into their error text.
struct Invalid {
    std::string what;
};

std::string Where(const std::string& key) {
    return "value '" + key + "'";
}

// The parser holds non-negative integers as unsigned and negative ones as signed, so each kind is
// read in its own 64-bit type and compared before narrowing. 2147483647 passes, 2147483648 does
// not fit, and 1.0 is refused because it is a floating-point number to the parser.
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
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12a". It takes no leading space or plus sign, and reports a number beyond int through ec.
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw Invalid{where + ": map key '" + text + "' is not a 32-bit integer"};
    }
    return n;
}

IntList ToList(const json& v, const std::string& where) {
    if (!v.is_array()) throw Invalid{where + ": expected a list, found " + v.type_name()};
    IntList list;
    list.reserve(v.size());
    // ToInt throws on the first bad item, so a list is taken whole or not at all.
    for (const auto& item : v) list.push_back(ToInt(item, where));
    return list;
}

// Convert is called with an item and the location text and returns the map's value type: ToInt for
// IntMap, ToList for IntListMap.
template <class Map, class Convert>
Map ToMap(const json& v, const std::string& where, Convert convert) {
    if (!v.is_object()) throw Invalid{where + ": expected a map, found " + v.type_name()};
    Map map;
    for (const auto& [k, item] : v.items()) {
        // Different spellings can name one int: "7" and "07" both convert to 7. emplace then
        // inserts nothing, and the file is refused rather than one of the two values being dropped
        // silently.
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
    // The pointer leads into the entry itself, so it is valid only while the parsed document
    // lives; Decode keeps that document until its loop is done.
    return {it.key(), &it.value()};
}

// The type name decides which JSON shape is accepted, with no conversion between shapes: a "bool"
// of 1 or an "int" of "5" is an error.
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
        // Whole numbers must be accepted here, because Writer::Float writes 3.0f as 3, which the
        // parser reports as an integer.
        if (!v->is_number()) throw Invalid{where + ": expected a number"};
        const double d = v->get<double>();
        // The range is tested while the value is still a double, since casting one beyond the
        // float range is undefined. For example, 1e39 is a finite double but is refused.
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

// Refuses nesting deeper than kMaxDepth in one pass over the bytes, before a parser builds a tree
// of millions of nodes for a crafted `[[[[...]]]]`.
void CheckDepth(std::string_view bytes) {
    // Counts open brackets outside strings. The text {"a":"[["} reaches depth 1, because the two
    // brackets inside the string are skipped. Unbalanced brackets are not reported here;
    // json::parse refuses them afterwards.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and the brackets
            // after it are not counted by mistake.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The eighth level still passes; the ninth opening bracket throws.
            if (++depth > kMaxDepth) {
                throw Invalid{"values nested deeper than " + std::to_string(kMaxDepth) + " levels"};
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

// The "values" object of a document, after the checks every stored file shares.
json ParseValues(std::string_view bytes) {
    // Must come before the zero-byte test, because all_of is true for an empty range and would
    // give the wrong message.
    if (bytes.empty()) throw Invalid{"the file is empty"};
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; })) {
        throw Invalid{"the file holds only zero bytes"};
    }
    CheckDepth(bytes);
    json doc;
    try {
        // Decode catches Invalid alone, so the parser's exceptions are translated here; otherwise
        // they would escape to the caller instead of becoming an error text.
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
    // Both members were found above, so a size of 2 proves there is no other.
    if (doc.size() != 2) throw Invalid{"unexpected members beside \"version\" and \"values\""};
    // Moves the subtree out of the local document; returning *values directly would copy every
    // node.
    return std::move(*values);
}

// Shared by both formats, which differ in the map type and in decodeOne. An empty result means
// success.
template <class Values, class DecodeOne>
std::string Decode(std::string_view bytes, Values& out, DecodeOne decodeOne) {
    out.clear();
    try {
        const json values = ParseValues(bytes);
        // Entries collect in a local map, so if the tenth of twelve is bad, out stays empty
        // instead of holding nine values.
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

// Writes the document directly: building a DOM first costs more than the disk write of a save.
// One value per line keeps the files easy to read and to compare.
class Writer {
  public:
    // For each value call Entry, one value method and EndEntry, then call Finish once, which moves
    // the text out. An int 5 under "hp" gives {"version":1,"values":{, a line with "hp":{"int":5},
    // and a line with }}. The reserve is an estimate that saves regrowth; longer text still fits.
    explicit Writer(std::size_t entries) {
        out_ = "{\"version\":" + std::to_string(kVersion) + ",\"values\":{";
        out_.reserve(64 + entries * 48);
    }

    void Entry(const std::string& key, const char* type) {
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        String(key);
        out_ += ":{\"";
        out_ += type;
        out_ += "\":";
    }
    void EndEntry() { out_ += '}'; }
    std::string Finish() {
        out_ += "\n}}\n";
        return std::move(out_);
    }

    void Bool(bool v) { out_ += v ? "true" : "false"; }
    void Int(int v) {
        // The longest int, -2147483648, takes 11 characters; to_chars adds no terminator, hence
        // the append up to end.
        char text[16];
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        out_.append(text, end);
    }
    // Written as the exact double of the float, which reads back as the same float.
    void Float(float v) {
        // The shortest form of a double needs at most 24 characters. 0.1f becomes
        // 0.10000000149011612, not 0.1.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(v)).ptr;
        out_.append(text, end);
    }
    void List(const IntList& list) {
        out_ += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out_ += ',';
            Int(list[i]);
        }
        out_ += ']';
    }
    template <class M, class Item>
    void Map(const M& map, Item item) {
        out_ += '{';
        bool first = true;
        for (const auto& [k, v] : map) {
            if (!first) out_ += ',';
            first = false;
            // JSON member names must be strings, so the key is quoted; digits and a minus sign
            // need no escaping. Key 7 with value 40 gives "7":40.
            out_ += '"';
            Int(k);
            out_ += "\":";
            item(v);
        }
        out_ += '}';
    }

    // A JSON string; bytes that are not UTF-8 become U+FFFD.
    void String(std::string_view s) {
        // Ordinary bytes are copied in runs, not one by one. For a"b the scan stops at the quote,
        // appends a, writes the escape and starts a new run at b, which the append after the loop
        // adds.
        out_ += '"';
        std::size_t run = 0;  // start of the bytes that are copied as they are
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
                ++i;
                continue;
            }
            if (c >= 0x80) {
                // A well-formed sequence stays in the current run; the scan jumps over all its
                // bytes at once.
                if (const Utf8Char ch = DecodeUtf8At(s, i); ch.valid) {
                    i += ch.length;
                    continue;
                }
            }
            out_.append(s.substr(run, i - run));
            if (c < 0x80)
                Escape(static_cast<char>(c));
            else
                out_ += "\xEF\xBF\xBD";
            // Steps over one byte only, so what follows a bad byte is examined afresh and may
            // still begin a valid character.
            run = ++i;
        }
        out_.append(s.substr(run));
        out_ += '"';
    }

  private:
    void Escape(char c) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                return;
            case '\\':
                out_ += "\\\\";
                return;
            case '\n':
                out_ += "\\n";
                return;
            case '\t':
                out_ += "\\t";
                return;
            case '\r':
                out_ += "\\r";
                return;
            default:
                break;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        out_ += "\\u00";
        out_ += kHex[(c >> 4) & 0xF];
        out_ += kHex[c & 0xF];
    }

    std::string out_;
    bool first_ = true;
};

}  // namespace

std::string EncodeSave(const SaveValues& values) {
    Writer w(values.size());
    for (const auto& [key, value] : values) {
        w.Entry(key, kSaveTypes[value.index()]);
        std::visit(
            [&w](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The tests are exact type matches, so a bool cannot slip into the int branch. The
                // last else takes whatever is left, now IntListMap; a new alternative needs a
                // branch of its own before it.
                if constexpr (std::is_same_v<T, bool>)
                    w.Bool(v);
                else if constexpr (std::is_same_v<T, int>)
                    w.Int(v);
                else if constexpr (std::is_same_v<T, std::string>)
                    w.String(v);
                else if constexpr (std::is_same_v<T, IntList>)
                    w.List(v);
                else if constexpr (std::is_same_v<T, IntMap>)
                    w.Map(v, [&w](int i) { w.Int(i); });
                else
                    w.Map(v, [&w](const IntList& l) { w.List(l); });
            },
            value);
        w.EndEntry();
    }
    return w.Finish();
}

std::string DecodeSave(std::string_view bytes, SaveValues& out) {
    return Decode(bytes, out, DecodeSaveValue);
}

std::string EncodePreferences(const PreferenceValues& values) {
    Writer w(values.size());
    for (const auto& [key, value] : values) {
        w.Entry(key, kPreferenceTypes[value.index()]);
        std::visit(
            [&w](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    w.Int(v);
                else if constexpr (std::is_same_v<T, float>)
                    w.Float(v);
                else
                    w.String(v);
            },
            value);
        w.EndEntry();
    }
    return w.Finish();
}

// Uses the same frame checks as DecodeSave but a different set of types, so a save file holding a
// "bool" is refused here.
std::string DecodePreferences(std::string_view bytes, PreferenceValues& out) {
    return Decode(bytes, out, DecodePreferenceValue);
}

}  // namespace eng
