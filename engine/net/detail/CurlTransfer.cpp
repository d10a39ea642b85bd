/*
 * Carries out one request on the calling thread with a libcurl easy handle and turns the result
 * into a WebResponse. RunTransfer checks the url with CheckWebUrl, sets the handle up once, then
 * loops with one transfer per hop until a reply, an error or the redirect limit ends it. During
 * each transfer libcurl calls OnBody and OnProgress, which share a Sink holding the body, its cap
 * and the abort flag. CurlLibrary::Get must succeed before the helpers that go through Api are
 * used.
 */
#include "engine/net/detail/CurlTransfer.h"

#include <memory>

#include "engine/net/detail/CurlLibrary.h"
#include "engine/net/detail/WebWorkers.h"

namespace eng::detail {
namespace {

// Only used once CurlLibrary::Get has succeeded.
const CurlLibrary& Api() {
    std::string unused;
    // The pointer is not checked, so a failed Get must have been handled before any path leads
    // here.
    return *CurlLibrary::Get(unused);
}

// The deleters may call Api because unique_ptr skips them for a null handle, and a handle that is
// not null proves the library was loaded.
struct UrlDeleter {
    void operator()(CURLU* u) const { Api().url_cleanup(u); }
};
struct EasyDeleter {
    void operator()(CURL* c) const { Api().easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { Api().slist_free_all(l); }
};
// Text returned by the url parser belongs to libcurl's allocator, so it has to go back through
// curl_free.
struct CurlText {
    char* text = nullptr;
    ~CurlText() { Api().free(text); }
};

std::string Part(CURLU* u, CURLUPart part) {
    CurlText t;
    // A part the url does not have, such as a port that was not written, gives an error code here
    // and so an empty string.
    if (Api().url_get(u, part, &t.text, 0) != CURLUE_OK || !t.text) return {};
    return t.text;
}

struct Sink {
    std::string body;
    std::size_t cap = 0;
    bool overflowed = false;
    const std::atomic<bool>* abort = nullptr;
};

// The cap is enforced here, on bytes as they arrive, whatever the reply claims its size is.
extern "C" std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 10 and 8 bytes
    // stored, a chunk of 2 fits and a chunk of 3 is refused whole. Returning less than n makes
    // libcurl fail the transfer.
    if (n > sink->cap - sink->body.size()) {
        sink->overflowed = true;
        return 0;
    }
    sink->body.append(data, n);
    return n;
}

extern "C" int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes easy_perform return CURLE_ABORTED_BY_CALLBACK, which Classify maps to
    // Aborted; a process exit therefore looks the same as the caller's own abort.
    return static_cast<Sink*>(user)->abort->load() || WorkersStopping() ? 1 : 0;
}

WebError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return WebError::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return WebError::Tls;
        case CURLE_ABORTED_BY_CALLBACK:
            return WebError::Aborted;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return WebError::InvalidUrl;
        default:
            return WebError::Connection;
    }
}

constexpr int kMaxRedirects = 5;

// The scheme, host and port of a url that CheckWebUrl accepted.
std::string OriginOf(const std::string& shown) {
    // The search starts after the "://" so that its slashes are not taken for the path. With
    // https, host h and port 81 it starts at index 8, finds the path's slash at 12 and keeps the
    // first 12 characters.
    return shown.substr(0, shown.find('/', shown.find("://") + 3));
}

WebResponse Failure(WebError error, const std::string& what) {
    WebResponse r;
    r.error = error;
    r.message = what;
    return r;
}

}  // namespace

std::string CheckWebUrl(const std::string& url, std::string& why) {
    // The parser reads "https:///x" as host "x"; such a url is taken for a typo, not a host.
    const auto slashes = url.find("://");
    if (slashes == std::string::npos || url.compare(slashes + 3, 1, "/") == 0) {
        why = "not a valid absolute url";
        return {};
    }
    const CurlLibrary* api = CurlLibrary::Get(why);
    if (!api) return {};
    std::unique_ptr<CURLU, UrlDeleter> u(api->url());
    if (!u || api->url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "not a valid absolute url";
        return {};
    }
    const std::string scheme = Part(u.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") {
        why = "only http and https urls are allowed (got '" + scheme + "')";
        return {};
    }
    const std::string host = Part(u.get(), CURLUPART_HOST);
    if (host.empty()) {
        why = "the url has no host";
        return {};
    }
    const std::string port = Part(u.get(), CURLUPART_PORT);
    // Rebuilt from the parsed parts, so user info, query and fragment are left out because they
    // are never asked for.
    return scheme + "://" + host + (port.empty() ? "" : ":" + port) + Part(u.get(), CURLUPART_PATH);
}

