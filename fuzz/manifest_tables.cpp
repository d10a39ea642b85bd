// The manifest-table reader over arbitrary bytes: the input is cut into the three tables by
// two leading 16-bit lengths. A table set that reads must write back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tools/bake/ManifestTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t a = data[0] | (data[1] << 8), b = data[2] | (data[3] << 8);
    std::span<const std::uint8_t> rest(data + 4, size - 4);
    const std::size_t la = std::min(a, rest.size()), lb = std::min(b, rest.size() - la);
    const auto res = rest.subspan(0, la), bun = rest.subspan(la, lb), dep = rest.subspan(la + lb);
    std::string error;
    const auto tables = bake::ReadManifestTables(res, bun, dep, &error);
    if (!tables) {
        if (error.empty()) std::abort();
        return 0;
    }
    const bake::ManifestBytes again = bake::WriteManifestTables(*tables);
    // Lengths may be written with redundant high groups in the input; compare by reading back.
    const auto twice =
        bake::ReadManifestTables(again.resource, again.bundle, again.dependency, &error);
    if (!twice || twice->urls != tables->urls || twice->bundles != tables->bundles ||
        twice->dependencies != tables->dependencies)
        std::abort();
    return 0;
}
