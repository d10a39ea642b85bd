#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ResourceFramework {

struct TestAccess;

// A nested stopwatch with a text report, for timing loads by hand. Every timer reads one
// process-wide stopwatch, in ticks of 100 ns. Main thread: the report buffers are shared.
class Profiler {
  public:
    // A root timer: level 0, never run.
    static Profiler Create(std::string name);

    Profiler(Profiler&&) = default;
    Profiler& operator=(Profiler&&) = default;

    // A child one level deeper, owned by this timer and reported below it in creation order.
    Profiler& CreateChild(std::string name);
    // Clears the count and the time of this timer and of all below it, and stops them.
    void Reset();
    void Begin();
    // Reset, then Begin.
    void Restart();
    // Adds the time since Begin and counts one run. Throws std::runtime_error when the timer
    // is not running.
    void Stop();

    // This timer and everything below it, depth first, one line each; every line starts with
    // a line break, then "|  " per level above the parent and "|--", the name, and for a timer
    // that has run " [Count: n, Time: <ms>毫秒    <s>秒    <min>分]".
    std::string ToString() const;

  private:
    friend struct TestAccess;

    Profiler(std::string name, int level) : m_Name(std::move(name)), m_Level(level) {}

    // Ticks on the process-wide stopwatch, started when it is first read.
    static std::int64_t ElapsedTicks();
    void AppendLine(std::string& out) const;

    static std::string ms_StringBuilder;
    static std::vector<const Profiler*> ms_Stack;

    std::vector<std::unique_ptr<Profiler>> m_children;
    std::string m_Name;
    int m_Level = 0;
    std::int64_t m_Timestamp = -1;
    std::int64_t m_Time = 0;
    int m_Count = 0;
};

}  // namespace ResourceFramework
