/*
 * Turns the manifest lists into three byte tables. WriteManifestTables fills one Out buffer per
 * table and checks bundle and dependency ids against the url count; an exception leaves the caller
 * with no partial result.
 */
#include "tools/bake/ManifestTables.h"

#include <limits>
#include <stdexcept>

namespace bake {
namespace {

class Out {
  public:
    void U16(std::size_t v) {
        if (v > std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("manifest table value " + std::to_string(v) +
                                    " does not fit 16 bits");
        // Low byte first: 258 is written as 2, 1.
        bytes.push_back(static_cast<std::uint8_t>(v & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void Str(const std::string& s) {
        std::size_t n = s.size();
        // Runs at least once, so an empty string still gets its zero length. A length of 300
        // becomes two bytes: 44 with the top bit set, then 2.
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            bytes.push_back(b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> bytes;
};

}  // namespace

ManifestBytes WriteManifestTables(const ManifestTables& t) {
    auto check = [&](std::uint16_t id) {
        if (id >= t.urls.size())
            throw std::invalid_argument("manifest table names asset id " + std::to_string(id) +
                                        " that is no url");
    };
    Out res, bun, dep;
    res.U16(t.urls.size());
    for (const auto& url : t.urls) res.Str(url);
    bun.U16(t.bundles.size());
    for (const auto& [name, ids] : t.bundles) {
        bun.Str(name);
        bun.U16(ids.size());
        for (std::uint16_t id : ids) check(id), bun.U16(id);
    }
    dep.U16(t.dependencies.size());
    for (const auto& [asset, needs] : t.dependencies) {
        check(asset);
        // The asset leads its own list, hence the extra one: asset 5 needing 2 and 9 gives 3, 5,
        // 2, 9.
        dep.U16(needs.size() + 1);
        dep.U16(asset);
        for (std::uint16_t id : needs) check(id), dep.U16(id);
    }
    return {std::move(res.bytes), std::move(bun.bytes), std::move(dep.bytes)};
}

}  // namespace bake
