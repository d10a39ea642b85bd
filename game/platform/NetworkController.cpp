/*
 * Runs GET and POST requests with retries and reads the JSON replies of the online services. Get
 * and PostRequest fill a shared Attempts record and differ mainly in its onReply; Send performs
 * one attempt, and its completion hands the reply to onReply and then starts the next attempt if
 * one is due. PostRequest judges the final reply through CheckRequestData, which relies on
 * ParseReply, which in turn falls back on Unescape for doubly escaped text.
 */
#include "game/platform/NetworkController.h"

#include <functional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/net/WebRequest.h"

namespace {

constexpr std::size_t kLoggedReplyBytes = 512;

// One request and the attempts left to it. Held by its own completions only.
struct Attempts {
    eng::WebMethod method;
    std::string url;
    std::string body;
    NetworkController::Headers headers;
    std::shared_ptr<eng::Dispatcher> mainThread;
    int tried = 0;
    // Runs after each attempt; last is true when no other attempt will follow, and that is when
    // the caller must be answered.
    std::function<void(const eng::WebResponse&, bool last)> onReply;
};

void Send(const std::shared_ptr<Attempts>& a) {
    ++a->tried;
    eng::WebRequest request(a->method, a->url);
    request.SetBody(a->body)
        .SetTimeout(NetworkController::defaultTimeout)
        .SetMaxResponseBytes(NetworkController::maxReplyBytes)
        .SetHeader("Content-Type", NetworkController::kContentType);
    try {
        for (const auto& [name, value] : a->headers) request.SetHeader(name, value);
    } catch (const std::invalid_argument& e) {
        // A header that would break its line is never sent; the request still ends once.
        eng::Log::Error(std::string("NetworkController: request not sent: ") + e.what());
        // Reported as the last attempt even if tries remain, because the same headers would be
        // refused again.
        a->onReply(eng::WebResponse{eng::WebError::InvalidUrl, 0, {}, e.what()}, true);
        return;
    }
    request.Send(a->mainThread)->OnComplete([a](const eng::WebResponse& reply) {
        // Only the HTTP status decides on a retry. A status 200 whose JSON carries an error code
        // is final, so a POST the service has answered is not sent twice.
        const bool good = reply.ok() && reply.status == 200;
        // With a try count of 2, a first failure has tried at 1 and goes on, and a second has it
        // at 2 and ends. The count is compared after sending, so even a limit of 0 makes one
        // attempt.
        const bool last = good || a->tried >= NetworkController::defaultTryCount;
        a->onReply(reply, last);
        if (!last) Send(a);
    });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly the given number of digits from position at. On false, value may hold a partial
// number and must be ignored.
bool ReadHex(std::string_view text, std::size_t at, int digits, char32_t& value) {
    if (at + digits > text.size()) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexDigit(text[at + i]);
        if (d < 0) return false;
        value = value * 16 + static_cast<char32_t>(d);
    }
    return true;
}

}  // namespace

void NetworkController::Get(const std::string& url, eng::Delegate<void(const std::string&)> done,
                            std::shared_ptr<eng::Dispatcher> mainThread) {
    auto a = std::make_shared<Attempts>();
    a->method = eng::WebMethod::Get;
    a->url = url;
    a->mainThread = std::move(mainThread);
    a->onReply = [done = std::move(done)](const eng::WebResponse& reply, bool last) {
        if (reply.ok() && reply.status == 200) {
            done(reply.text);
            // There is no need to look at last here: Send uses the same condition and makes no
            // further attempt after a good reply.
            return;
        }
        if (reply.ok()) {
            eng::Log::Warning("请求配置失败，responseCode:" + std::to_string(reply.status));
        } else {
            eng::Log::Warning("请求配置失败，请检查网络！");
        }
        if (last) done(std::string());
    };
    Send(a);
}

void NetworkController::PostRequest(const std::string& url, const std::string& postData,
                                    const Headers& head_datas,
                                    eng::Delegate<void(bool, const std::string&)> completeCallback,
                                    std::shared_ptr<eng::Dispatcher> mainThread) {
    auto a = std::make_shared<Attempts>();
    a->method = eng::WebMethod::Post;
    a->url = url;
    a->body = postData;
    a->headers = head_datas;
    a->mainThread = std::move(mainThread);
    a->onReply = [url, done = std::move(completeCallback)](const eng::WebResponse& reply,
                                                           bool last) {
        const bool answered = reply.ok() && reply.status == 200;
        if (!answered) {
            eng::Log::Warning("post request error,result:" +
                              std::to_string(reply.ok() ? reply.status : 0));
        }
        // Earlier failures have been logged above, but the caller hears about the final attempt
        // alone.
        if (!last) return;
        std::string text = reply.text;
        if (std::string unescaped; !text.empty() && Unescape(text, unescaped)) text = unescaped;
        // The code is checked on the reply as sent, not on the unescaped text: undoing the escapes
        // of valid JSON can break it, for example where a message contains \" inside its quotes.
        // ParseReply does its own unescaping when that is needed.
        const bool success = answered && CheckRequestData(reply.text).code == 200;
        if (!success) eng::Log::Warning("post error,url:" + url + ",res:" + ForLog(text));
        done(success, text);
    };
    Send(a);
}

