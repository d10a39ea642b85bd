/*
 * Turns the three byte tables into maps keyed by url, stopping at the first fault. The urls are
 * read first, because the other two tables refer to them by index. Each table must end exactly at
 * its last byte. The dependency chains are checked at the end, over the finished map, so a caller
 * that gets a result can follow them by recursion. The readers and the chain check share the
 * caller's error string, which is written only on failure.
 */
#include "game/ResourceFramework/ResourceTables.h"

#include <algorithm>
#include <utility>

namespace ResourceFramework {
namespace {

// Reads one table front to back; every read checks the bytes left first.
class TableReader {
  public:
    // Keeps a view of the bytes and a reference to the error text, so both must outlive the
    // reader.
    TableReader(std::span<const std::uint8_t> bytes, const char* table, std::string& error)
        : bytes_(bytes), table_(table), error_(error) {}

    bool U16(std::uint16_t& value) {
        // The position never passes the end, so this subtraction cannot wrap below 0.
        if (bytes_.size() - at_ < 2) return Fail("cut short reading a 16-bit number");
        // Low byte first: the bytes 2C 01 give 44 + 1 * 256 = 300.
        value = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }

    bool String(std::string& text) {
        std::uint32_t length = 0;
        // Each byte carries seven bits of the length, lowest group first, and its high bit says
        // that another byte follows. AC 02 gives 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            // The shifts allowed are 0, 7, 14, 21 and 28. A sixth byte would need a shift of 35,
            // which is undefined for a 32-bit value.
            if (shift > 28) return Fail("string length longer than 5 bytes");
            if (at_ >= bytes_.size()) return Fail("cut short reading a string length");
            const std::uint8_t byte = bytes_[at_++];
            length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        // Compared with the bytes left instead of adding the length to the position, so a huge
        // length cannot wrap the sum.
        if (length > bytes_.size() - at_)
            return Fail("string of " + std::to_string(length) + " bytes runs past the end");
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return true;
    }

    // An id read from this table, checked against the urls.
    bool Id(std::uint16_t& id, std::size_t urlCount) {
        if (!U16(id)) return false;
        // Ids are indexes into the url list, so with 10 urls the largest valid id is 9.
        if (id >= urlCount) return Fail("asset id " + std::to_string(id) + " is no url");
        return true;
    }

    bool End() {
        if (at_ == bytes_.size()) return true;
        return Fail(std::to_string(bytes_.size() - at_) + " bytes after the last record");
    }