WebResponse RunTransfer(const WebRequest& request, const std::atomic<bool>& abort) {
    const bool post = request.method() == WebMethod::Post;
    const char* name = post ? "POST " : "GET ";
    std::string why;
    // Tested before the url, because CheckWebUrl also returns an empty string when the library
    // cannot be loaded and that would be reported as InvalidUrl.
    if (!CurlLibrary::Get(why)) return Failure(WebError::Connection, name + ("(not sent): " + why));
    std::string shown = CheckWebUrl(request.url(), why);
    if (shown.empty()) return Failure(WebError::InvalidUrl, name + request.url() + ": " + why);
    const bool https = shown.starts_with("https:");

    const CurlLibrary& api = Api();
    std::unique_ptr<CURL, EasyDeleter> curl(api.easy_init());
    if (!curl) return Failure(WebError::Connection, name + shown + ": no transfer handle");
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {};
    // Both callbacks run on this thread inside easy_perform, so the sink needs no lock.
    Sink sink;
    sink.cap = request.maxResponseBytes();
    sink.abort = &abort;

    // Redirects are followed here, not by the transfer library, so that each hop is checked:
    // never from https down to http, never to another scheme, and the caller's headers (a
    // token, a signature) only ever reach the origin they were meant for.
    api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // VERIFYPEER checks the certificate's chain of trust, and VERIFYHOST at 2 checks that the
    // certificate names the host; neither replaces the other.
    api.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile().empty()) api.easy_setopt(c, CURLOPT_CAINFO, request.caFile().c_str());
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with many
    // threads.
    api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    if (request.timeout() > 0) {
        // Adding 0.5 rounds to the nearest millisecond: 0.0016 seconds gives 2, where plain
        // truncation would give 1.
        const long ms = static_cast<long>(request.timeout() * 1000.0 + 0.5);
        api.easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
        api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    api.easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    api.easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default; without this OnProgress would never run and an abort
    // would go unnoticed.
    api.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api.easy_setopt(c, CURLOPT_XFERINFODATA, &sink);

    // libcurl keeps the pointer and does not copy the list, so it is declared outside the loop and
    // outlives every hop.
    std::unique_ptr<curl_slist, ListDeleter> headers;
    auto addHeader = [&](const std::string& line) {
        // Appending returns the head: the same list, or a new one when there was none.
        curl_slist* head = api.slist_append(headers.get(), line.c_str());
        if (head && !headers) headers.reset(head);
    };
    for (const auto& [key, value] : request.headers()) addHeader(key + ": " + value);
    if (post) {
        // Send the body at once instead of waiting for a server's go-ahead.
        addHeader("Expect:");
        api.easy_setopt(c, CURLOPT_POST, 1L);
        // The explicit size lets a body with NUL bytes go out whole. POSTFIELDS is not copied
        // either, so the request must stay unchanged until the transfer ends.
        api.easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                        static_cast<curl_off_t>(request.body().size()));
        api.easy_setopt(c, CURLOPT_POSTFIELDS, request.body().c_str());
    }
    api.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::string url = request.url();
    for (int redirects = 0;; ++redirects) {
        const std::string where = name + shown;
        // A redirect's own body would otherwise be joined to the next reply and count against its
        // cap, and an old error text could be shown for a later failure.
        sink.body.clear();
        error[0] = '\0';
        api.easy_setopt(c, CURLOPT_URL, url.c_str());
        const CURLcode code = api.easy_perform(c);
        if (code != CURLE_OK) {
            // Asked before Classify, because libcurl reports a refused chunk as a general write
            // error, which would come out as Connection.
            if (sink.overflowed) {
                return Failure(WebError::TooLarge, where + ": the reply is larger than " +
                                                       std::to_string(sink.cap) + " bytes");
            }
            const WebError kind = Classify(code);
            if (kind == WebError::Aborted) return Failure(kind, where + ": aborted");
            return Failure(kind, where + ": " + (error[0] ? error : api.easy_strerror(code)));
        }
        WebResponse r;
        api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
        char* location = nullptr;
        // libcurl gives the target as an absolute url, with a relative Location already resolved.
        // The handle owns the text, so it is copied into next before another transfer can replace
        // it.
        api.easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
        // A POST reports its redirect to the caller instead of following it.
        if (post || r.status < 300 || r.status > 399 || !location || !*location) {
            r.text = std::move(sink.body);
            return r;
        }
        // The counter holds the redirects already followed, so at most six transfers run and a
        // redirect from the sixth is an error.
        if (redirects == kMaxRedirects) {
            return Failure(WebError::Connection,
                           where + ": more than " + std::to_string(kMaxRedirects) + " redirects");
        }
        std::string next = location;
        const std::string nextShown = CheckWebUrl(next, why);
        if (nextShown.empty()) {
            return Failure(WebError::InvalidUrl, where + ": redirected to a refused url: " + why);
        }
        if (https && !nextShown.starts_with("https:")) {
            return Failure(WebError::Downgrade,
                           where + ": refused a redirect from https down to " + nextShown);
        }
        // The headers are never put back, so comparing with the previous hop is enough: one change
        // of origin drops them for the rest of the chain. A port written out counts as different
        // from the same port left implied.
        if (OriginOf(nextShown) != OriginOf(shown)) api.easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
        url = std::move(next);
        shown = nextShown;
    }
}

}  // namespace eng::detail
