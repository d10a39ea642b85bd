#pragma once

#include <string>
#include <string_view>

namespace eng {

// The family used when nothing else is asked for: it covers Chinese as well as Latin text.
inline constexpr std::string_view kDefaultFontFamily = "WenQuanYi Micro Hei";

// The file fontconfig picks for `family` (preferring fonts with Chinese coverage). Empty when
// fontconfig finds nothing usable.
std::string FindFontFile(std::string_view family);

// The font to draw text with: the setting `override` (a file path or a family name; the
// environment variable VORELLA_FONT when empty), else the default family.
std::string ResolveFontFile(std::string_view override = {});

}  // namespace eng
