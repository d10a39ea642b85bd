#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Delegate.h"

namespace eng {
class Dispatcher;
}

// The JSON reply of the event service.
struct RequestCallbackData {
    std::string data;
    int code = 0;
    std::string message;
};

// The small HTTPS client of the online services, over the engine's WebRequest (TLS always
// verified). Every request is tried up to `defaultTryCount` times, each attempt limited to
// `defaultTimeout` seconds and `maxReplyBytes` of body; a reply over the cap counts as no reply.
// Completions run on the main thread, exactly once per request, through the delegate given: a
// delegate whose owner is gone is skipped, so a torn-down panel is never called back. Nothing
// sent (bodies, signed headers) is ever logged; logged replies are cut short and stripped of
// control characters. Main thread.
class NetworkController {
  public:
    static inline double defaultTimeout = 5;
    static inline int defaultTryCount = 2;
    static inline std::size_t maxReplyBytes = std::size_t{1} << 20;

    using Headers = std::vector<std::pair<std::string, std::string>>;

    // GETs `url`; `done` receives the body of the first attempt answered with status 200, or
    // "" when every attempt failed. The body is the reply as sent: ParseReply reads it.
    static void Get(const std::string& url, eng::Delegate<void(const std::string&)> done,
                    std::shared_ptr<eng::Dispatcher> mainThread = nullptr);

    // POSTs the UTF-8 `postData` with "Content-Type" and then `head_datas` as headers. Success is
    // status 200 with a reply whose "code" is 200; `completeCallback(success, text)` gets the
    // last attempt's reply text, unescaped where that is possible.
    static void PostRequest(const std::string& url, const std::string& postData,
                            const Headers& head_datas,
                            eng::Delegate<void(bool, const std::string&)> completeCallback,
                            std::shared_ptr<eng::Dispatcher> mainThread = nullptr);

    // The reply read as JSON: as sent, or else with its backslash escapes undone first (a
    // service that escapes its JSON twice). Discarded (is_discarded()) when neither reads;
    // `error` then holds the parser's message.
    static nlohmann::json ParseReply(const std::string& text, std::string* error = nullptr);
    // The event service's reply; an empty record (code 0) with a warning when it does not read.
    static RequestCallbackData CheckRequestData(const std::string& text);

    // Undoes backslash escapes: \n \t \r \f \v \a \b \e, \uXXXX (UTF-16, pairs joined, a lone
    // half as U+FFFD), \xXX, and a backslash before any other punctuation or space. False, with
    // `out` untouched, for an unknown letter or digit escape or a cut-off one.
    static bool Unescape(std::string_view text, std::string& out);
    // `text` fit for one log line: at most 512 bytes (cut at a character boundary), control
    // characters replaced by spaces.
    static std::string ForLog(std::string_view text);

    static constexpr const char* kContentType = "application/json;charset=utf-8";
};
