#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

std::string FindFontFile(std::string_view family) {
    if (!FcInit()) return {};
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Asked once per process: release fontconfig's caches rather than hold them for good.
    FcFini();
    return file;
}

std::string ResolveFontFile(std::string_view override) {
    std::string wanted(override);
    if (wanted.empty()) {
        if (const char* env = std::getenv("VORELLA_FONT"); env && *env) wanted = env;
    }
    if (!wanted.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(wanted, ec)) return wanted;
        // Not a file: a family name, or a path that does not exist (kept, so that opening it
        // reports the missing file by name).
        if (wanted.find('/') != std::string::npos) return wanted;
        return FindFontFile(wanted);
    }
    return FindFontFile(kDefaultFontFamily);
}

}  // namespace eng