    bool Fail(const std::string& what) {
        // The byte reported is the current read position. For an id that is no url this is just
        // past its two bytes.
        error_ = std::string(table_) + ": " + what + " at byte " + std::to_string(at_);
        return false;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    const char* table_;
    std::string& error_;
};

// False, with `error`, when the dependencies of some url loop back to it or chain deeper than
// kMaxDependencyDepth. Iterative, so that the check itself cannot run out of stack.
bool CheckChains(const ResourceTables& tables, std::string& error) {
    // Open marks a url on the path being walked, so meeting it again means a loop. Closed marks
    // one whose dependencies are all done and whose depth is final.
    enum class Mark { Open, Closed };
    constexpr auto kMax = static_cast<std::size_t>(kMaxDependencyDepth);
    std::unordered_map<std::string, std::pair<Mark, int>> seen;  // url -> mark, chain depth
    for (const auto& [root, unused] : tables.dependenciesOf) {
        // Already walked as a dependency of an earlier root.
        if (seen.count(root)) continue;
        // Each frame: a url and the index of the next dependency to visit.
        std::vector<std::pair<const std::string*, std::size_t>> path{{&root, 0}};
        seen[root] = {Mark::Open, 0};
        while (!path.empty()) {
            auto& [url, next] = path.back();
            const auto found = tables.dependenciesOf.find(*url);
            const std::vector<std::string>* needs =
                found == tables.dependenciesOf.end() ? nullptr : &found->second;
            if (needs && next < needs->size()) {
                // The index is advanced before the push below, because growing the path can move
                // the entry that url and next refer to.
                const std::string& need = (*needs)[next++];
                const auto state = seen.find(need);
                if (state == seen.end()) {
                    if (path.size() >= kMax) {
                        error = "Dependency.bytes: the dependencies of " + root +
                                " chain deeper than " + std::to_string(kMaxDependencyDepth);
                        return false;
                    }
                    seen[need] = {Mark::Open, 0};
                    path.emplace_back(&need, 0);
                } else if (state->second.first == Mark::Open) {
                    error = "Dependency.bytes: the dependencies of " + need + " loop back to it";
                    // With A needing B and B needing A, the walk from A finds A still open when it
                    // reaches B's list.
                    return false;
                } else if (static_cast<std::size_t>(state->second.second) + path.size() > kMax) {
                    // A closed url is not walked again. Its stored depth stands in for the chain
                    // below it, so shared dependencies cost one visit.
                    error = "Dependency.bytes: the dependencies of " + root +
                            " chain deeper than " + std::to_string(kMaxDependencyDepth);
                    return false;
                }
                continue;
            }
            // Every dependency is closed by now, so the stored depths are final. If A needs B and
            // C, and B needs C, then C gets 0, B gets 1 and A gets 2.
            int depth = 0;
            if (needs)
                for (const std::string& need : *needs)
                    depth = std::max(depth, seen[need].second + 1);
            seen[*url] = {Mark::Closed, depth};
            path.pop_back();
        }
    }
    return true;
}

}  // namespace

std::optional<ResourceTables> ReadResourceTables(std::span<const std::uint8_t> resource,
                                                 std::span<const std::uint8_t> bundle,
                                                 std::span<const std::uint8_t> dependency,
                                                 std::string& error) {
    TableReader urlsIn(resource, "Resource.bytes", error);
    std::uint16_t count = 0;
    if (!urlsIn.U16(count)) return std::nullopt;
    std::vector<std::string> urls;
    urls.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!urlsIn.String(urls.emplace_back())) return std::nullopt;
    }
    if (!urlsIn.End()) return std::nullopt;

    ResourceTables tables;
    TableReader bundlesIn(bundle, "Bundle.bytes", error);
    if (!bundlesIn.U16(count)) return std::nullopt;
    for (std::uint16_t b = 0; b < count; ++b) {
        std::string name;
        std::uint16_t assets = 0;
        if (!bundlesIn.String(name) || !bundlesIn.U16(assets)) return std::nullopt;
        for (std::uint16_t a = 0; a < assets; ++a) {
            std::uint16_t id = 0;
            if (!bundlesIn.Id(id, urls.size())) return std::nullopt;
            // The insert refuses a url that is already present, whether it was listed by another
            // bundle or earlier by this one.
            if (!tables.bundleOf.emplace(urls[id], name).second)
                return bundlesIn.Fail(urls[id] + " is listed twice"), std::nullopt;
        }
    }
    if (!bundlesIn.End()) return std::nullopt;

    TableReader needsIn(dependency, "Dependency.bytes", error);
    if (!needsIn.U16(count)) return std::nullopt;
    for (std::uint16_t r = 0; r < count; ++r) {
        std::uint16_t ids = 0, asset = 0;
        if (!needsIn.U16(ids) || !needsIn.Id(asset, urls.size())) return std::nullopt;
        std::vector<std::string> needs;
        // The count includes the asset itself, so the dependencies start at 1. A count of 3
        // followed by the ids 7, 2, 5 means that url 7 needs urls 2 and 5, in that order.
        for (std::uint16_t d = 1; d < ids; ++d) {
            std::uint16_t id = 0;
            if (!needsIn.Id(id, urls.size())) return std::nullopt;
            needs.push_back(urls[id]);
        }
        if (!tables.dependenciesOf.emplace(urls[asset], std::move(needs)).second)
            return needsIn.Fail(urls[asset] + " has two records"), std::nullopt;
    }
    if (!needsIn.End()) return std::nullopt;

    if (!CheckChains(tables, error)) return std::nullopt;
    return tables;
}

}  // namespace ResourceFramework
