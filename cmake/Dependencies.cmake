# System libraries, all from Debian's packages (scripts/setup installs them).
# Each becomes an imported target named vorella::<name>.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# PNG encoding and decoding through its memory interface: sizes checked from the header before
# pixels are allocated, its messages reported through the log instead of printed.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Pictures inside bundles are LZ4 blocks: a general compressor that decodes at memory speed.
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
# zlib's CRC-32 checks every bundle as it opens.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

add_library(vorella::sdl2 ALIAS PkgConfig::SDL2)
add_library(vorella::sdl2_ttf ALIAS PkgConfig::SDL2_TTF)
add_library(vorella::sdl2_image ALIAS PkgConfig::SDL2_IMAGE)
add_library(vorella::sdl2_mixer ALIAS PkgConfig::SDL2_MIXER)
add_library(vorella::fontconfig ALIAS PkgConfig::FONTCONFIG)
add_library(vorella::curl ALIAS PkgConfig::CURL)
add_library(vorella::cairo ALIAS PkgConfig::CAIRO)
add_library(vorella::png ALIAS PkgConfig::PNG)
add_library(vorella::zlib ALIAS PkgConfig::ZLIB)
add_library(vorella::lz4 ALIAS PkgConfig::LZ4)
pkg_check_modules(ICU_UC REQUIRED IMPORTED_TARGET icu-uc)
add_library(vorella::icu_uc ALIAS PkgConfig::ICU_UC)
