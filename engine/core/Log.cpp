/*
 * Sends log entries that pass the filter to stderr and to the registered sinks, in the order the
 * sinks were added. The Log functions share one LogState and its lock. LogCapture adds a sink of
 * its own that stores copies of the entries, under a separate lock, for later queries.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/core/LogText.h"

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel filter = LogLevel::Message;
    bool toStderr = true;
    // Colour markup turns into terminal colour only where a person reads it.
    bool stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
    Log::SinkId nextId = 1;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Message:
            return "message";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Held while the sinks run, so entries from several threads don't mix. The mutex isn't
    // recursive, so a sink must not add or remove sinks either.
    std::lock_guard lock(s.mutex);
    if (level < s.filter) return;
    if (s.toStderr) {
        const std::string shown = ForTerminal(text, s.stderrIsTerminal);
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), shown.c_str());
    }
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetFilter(LogLevel minimum) {
    std::lock_guard lock(State().mutex);
    State().filter = minimum;
}

LogLevel Log::Filter() {
    std::lock_guard lock(State().mutex);
    return State().filter;
}

Log::SinkId Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(SinkId id) {
    auto& s = State();
    // Waits for a Write in progress, so once this returns the sink isn't running and won't be
    // called again.
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

// Inside LogCapture this name hides the State() function above.
struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    // The sink captures the shared state, not `this`, so it co-owns what it writes to.
    sink_ = Log::AddSink([s = state_](LogLevel level, std::string_view text) {
        std::lock_guard lock(s->mutex);
        s->entries.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& e : state_->entries) {
        // The level is a minimum here but an exact match in Count: after one warning and one
        // error, Contains at Warning searches both, while Count gives 1.
        if (e.level >= level && e.text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    std::size_t n = 0;
    for (const auto& e : state_->entries) n += e.level == level ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->entries.clear();
}

}  // namespace eng
