#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Dispatcher;

enum class WebMethod { Get, Post };

// What kept a request from a complete reply. None means a reply arrived, whatever its status.
enum class WebError {
    None,
    InvalidUrl,  // not an absolute http or https url; refused before any I/O
    Connection,  // no reply: name lookup, connect, reset, too many redirects
    Timeout,     // the transfer took longer than its timeout
    Tls,         // the server's certificate or the secure channel failed verification
    TooLarge,    // the reply grew past the response-size cap
    Aborted,     // the caller aborted it
    Downgrade,   // a redirect from https to plain http, refused before it was followed
};
const char* WebErrorName(WebError error);

struct WebResponse {
    WebError error = WebError::None;
    // The HTTP status of a complete reply (the last one after redirects); 0 when there is none,
    // so a cut-off reply never passes for a good one.
    long status = 0;
    std::string text;     // the body of a complete reply; empty otherwise
    std::string message;  // what went wrong, with the url (no query); empty when a reply came

    bool ok() const { return error == WebError::None; }
};

// Settings new requests start from. Main thread.
struct WebSettings {
    // A PEM file of the certificate authorities to trust; empty: the system's.
    std::string caFile;
    // Bytes of body a reply may carry.
    std::size_t maxResponseBytes = std::size_t{8} << 20;
};

// A request in flight. The completion runs on the main thread, in the frame step that drains
// the dispatcher the request was sent with; everything here is main-thread only.
class WebOperation {
  public:
    bool isDone() const { return done_; }
    // The outcome; meaningful once isDone().
    const WebResponse& response() const { return response_; }
    // Runs `callback` on the main thread when the request completes (at once when it already
    // has). A callback that touches an object should be owner-bound (eng::Delegate).
    void OnComplete(std::function<void(const WebResponse&)> callback);
    // Ends the transfer early: it completes with WebError::Aborted unless a reply already came.
    void Abort() { abort_ = true; }

    // For the transfer: set once, from the main thread.
    void Complete(WebResponse response);
    const std::atomic<bool>& abortFlag() const { return abort_; }

  private:
    std::atomic<bool> abort_{false};
    bool done_ = false;
    WebResponse response_;
    std::vector<std::function<void(const WebResponse&)>> callbacks_;
};

// An HTTP(S) request run by libcurl on a worker thread. TLS peers are always verified; a POST
// never follows redirects (its 3xx is the reply) and a GET follows at most five, never from
// https down to http; the request's own headers are sent only while a redirect stays on the
// first url's scheme, host and port. Nothing from headers or bodies is ever logged.
//
//   auto op = WebRequest::Get(url).SetTimeout(5).SetHeader("Accept", "text/plain").Send();
//   co_await Until([op] { return op->isDone(); });
class WebRequest {
  public:
    WebRequest(WebMethod method, std::string url);
    static WebRequest Get(std::string url) { return WebRequest(WebMethod::Get, std::move(url)); }
    static WebRequest Post(std::string url, std::string body);

    // Throws std::invalid_argument for a name or value that would break out of its header
    // line (CR, LF or NUL anywhere; an empty name or one with a colon or white space).
    WebRequest& SetHeader(std::string name, std::string value);
    WebRequest& SetBody(std::string body);
    // Seconds the whole transfer may take; 0: no limit.
    WebRequest& SetTimeout(double seconds);
    WebRequest& SetCaFile(std::string path);
    WebRequest& SetMaxResponseBytes(std::size_t bytes);

    static WebSettings& Defaults();

    // Starts the transfer. `mainThread` receives the completion; without one, the current
    // World's dispatcher (a World must be running). A url that is not http(s) completes with
    // WebError::InvalidUrl without any I/O, also on the main thread.
    std::shared_ptr<WebOperation> Send(std::shared_ptr<Dispatcher> mainThread = nullptr) const;

    WebMethod method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    const std::string& body() const { return body_; }
    double timeout() const { return timeout_; }
    const std::string& caFile() const { return caFile_; }
    std::size_t maxResponseBytes() const { return maxResponseBytes_; }

  private:
    WebMethod method_;
    std::string url_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string body_;
    double timeout_ = 0;
    std::string caFile_;
    std::size_t maxResponseBytes_;
};

}  // namespace eng
