/*
 * Keeps baked bytes on disk under a name hashed from the recipe text, so that a repeated recipe is
 * read back instead of made again. Get tries the file first; on a miss it calls make, writes a
 * temporary file and renames it to the final name.
 */
#include "tools/bake/Cache.h"
#include "engine/core/FileRead.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace bake {

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::uint8_t> Cache::Get(std::string_view recipe,
                                     const std::function<std::vector<std::uint8_t>()>& make,
                                     bool* made) const {
    char name[40];
    // The hash starts from tool_, so the same recipe under another tool_ gets another file.
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Fnv1a(recipe, tool_)));
    const std::filesystem::path path = folder_ / name;
    std::string error;
    if (auto cached = eng::ReadFileBytes(path, error)) {
        if (made) *made = false;
        return std::move(*cached);
    }
    std::vector<std::uint8_t> bytes = make();
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::hash<std::thread::id> tid;
    const std::filesystem::path tmp =
        path.string() + "." + std::to_string(tid(std::this_thread::get_id())) + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::rename(tmp, path, ec);
    if (made) *made = true;
    return bytes;
}

}  // namespace bake
