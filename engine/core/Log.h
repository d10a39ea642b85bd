#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Message = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

// The engine log. Thread-safe: worker threads may log. Entries below the filter level are
// dropped before they reach any sink. Sinks run under the log's lock and must not log.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = std::uint64_t;

    static void Message(std::string_view text) { Write(LogLevel::Message, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetFilter(LogLevel minimum);
    static LogLevel Filter();

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    // The stderr sink is on by default; tests and the headless tour may turn it off. It shows
    // each line through ForTerminal (LogText.h): colour markup as terminal colour when stderr is
    // a terminal, stripped otherwise; control and non-UTF-8 bytes escaped. Sinks get the text as
    // it was logged.
    static void SetStderr(bool on);
};

// Records every entry that passes the filter while it lives. For tests and the debug console.
class LogCapture {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // True when an entry of at least `level` contains `text`.
    bool Contains(std::string_view text, LogLevel level = LogLevel::Message) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    struct State;
    std::shared_ptr<State> state_;
    Log::SinkId sink_;
};

}  // namespace eng
