// The cell parsers and string utilities on arbitrary text: they never fail, and the array
// parsers keep one element per piece.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/StringUtility.h"

namespace {

enum class FuzzKind { None = 0, One = 1, Two = 2 };

}  // namespace

// Must stand before the first use of StringToEnum<FuzzKind>, since a specialization has to be
// declared before it would be instantiated.
template <>
struct EnumTraits<FuzzKind> {
    static constexpr std::string_view name = "FuzzKind";
    static constexpr std::array<std::pair<std::string_view, FuzzKind>, 3> values{
        {{"None", FuzzKind::None}, {"One", FuzzKind::One}, {"Two", FuzzKind::Two}}};
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer runs once, so logging is switched off on the first input only.
    static const bool quiet = (eng::Log::SetStderr(false), true);
    (void)quiet;
    if (size < 2) return 0;
    // The first two bytes choose the separators, the rest is the cell.
    const char outer = static_cast<char>(data[0]);
    const char inner = static_cast<char>(data[1]);
    // The bytes ",;1,2" give outer ',', inner ';' and the text "1,2". The view points into the
    // fuzzer's buffer and is not null-terminated; with exactly two bytes it is empty.
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    // The results of these calls are dropped: they are here to expose crashes and sanitizer
    // reports.
    StringUtility::StringToByte(text);
    StringUtility::StringToInt(text);
    StringUtility::StringToFloat(text);
    StringUtility::StringToBool(text);
    StringUtility::StringToEnum<FuzzKind>(text);
    StringUtility::StringToVector2(text, inner);
    StringUtility::StringToVector3(text, inner);
    StringUtility::StringToVector2Int(text, inner);
    StringUtility::StringToVector3Int(text, inner);
    StringUtility::StringToColor(text, inner);
    StringUtility::StringToColor32(text, inner);

    const auto pieces = StringUtility::StringToStringArray(text, outer);
    const auto ints = StringUtility::StringToIntArray(text, outer);
    // Both arrays must have a value exactly when the text is not empty, and then hold equally many
    // elements, whether or not a piece is a valid number.
    if (pieces.has_value() != !text.empty() || ints.has_value() != pieces.has_value()) std::abort();
    if (ints && ints->size() != pieces->size()) std::abort();
    StringUtility::StringToFloatArray(text, outer);
    StringUtility::StringToBoolArray(text, outer);
    StringUtility::StringToEnumArray<FuzzKind>(text, outer);
    StringUtility::StringToVector3Array(text, outer);
    StringUtility::StringToColor32Array(text, outer);
    const auto rows = StringUtility::StringToIntArray2D(text, outer, inner);
    const auto stringRows = StringUtility::StringToStringArray2D(text, outer, inner);
    // Compares the presence and number of rows only, not the length of each row.
    if (rows.has_value() != stringRows.has_value()) std::abort();
    if (rows && rows->size() != stringRows->size()) std::abort();
    StringUtility::StringToVector2Array2D(text, outer, inner);
    StringUtility::StringToColorArray2D(text, outer, inner);
    StringUtility::StringToEnumArray2D<FuzzKind>(text, outer, inner);

    // The cast keeps the length within 0 to 15: byte 0xF3 gives 243 % 16 = 3, where a signed char
    // would give -13.
    StringUtility::AbbrevStringWithinLength(text, static_cast<unsigned char>(outer) % 16, "..");
    StringUtility::ToDBC(text);
    StringUtility::Asc(text);
    const std::string filtered = StringUtility::FilterEmoji(text);
    // Filtering must leave nothing the detector still finds, and the detector must fire exactly
    // when filtering changes the text.
    if (StringUtility::IsFilterEmoji(filtered)) std::abort();
    if (StringUtility::IsFilterEmoji(text) != (filtered != text)) std::abort();
    // A prefix of 0 to 3 bytes; substr shortens it when the text is shorter.
    const std::string prefix(text.substr(0, static_cast<unsigned char>(inner) % 4));
    StringUtility::Get3Segment(text, prefix);
    // Both keys start with the prefix, and they can be equal: the text "ab7" with prefix "ab"
    // yields "ab7" twice, with values 1 and 2.
    const std::vector<std::pair<std::string, int>> dic{{std::string(text), 1}, {prefix + "7", 2}};
    StringUtility::GetValuesWithoutPrefix(dic, prefix);
    return 0;
}
