#pragma once

#include <string>
#include <string_view>

#include "engine/storage/SaveValue.h"

namespace eng {

// The JSON form of save files and preferences:
//   {"version": 1, "values": {"<key>": {"<type>": <value>}, ...}}
// with the types "bool", "int", "string", "list<int>", "map<int,int>", "map<int,list<int>>" in
// save files and "int", "float", "string" in preferences. Map keys are decimal integers written
// as JSON strings. Ints are 32-bit. Decoding is strict: anything else (bad JSON, a missing part,
// an unknown type, a value of the wrong shape, a number out of range, a repeated map key) makes
// the whole file invalid, because a half-understood file must not pass for a good copy.
// In strings, each byte that is not part of well-formed UTF-8 is written as U+FFFD.

std::string EncodeSave(const SaveValues& values);
// Fills `out` and returns "" when `bytes` is a valid save file; else what is wrong (out is left
// empty).
std::string DecodeSave(std::string_view bytes, SaveValues& out);

std::string EncodePreferences(const PreferenceValues& values);
std::string DecodePreferences(std::string_view bytes, PreferenceValues& out);

}  // namespace eng
