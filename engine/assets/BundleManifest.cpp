/*
 * Turns manifest text into a BundleManifest and back. Parse checks the header, reads one bundle
 * per line with its tab-separated dependencies, then checks that each dependency names a listed
 * bundle. bundles_ keeps the file order and deps_ serves lookups by name; a successful parse
 * leaves the same names in both. On the writing side Add refuses bad names at once, while ToBytes
 * checks the links between bundles, so it belongs after the last Add.
 */
#include "engine/assets/BundleManifest.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/assets/detail/Bytes.h"
#include "engine/assets/detail/FileIo.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr std::string_view kHeader = "VORELLA-MANIFEST 1";

// Tabs and line breaks separate fields and lines, so a name holding one would read back as
// something else. The explicit length 4 keeps the NUL in the searched set; without it the literal
// would end there.
bool ValidName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("\t\n\r\0", 4)) == name.npos;
}

// Returns at least one part, even for empty text, which is why Parse can read fields[0] without a
// check. Neighbouring separators give empty parts: "a,,b" split at commas gives "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// The byte after the header text must end the line, so a file starting "VORELLA-MANIFEST 10" is
// refused.
bool BundleManifest::HasHeader(std::span<const std::uint8_t> bytes) {
    const std::string_view text = detail::AsText(bytes);
    return text.starts_with(kHeader) &&
           (text.size() == kHeader.size() || text[kHeader.size()] == '\n' ||
            text[kHeader.size()] == '\r');
}

std::shared_ptr<BundleManifest> BundleManifest::Parse(std::span<const std::uint8_t> bytes,
                                                      std::string_view source) {
    auto fail = [&](std::size_t line, const std::string& what) {
        Log::Error(std::string(source) + ": bad bundle manifest" +
                   (line ? ", line " + std::to_string(line) : std::string()) + ": " + what);
        return nullptr;
    };
    if (!HasHeader(bytes))
        return fail(0, "it does not start with \"" + std::string(kHeader) + "\"");

    std::string_view text = detail::AsText(bytes);
    // Drops one final newline; otherwise Split would return an empty last line, which is refused
    // below as an empty bundle name. Blank lines elsewhere are still refused.
    if (text.ends_with('\n')) text.remove_suffix(1);
    auto lines = Split(text, '\n');
    auto manifest = std::make_shared<BundleManifest>();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.ends_with('\r')) line.remove_suffix(1);
        const auto fields = Split(line, '\t');
        if (!ValidName(fields[0])) return fail(i + 1, "empty or invalid bundle name");
        std::vector<std::string> deps;
        for (std::size_t f = 1; f < fields.size(); ++f) {
            if (!ValidName(fields[f])) return fail(i + 1, "empty dependency name");
            if (fields[f] == fields[0]) return fail(i + 1, "a bundle depends on itself");
            if (std::find(deps.begin(), deps.end(), fields[f]) != deps.end()) {
                return fail(i + 1, "dependency " + std::string(fields[f]) + " listed twice");
            }
            deps.emplace_back(fields[f]);
        }
        const std::string name(fields[0]);
        if (!manifest->deps_.emplace(name, std::move(deps)).second) {
            return fail(i + 1, "bundle " + name + " listed twice");
        }
        manifest->bundles_.push_back(name);
    }
    for (std::size_t i = 0; i < manifest->bundles_.size(); ++i) {
        for (const auto& dep : manifest->deps_[manifest->bundles_[i]]) {
            if (!manifest->Contains(dep)) {
                return fail(i + 2, "dependency " + dep + " is not a bundle of this manifest");
            }
        }
    }
    return manifest;
}

std::vector<std::string> BundleManifest::DirectDependencies(std::string_view bundle) const {
    auto it = deps_.find(bundle);
    return it == deps_.end() ? std::vector<std::string>{} : it->second;
}

// `out` is both result and queue: step 0 expands `bundle`, step n expands out[n - 1]. With A -> B,
// C; B -> D; C -> D, A, the walk from A gives B, C, D; the second D and the A are stopped by
// `seen`.
std::vector<std::string> BundleManifest::AllDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    // The views point at the argument and at strings in deps_, not at those in `out`, which may
    // move when it grows.
    std::set<std::string_view> seen{bundle};
    for (std::size_t next = 0;; ++next) {
        const std::string_view from = next == 0 ? bundle : std::string_view(out[next - 1]);
        auto it = deps_.find(from);
        if (it != deps_.end()) {
            for (const auto& dep : it->second) {
                if (seen.insert(dep).second) out.push_back(dep);
            }
        }
        if (next >= out.size()) return out;
    }
}

// The checks all come before the store, so a throw leaves the writer as it was.
void BundleManifestWriter::Add(std::string bundle, std::vector<std::string> dependencies) {
    if (!ValidName(bundle)) {
        throw std::invalid_argument("BundleManifestWriter::Add: invalid bundle name \"" + bundle +
                                    "\"");
    }
    for (const auto& [name, deps] : bundles_) {
        if (name == bundle) {
            throw std::invalid_argument("BundleManifestWriter::Add: " + bundle + " added twice");
        }
    }
    for (std::size_t i = 0; i < dependencies.size(); ++i) {
        const auto& dep = dependencies[i];
        if (!ValidName(dep) || dep == bundle ||
            std::find(dependencies.begin(), dependencies.begin() + static_cast<long>(i), dep) !=
                dependencies.begin() + static_cast<long>(i)) {
            throw std::invalid_argument("BundleManifestWriter::Add: " + bundle +
                                        " has an invalid, repeated or self dependency \"" + dep +
                                        "\"");
        }
    }
    bundles_.emplace_back(std::move(bundle), std::move(dependencies));
}

std::vector<std::uint8_t> BundleManifestWriter::ToBytes() const {
    std::set<std::string_view> names;
    for (const auto& [name, deps] : bundles_) names.insert(name);
    std::string text(kHeader);
    text += '\n';
    for (const auto& [name, deps] : bundles_) {
        text += name;
        for (const auto& dep : deps) {
            if (!names.contains(dep)) {
                throw std::invalid_argument("BundleManifestWriter: " + name + " depends on " + dep +
                                            ", which was never added");
            }
            text += '\t';
            text += dep;
        }
        text += '\n';
    }
    return {text.begin(), text.end()};
}

void BundleManifestWriter::WriteFile(const std::filesystem::path& path) const {
    detail::WriteFileAtomically(path, ToBytes());
}

}  // namespace eng
