/*
 * Reads memory figures from the kernel's status text and formats them into one report line.
 * AfterShow stores two samples during the run, while the peak is read only when Line is called.
 */
#include "app/autoplay/MemoryReport.h"

#include <cstdio>
#include <fstream>
#include <string_view>

namespace app {
namespace {

// The value of `field` (e.g. "VmRSS:") in /proc/self/status, which the kernel gives in kB.
std::optional<std::uint64_t> StatusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with(field)) continue;
        unsigned long long kib = 0;
        // The scan skips the blanks after the field name and stops before the unit: "VmRSS:  2048
        // kB" gives 2048, returned as 2097152 bytes.
        if (std::sscanf(line.c_str() + field.size(), "%llu", &kib) != 1) return std::nullopt;
        return static_cast<std::uint64_t>(kib) * 1024;
    }
    return std::nullopt;
}

std::string MiB(const std::optional<std::uint64_t>& bytes) {
    if (!bytes) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(*bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

std::optional<std::uint64_t> ResidentBytes() {
    return StatusBytes("VmRSS:");
}

std::optional<std::uint64_t> PeakResidentBytes() {
    return StatusBytes("VmHWM:");
}

void MemoryReport::AfterShow(int shows) {
    // Exact matches: a count that jumps past 10 leaves that figure absent, and a repeated 10
    // overwrites it.
    if (shows == 10) afterTenth_ = ResidentBytes();
    if (shows == 40) afterFortieth_ = ResidentBytes();
}

std::string MemoryReport::Line() const {
    return "autoplay: memory: after show 10 rss=" + MiB(afterTenth_) +
           ", after show 40 rss=" + MiB(afterFortieth_) + ", peak=" + MiB(PeakResidentBytes());
}

}  // namespace app
