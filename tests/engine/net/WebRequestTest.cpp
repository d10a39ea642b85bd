/*
 * Checks the HTTP client against real servers on the local machine. A test starts a server with
 * the routes from AddRoutes, builds a WebRequest, sends it and lets Await run frames until the
 * operation completes, because results are delivered in a frame on the main thread. The handlers
 * write what they received into a Seen, which the test reads under its mutex to learn what reached
 * the server. Covered are statuses, redirects, timeouts, aborts, the size cap, certificate checks,
 * header validation and what may appear in the log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/net/WebRequest.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestPki.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::WebError;
using eng::WebRequest;
using eng::WebResponse;

// What the server saw of the requests it served.
struct Seen {
    // The handlers run on the server's threads while the test reads on its own, so both sides take
    // this lock.
    std::mutex mutex;
    // hits adds up over the recorded requests; the strings below hold the latest request alone.
    int hits = 0;
    std::string token, contentType, body;
};

// The handlers keep references to seen and release, so both must outlive the server.
void AddRoutes(httplib::Server& s, Seen& seen, std::atomic<bool>& release) {
    auto record = [&seen](const httplib::Request& req) {
        std::lock_guard lock(seen.mutex);
        ++seen.hits;
        seen.token = req.get_header_value("X-Token");
        seen.contentType = req.get_header_value("Content-Type");
        seen.body = req.body;
    };
    s.Get(R"(/status/(\d+))", [record](const httplib::Request& req, httplib::Response& res) {
        record(req);
        // The status asked for in the path is the status sent back: /status/404 answers 404 with
        // the text "reply-secret 404". The word secret in it lets the log test search for leaked
        // bodies.
        res.status = std::stoi(req.matches[1]);
        res.set_content("reply-secret " + std::string(req.matches[1]), "text/plain");
    });
    s.Post("/echo", [record](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.set_content(req.body, "application/json");
    });
    // Redirects to the url in the query, e.g. to another local server.
    s.Get("/to", [record](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.status = 302;
        res.set_header("Location", req.get_param_value("url"));
    });
    // Both paths answer GET and POST alike, so a difference in the outcome comes from how the
    // client treats the method.
    for (const char* path : {"/moved", "/to-file"}) {
        auto handler = [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = 302;
            if (req.path == "/moved") res.set_header("Location", "/status/200");
            if (req.path == "/to-file") res.set_header("Location", "file:///etc/passwd");
        };
        s.Get(path, handler);
        s.Post(path, handler);
    }
    s.Get("/stall", [&release](const httplib::Request&, httplib::Response& res) {
        // Stalls for about 3 seconds at most (300 waits of 10 ms) and ends early once release is
        // set, so a handler cannot hang for good.
        for (int i = 0; i < 300 && !release; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        res.set_content("late", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // Chunked: no length announced, so only counting the bytes can stop it.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string block(4096, 'x');
            // 16 blocks of 4096 bytes make 65536 in total, the figure the size cap test relies on.
            // A failed write means the client has gone, and the provider gives up.
            for (int i = 0; i < 16; ++i) {
                if (!sink.write(block.data(), block.size())) return false;
            }
            sink.done();
            return true;
        });
    });
}

class WebRequestTest : public test::WorldTest {
  protected:
    WebRequestTest() : pki(dataDir().path()) {}
    ~WebRequestTest() override { release = true; }

    // Runs frames until the request completes (bounded by wall-clock time).
    WebResponse Await(const std::shared_ptr<eng::WebOperation>& op) {
        // The network works in real time and not in frames, so the limit is on the clock. After 20
        // seconds the expectation below fails, and whatever response the operation holds is
        // returned.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            // Gives the other threads time to work instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(op->isDone());
        return op->response();
    }
    WebResponse Fetch(const WebRequest& r) { return Await(r.Send()); }

    std::unique_ptr<test::LocalServer> Http() { return Http(seen); }
    std::unique_ptr<test::LocalServer> Http(Seen& into) {
        auto s = std::make_unique<httplib::Server>();
        AddRoutes(*s, into, release);
        return std::make_unique<test::LocalServer>(std::move(s));
    }
    std::unique_ptr<test::LocalServer> Https(const std::string& cert, const std::string& key) {
        auto s = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        AddRoutes(*s, seen, release);
        return std::make_unique<test::LocalServer>(std::move(s), "https");
    }

    test::TestPki pki;
    // The servers are locals of the test bodies and so are gone before these two members, which
    // their handlers refer to, are destroyed.
    Seen seen;
    std::atomic<bool> release{false};
};

TEST_F(WebRequestTest, GetReportsStatusAndBodyOnTheMainThread) {
    auto server = Http();
    // 404 and 500 are complete answers, not failures: error stays None and the status and body are
    // passed on.
    for (int status : {200, 404, 500}) {
        auto op = WebRequest::Get(server->Url("/status/" + std::to_string(status)))
                      .SetHeader("X-Token", "header-secret")
                      .SetTimeout(5)
                      .Send();
        std::thread::id ranOn;
        // Attaching the callback after Send is early enough, because completion waits for a frame
        // and none has run yet. It refers to ranOn, so the request must finish within this round
        // of the loop.
        op->OnComplete([&](const WebResponse&) { ranOn = std::this_thread::get_id(); });
        EXPECT_FALSE(op->isDone()) << "completes in a frame, never during Send";
        const WebResponse r = Await(op);
        EXPECT_EQ(r.error, WebError::None) << r.message;
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.text, "reply-secret " + std::to_string(status));
        EXPECT_EQ(ranOn, std::this_thread::get_id());
    }
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.token, "header-secret");
}

TEST_F(WebRequestTest, PostSendsBodyAndHeadersAndNeverFollowsRedirects) {
    auto server = Http();
    const std::string body(3000, 'b');  // long enough that a client might wait for a go-ahead
    WebResponse r = Fetch(WebRequest::Post(server->Url("/echo"), body)
                              .SetHeader("Content-Type", "application/json;charset=utf-8")
                              .SetTimeout(5));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, body);
    {
        std::lock_guard lock(seen.mutex);
        EXPECT_EQ(seen.contentType, "application/json;charset=utf-8");
    }
    r = Fetch(WebRequest::Post(server->Url("/moved"), "{}").SetTimeout(5));
    EXPECT_EQ(r.error, WebError::None);
    EXPECT_EQ(r.status, 302) << "a POST reports the redirect instead of following it";
    // The same path as in the POST above; the GET ends at /status/200, where the redirect points.
    r = Fetch(WebRequest::Get(server->Url("/moved")).SetTimeout(5));
    EXPECT_EQ(r.status, 200) << "a GET follows it";
}

TEST_F(WebRequestTest, CustomHeadersStayWithTheOriginTheyWereSentTo) {
    // Declared before the server that writes to it, so it is destroyed after that server.
    Seen otherSeen;
    auto server = Http();
    auto other = Http(otherSeen);
    const WebResponse same =
        Fetch(WebRequest::Get(server->Url("/to?url=" + server->Url("/status/200")))
                  .SetHeader("X-Token", "header-secret")
                  .SetTimeout(5));
    EXPECT_EQ(same.status, 200) << same.message;
    {
        // The lock is confined to this block. Holding it during the next Fetch would block the
        // handler, which needs it to record the request.
        std::lock_guard lock(seen.mutex);
        // One hit for /to and one for /status/200. As seen keeps the latest request, the token
        // checked next is the one that came with the redirected request.
        EXPECT_EQ(seen.hits, 2);
        EXPECT_EQ(seen.token, "header-secret") << "a redirect on the same origin keeps them";
    }
    const WebResponse moved =
        Fetch(WebRequest::Get(server->Url("/to?url=" + other->Url("/status/200")))
                  .SetHeader("X-Token", "header-secret")
                  .SetTimeout(5));
    EXPECT_EQ(moved.status, 200) << moved.message;
    std::lock_guard lock(otherSeen.mutex);
    // Needed beside the token check: an empty token is also what otherSeen starts with, so it
    // proves nothing until a request has arrived.
    EXPECT_EQ(otherSeen.hits, 1) << "the redirect is followed";
    EXPECT_EQ(otherSeen.token, "") << "but the token never reaches another host";
}

TEST_F(WebRequestTest, RefusesOtherSchemesBeforeAnyIo) {
    auto server = Http();
    // The port of a live server, so a client that did try one of these urls would find something
    // listening there.
    const std::string hostPort = "127.0.0.1:" + std::to_string(server->port());
    // Besides foreign schemes, the list has a url without a scheme, an empty one and two without a
    // host.
    for (const std::string& url :
         {std::string("file:///etc/passwd"), "ftp://" + hostPort + "/", "gopher://" + hostPort,
          "dict://" + hostPort, hostPort + "/status/200", std::string(""), std::string("http://"),
          std::string("https:///path")}) {
        const WebResponse r = Fetch(WebRequest::Get(url).SetTimeout(5));
        EXPECT_EQ(r.error, WebError::InvalidUrl) << url;
        EXPECT_EQ(r.status, 0);
    }
    // Nor does a redirect lead anywhere but http(s).
    const WebResponse r = Fetch(WebRequest::Get(server->Url("/to-file")).SetTimeout(5));
    // The exact error is left open here; what counts is that the redirect fails and brings no
    // text.
    EXPECT_NE(r.error, WebError::None);
    EXPECT_EQ(r.text, "");
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.hits, 1) << "only the redirecting request reached the server";
}

TEST_F(WebRequestTest, StalledServerTimesOutAndARequestCanBeAborted) {
    auto server = Http();
    // Half a second is far below the 3 seconds of the stall, so the client gives up first.
    WebResponse r = Fetch(WebRequest::Get(server->Url("/stall")).SetTimeout(0.5));
    EXPECT_EQ(r.error, WebError::Timeout) << r.message;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.text, "");

    // A timeout of 10 seconds lies beyond the longest stall, so it cannot be what ends this
    // request.
    auto op = WebRequest::Get(server->Url("/stall")).SetTimeout(10).Send();
    RunFrames(2);
    op->Abort();
    r = Await(op);
    EXPECT_EQ(r.error, WebError::Aborted);
    // Lets handlers that are still stalling return at once, before the server is taken down at the
    // end of the test.
    release = true;
}

TEST_F(WebRequestTest, ReplyPastTheSizeCapIsAnErrorNotATruncatedSuccess) {
    auto server = Http();
    // The cap of 1024 is already passed within the first block of 4096.
    const WebResponse r =
        Fetch(WebRequest::Get(server->Url("/big")).SetMaxResponseBytes(1024).SetTimeout(5));
    EXPECT_EQ(r.error, WebError::TooLarge);
    // The server had begun a reply, but a cut-off one counts as no answer: no status and no
    // partial text.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_NE(r.message.find(server->Url("/big")), std::string::npos) << r.message;
    const WebResponse whole =
        Fetch(WebRequest::Get(server->Url("/big")).SetMaxResponseBytes(65536).SetTimeout(5));
    EXPECT_EQ(whole.text.size(), 65536u) << "a reply of exactly the cap passes";
}

TEST_F(WebRequestTest, HttpsVerifiesTheServerCertificate) {
    auto good = Https(pki.server, pki.serverKey);
    WebResponse r =
        Fetch(WebRequest::Get(good->Url("/status/200")).SetCaFile(pki.ca).SetTimeout(5));
    EXPECT_EQ(r.error, WebError::None) << r.message;
    EXPECT_EQ(r.status, 200);

    // The server and its certificate are the same as before; the CA file is the one thing that
    // differs.
    r = Fetch(WebRequest::Get(good->Url("/status/200")).SetCaFile(pki.otherCa).SetTimeout(5));
    EXPECT_EQ(r.error, WebError::Tls) << "an issuer the client does not trust";
    EXPECT_EQ(r.text, "");

    // The plain server is live: a followed downgrade would reach it.
    Seen plainSeen;
    auto plain = Http(plainSeen);
    r = Fetch(WebRequest::Get(good->Url("/to?url=" + plain->Url("/status/200")))
                  .SetCaFile(pki.ca)
                  .SetTimeout(5));
    EXPECT_EQ(r.error, WebError::Downgrade) << "no redirect from https down to http: " << r.message;
    EXPECT_NE(r.message.find("https down to http"), std::string::npos) << r.message;
    EXPECT_EQ(r.text, "");
    {
        std::lock_guard lock(plainSeen.mutex);
        // Zero hits show that the redirect was not followed at all, rather than followed and its
        // answer thrown away.
        EXPECT_EQ(plainSeen.hits, 0);
    }

    auto misnamed = Https(pki.misnamed, pki.misnamedKey);
    // The CA file is the one that was accepted for the good server, so the name in the certificate
    // is what is put to the test.
    r = Fetch(WebRequest::Get(misnamed->Url("/status/200")).SetCaFile(pki.ca).SetTimeout(5));
    EXPECT_EQ(r.error, WebError::Tls) << "a certificate for another host";
}

TEST_F(WebRequestTest, HeadersThatWouldBreakTheirLineAreRefused) {
    // This request is not sent; the check happens in SetHeader.
    WebRequest r = WebRequest::Get("https://example.invalid/");
    // A line break in a value would end the header and start another, as "Injected: yes" would
    // here. A name that is empty or contains a colon or a space cannot be told apart properly from
    // its value.
    for (auto [name, value] : {std::pair{"X-A", "1\r\nInjected: yes"},
                               {"X-A", "1\n"},
                               {"X-A:", "1"},
                               {"", "1"},
                               {"X A", "1"}}) {
        EXPECT_THROW(r.SetHeader(name, value), std::invalid_argument) << name << value;
    }
    // A refused header leaves nothing behind in the request.
    EXPECT_TRUE(r.headers().empty());
}

TEST_F(WebRequestTest, NothingFromHeadersOrBodiesReachesTheLog) {
    auto server = Http();
    // The three requests cover a server error with a secret in header and reply, a posted secret,
    // and a reply cut off by the cap, whose body is a long run of x.
    Fetch(WebRequest::Get(server->Url("/status/500")).SetHeader("X-Token", "header-secret"));
    Fetch(WebRequest::Post(server->Url("/echo"), "body-secret"));
    Fetch(WebRequest::Get(server->Url("/big")).SetMaxResponseBytes(10));
    for (const auto& e : log().Entries()) {
        EXPECT_EQ(e.text.find("secret"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("xxxx"), std::string::npos) << e.text;
    }
}

}  // namespace
