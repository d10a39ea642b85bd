/*
 * Measures nested runs against one steady clock and prints them as an indented tree. Begin records
 * a start tick, and Stop adds the difference to a running total and counts the run. ToString walks
 * the tree with a static stack and text buffer that each call clears first, so reports cannot be
 * built concurrently.
 */
#include "game/ResourceFramework/Profiler.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace ResourceFramework {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string Profiler::ms_StringBuilder;
std::vector<const Profiler*> Profiler::ms_Stack;

std::int64_t Profiler::ElapsedTicks() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - start).count();
}

Profiler Profiler::Create(std::string name) {
    // The first call fixes the zero point of the clock, so ticks count from no later than the
    // first root timer's creation.
    ElapsedTicks();
    return Profiler(std::move(name), 0);
}

Profiler& Profiler::CreateChild(std::string name) {
    m_children.push_back(std::unique_ptr<Profiler>(new Profiler(std::move(name), m_Level + 1)));
    // Each child is held through its own pointer, so this reference stays valid when later
    // children make the vector grow.
    return *m_children.back();
}

void Profiler::Reset() {
    m_Count = 0;
    m_Timestamp = -1;
    m_Time = 0;
    for (const auto& child : m_children) child->Reset();
}

void Profiler::Begin() {
    // Calling this on a running timer moves its start, and the time since the earlier Begin is not
    // counted.
    m_Timestamp = ElapsedTicks();
}

void Profiler::Restart() {
    Reset();
    Begin();
}

void Profiler::Stop() {
    // A timestamp of -1 marks a stopped timer; real ticks start at 0, so the two cannot be
    // confused.
    if (m_Timestamp == -1)
        throw std::runtime_error("Profiler Stop error, repeat stop, name: " + m_Name);
    ++m_Count;
    m_Time += ElapsedTicks() - m_Timestamp;
    m_Timestamp = -1;
}

std::string Profiler::ToString() const {
    ms_StringBuilder.clear();
    ms_Stack.clear();
    ms_Stack.push_back(this);
    while (!ms_Stack.empty()) {
        const Profiler* timer = ms_Stack.back();
        ms_Stack.pop_back();
        timer->AppendLine(ms_StringBuilder);
        // The stack hands back the last entry first, so children are pushed in reverse to be
        // printed in creation order.
        for (auto child = timer->m_children.rbegin(); child != timer->m_children.rend(); ++child)
            ms_Stack.push_back(child->get());
    }
    return ms_StringBuilder;
}

void Profiler::AppendLine(std::string& out) const {
    out += '\n';
    // Level 0 gets no prefix, level 1 gets "|--" and level 2 gets "|  |--".
    for (int i = 0; i < m_Level; ++i) out += i < m_Level - 1 ? "|  " : "|--";
    out += m_Name;
    if (m_Count <= 0) return;
    // One tick is 100 ns, so 15,000,000 ticks print as 1500.00, 1.50 and 0.0250.
    const double ticks = static_cast<double>(m_Time);
    out += " [Count: " + std::to_string(m_Count) + ", Time: ";
    out += Fixed(ticks / 10'000, 2) + "毫秒    ";
    out += Fixed(ticks / 10'000'000, 2) + "秒    ";
    out += Fixed(ticks / 600'000'000, 4) + "分]";
}

}  // namespace ResourceFramework
