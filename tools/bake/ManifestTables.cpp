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
        bytes.push_back(static_cast<std::uint8_t>(v & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void Str(const std::string& s) {
        std::size_t n = s.size();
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

class In {
  public:
    In(std::span<const std::uint8_t> b, const char* table, std::string* error)
        : b_(b), table_(table), error_(error) {}
    bool U16(std::uint16_t& v) {
        if (b_.size() - at_ < 2) return Fail("cut short reading a 16-bit value");
        v = static_cast<std::uint16_t>(b_[at_] | (b_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool Str(std::string& s) {
        std::uint64_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) return Fail("string length longer than 5 bytes");
            if (at_ >= b_.size()) return Fail("cut short reading a string length");
            const std::uint8_t byte = b_[at_++];
            n |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        if (n > b_.size() - at_)
            return Fail("string of " + std::to_string(n) + " bytes runs past the end");
        s.assign(reinterpret_cast<const char*>(b_.data() + at_), n);
        at_ += n;
        return true;
    }
    // Each of `count` records needs at least `each` bytes: refuses a count the bytes cannot hold
    // before anything is allocated for it.
    bool Room(std::size_t count, std::size_t each) {
        return count * each <= b_.size() - at_
                   ? true
                   : Fail(std::to_string(count) + " records cannot fit the bytes left");
    }
    bool End() {
        return at_ == b_.size()
                   ? true
                   : Fail(std::to_string(b_.size() - at_) + " bytes after the last record");
    }
    bool Fail(const std::string& what) {
        if (error_) *error_ = std::string(table_) + ": " + what + " at byte " + std::to_string(at_);
        return false;
    }

  private:
    std::span<const std::uint8_t> b_;
    std::size_t at_ = 0;
    const char* table_;
    std::string* error_;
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
        dep.U16(needs.size() + 1);
        dep.U16(asset);
        for (std::uint16_t id : needs) check(id), dep.U16(id);
    }
    return {std::move(res.bytes), std::move(bun.bytes), std::move(dep.bytes)};
}

std::optional<ManifestTables> ReadManifestTables(std::span<const std::uint8_t> resource,
                                                 std::span<const std::uint8_t> bundle,
                                                 std::span<const std::uint8_t> dependency,
                                                 std::string* error) {
    ManifestTables t;
    In res(resource, "Resource.bytes", error);
    std::uint16_t count = 0;
    if (!res.U16(count) || !res.Room(count, 1)) return std::nullopt;
    t.urls.resize(count);
    for (auto& url : t.urls)
        if (!res.Str(url)) return std::nullopt;
    if (!res.End()) return std::nullopt;

    In bun(bundle, "Bundle.bytes", error);
    if (!bun.U16(count)) return std::nullopt;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string name;
        std::uint16_t n = 0;
        if (!bun.Str(name) || !bun.U16(n) || !bun.Room(n, 2)) return std::nullopt;
        std::vector<std::uint16_t> ids(n);
        for (auto& id : ids) {
            if (!bun.U16(id)) return std::nullopt;
            if (id >= t.urls.size())
                return bun.Fail("asset id " + std::to_string(id) + " is no url"), std::nullopt;
        }
        t.bundles.emplace_back(std::move(name), std::move(ids));
    }
    if (!bun.End()) return std::nullopt;

    In dep(dependency, "Dependency.bytes", error);
    if (!dep.U16(count)) return std::nullopt;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t n = 0, asset = 0;
        if (!dep.U16(n) || !dep.U16(asset) || !dep.Room(n > 1 ? n - 1 : 0, 2)) return std::nullopt;
        if (asset >= t.urls.size())
            return dep.Fail("asset id " + std::to_string(asset) + " is no url"), std::nullopt;
        std::vector<std::uint16_t> needs(n > 1 ? n - 1 : 0);
        for (auto& id : needs) {
            if (!dep.U16(id)) return std::nullopt;
            if (id >= t.urls.size())
                return dep.Fail("asset id " + std::to_string(id) + " is no url"), std::nullopt;
        }
        t.dependencies.emplace_back(asset, std::move(needs));
    }
    if (!dep.End()) return std::nullopt;
    return t;
}

}  // namespace bake
