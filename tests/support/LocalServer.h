#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace test {

// An HTTP(S) server on 127.0.0.1 at a free port, serving on its own thread until destroyed.
// `server` comes with its handlers registered: they must not change while it serves.
class LocalServer {
  public:
    explicit LocalServer(std::unique_ptr<httplib::Server> server, const char* scheme = "http")
        : server_(std::move(server)) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        base_ = std::string(scheme) + "://127.0.0.1:" + std::to_string(port_);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop before the loop runs would be lost and the join would wait for ever.
        while (!server_->is_running()) std::this_thread::yield();
    }
    ~LocalServer() {
        server_->stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // "http://127.0.0.1:<port>" + path
    std::string Url(const std::string& path) const { return base_ + path; }
    int port() const { return port_; }

  private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::string base_;
    std::thread thread_;
};

}  // namespace test