nlohmann::json NetworkController::ParseReply(const std::string& text, std::string* error) {
    // The false argument turns off exceptions, so bad text yields a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) return parsed;
    // A reply such as {\"code\":200} fails the first parse and reads as {"code":200} once its
    // backslashes are undone.
    if (std::string unescaped; Unescape(text, unescaped)) {
        parsed = nlohmann::json::parse(unescaped, nullptr, false);
        if (!parsed.is_discarded()) return parsed;
    }
    if (error) {
        // The parse above gives no reason for its failure, so the text as sent is parsed again
        // with exceptions on, just to obtain the message. On success error stays as the caller
        // passed it.
        try {
            const nlohmann::json strict = nlohmann::json::parse(text);
            (void)strict;
        } catch (const nlohmann::json::exception& e) {
            *error = e.what();
        }
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

RequestCallbackData NetworkController::CheckRequestData(const std::string& text) {
    std::string error;
    const nlohmann::json reply = ParseReply(text, &error);
    // This catches a discarded value as well as valid JSON of another kind, such as an array; in
    // the second case error is empty and the fixed message is used.
    if (!reply.is_object()) {
        eng::Log::Warning("CheckRequestData: " +
                          (error.empty() ? std::string("the reply is not a JSON object") : error));
        return {};
    }
    RequestCallbackData data;
    if (const auto it = reply.find("data"); it != reply.end())
        data.data = it->is_string() ? it->get<std::string>() : it->dump();
    // Both 200 and "200" give code 200. Any other text, or a number with a fraction part such as
    // 200.0, leaves the code at 0.
    if (const auto it = reply.find("code"); it != reply.end()) {
        if (it->is_number_integer()) {
            data.code = it->get<int>();
        } else if (it->is_string() && it->get<std::string>() == "200") {
            data.code = 200;
        }
    }
    if (const auto it = reply.find("message"); it != reply.end() && it->is_string())
        data.message = it->get<std::string>();
    return data;
}

bool NetworkController::Unescape(std::string_view text, std::string& out) {
    // Built apart from out and moved there at the end, which is what leaves out untouched on each
    // early false.
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        if (++i >= text.size()) return false;
        const char c = text[i];
        switch (c) {
            case 'n':
                result += '\n';
                break;
            case 't':
                result += '\t';
                break;
            case 'r':
                result += '\r';
                break;
            case 'f':
                result += '\f';
                break;
            case 'v':
                result += '\v';
                break;
            case 'a':
                result += '\a';
                break;
            case 'b':
                result += '\b';
                break;
            case 'e':
                result += '\x1b';
                break;
            case 'x': {
                char32_t v = 0;
                if (!ReadHex(text, i + 1, 2, v)) return false;
                // The two digits are a code point rather than a raw byte, so \xE9 becomes the two
                // UTF-8 bytes of U+00E9.
                eng::AppendUtf8(v, result);
                // Stops on the last digit, since the loop's own increment steps past it.
                i += 2;
                break;
            }
            case 'u': {
                char32_t v = 0;
                if (!ReadHex(text, i + 1, 4, v)) return false;
                i += 4;
                char32_t low = 0;
                // A high half is joined only with a low half escaped right after it. If that
                // fails, i has not moved on, and the following escape is read by itself in the
                // next round.
                if (v >= 0xD800 && v <= 0xDBFF && i + 2 < text.size() && text[i + 1] == '\\' &&
                    text[i + 2] == 'u' && ReadHex(text, i + 3, 4, low) && low >= 0xDC00 &&
                    low <= 0xDFFF) {
                    v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
                eng::AppendUtf8(v, result);
                break;
            }
            default:
                // Letters and digits not handled above are unknown escapes; other characters, such
                // as a quote, slash or backslash, stand for themselves.
                if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    return false;
                result += c;
        }
    }
    out = std::move(result);
    return true;
}

std::string NetworkController::ForLog(std::string_view text) {
    std::size_t end = std::min(text.size(), kLoggedReplyBytes);
    // Never end inside a UTF-8 sequence: back off over continuation bytes.
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string out(text.substr(0, end));
    for (char& c : out) {
        // Compared as unsigned, because where char is signed the bytes of non-ASCII text are
        // negative and would be blanked as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    if (end < text.size()) out += "…";
    return out;
}
