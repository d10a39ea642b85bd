#pragma once

// The resource manager's view of the three manifest tables, written from their published
// binary layout alone (not from the bake tool's own reader), so that a fault shared by the
// writer and its reader cannot hide.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

struct ManifestView {
    std::vector<std::string> urls;                            // by asset id
    std::map<std::string, std::string> bundleOf;              // url -> bundle name
    std::map<std::string, std::vector<std::string>> bundles;  // bundle name -> urls, in table order
    std::map<std::string, std::vector<std::string>> dependsOn;  // url -> urls, in load order
};

class Cursor {
  public:
    explicit Cursor(const std::vector<std::uint8_t>& b) : b_(b) {}
    std::uint16_t U16() {
        Need(2);
        const std::uint16_t v = static_cast<std::uint16_t>(b_[at_] | (b_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::string Str() {
        std::size_t len = 0;
        for (int shift = 0;; shift += 7) {
            Need(1);
            const std::uint8_t byte = b_[at_++];
            len |= static_cast<std::size_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) break;
        }
        Need(len);
        std::string s(b_.begin() + static_cast<long>(at_),
                      b_.begin() + static_cast<long>(at_ + len));
        at_ += len;
        return s;
    }
    bool AtEnd() const { return at_ == b_.size(); }

  private:
    void Need(std::size_t n) const {
        if (b_.size() - at_ < n) throw std::runtime_error("table cut short");
    }
    const std::vector<std::uint8_t>& b_;
    std::size_t at_ = 0;
};

inline ManifestView ReadManifest(const std::vector<std::uint8_t>& resource,
                                 const std::vector<std::uint8_t>& bundle,
                                 const std::vector<std::uint8_t>& dependency) {
    ManifestView v;
    Cursor r(resource);
    for (std::uint16_t n = r.U16(), i = 0; i < n; ++i) v.urls.push_back(r.Str());
    if (!r.AtEnd()) throw std::runtime_error("Resource.bytes: trailing bytes");
    auto url = [&](std::uint16_t id) { return v.urls.at(id); };
    Cursor b(bundle);
    for (std::uint16_t n = b.U16(), i = 0; i < n; ++i) {
        const std::string name = b.Str();
        for (std::uint16_t k = b.U16(), j = 0; j < k; ++j) {
            const std::string u = url(b.U16());
            if (!v.bundleOf.emplace(u, name).second)
                throw std::runtime_error("url in two bundles: " + u);
            v.bundles[name].push_back(u);
        }
    }
    if (!b.AtEnd()) throw std::runtime_error("Bundle.bytes: trailing bytes");
    Cursor d(dependency);
    for (std::uint16_t n = d.U16(), i = 0; i < n; ++i) {
        const std::uint16_t count = d.U16();
        const std::string asset = url(d.U16());
        auto& list = v.dependsOn[asset];
        for (int j = 1; j < count; ++j) list.push_back(url(d.U16()));
    }
    if (!d.AtEnd()) throw std::runtime_error("Dependency.bytes: trailing bytes");
    return v;
}

}  // namespace test
