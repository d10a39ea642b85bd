#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The process's resident memory as the kernel counts it (/proc/self/status): VmRSS now and
// VmHWM, the peak since the start. Absent where the file or the field is missing.
std::optional<std::uint64_t> ResidentBytes();
std::optional<std::uint64_t> PeakResidentBytes();

// What the driver reports of the memory a career takes: the resident size after the 10th and
// after the 40th show (their difference shows whether a long career leaks) and the peak over
// the run. Main thread.
class MemoryReport {
  public:
    // Call each time a show has been counted, with the number of shows counted so far.
    void AfterShow(int shows);

    // One line: "autoplay: memory: after show 10 rss=92.4 MiB, after show 40 rss=93.1 MiB,
    // peak=97.8 MiB"; a figure not taken (fewer shows, no /proc) reads "-".
    std::string Line() const;

  private:
    std::optional<std::uint64_t> afterTenth_, afterFortieth_;
};

}  // namespace app
