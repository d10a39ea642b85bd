/*
 * Builds an HTTP request through chained setters, hands it to a worker thread and brings the
 * outcome back to the main thread. Send copies the request into a job; the job runs the transfer
 * and posts the response to the dispatcher, where WebOperation::Complete stores it and runs the
 * waiting callbacks. While the transfer runs, the worker reads nothing of the operation but its
 * atomic abort flag, so the other fields need no lock.
 */
#include "engine/net/WebRequest.h"

#include <stdexcept>

#include "engine/core/Dispatcher.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/net/detail/CurlTransfer.h"
#include "engine/net/detail/WebWorkers.h"

namespace eng {
namespace {

bool BreaksLine(const std::string& s) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end at it and
    // look for CR and LF alone.
    return s.find_first_of(std::string("\r\n\0", 3)) != s.npos;
}

}  // namespace

const char* WebErrorName(WebError error) {
    switch (error) {
        case WebError::None:
            return "none";
        case WebError::InvalidUrl:
            return "invalid url";
        case WebError::Connection:
            return "connection";
        case WebError::Timeout:
            return "timeout";
        case WebError::Tls:
            return "tls";
        case WebError::TooLarge:
            return "too large";
        case WebError::Aborted:
            return "aborted";
        case WebError::Downgrade:
            return "refused https to http redirect";
    }
    return "?";
}

void WebOperation::OnComplete(std::function<void(const WebResponse&)> callback) {
    if (!callback) return;
    if (done_) {
        // Complete has already emptied its list, so a callback stored now would never run.
        Guarded("web request completion", [&] { callback(response_); });
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void WebOperation::Complete(WebResponse response) {
    if (done_) return;
    // Set before the callbacks run, with the list moved out below, so a callback that calls
    // OnComplete again is answered at once and does not grow the vector being looped over.
    done_ = true;
    response_ = std::move(response);
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) Guarded("web request completion", [&] { cb(response_); });
}

WebSettings& WebRequest::Defaults() {
    static WebSettings settings;
    return settings;
}

// The defaults are copied here, so changing them later leaves existing requests as they are.
WebRequest::WebRequest(WebMethod method, std::string url)
    : method_(method),
      url_(std::move(url)),
      caFile_(Defaults().caFile),
      maxResponseBytes_(Defaults().maxResponseBytes) {}

WebRequest WebRequest::Post(std::string url, std::string body) {
    WebRequest r(WebMethod::Post, std::move(url));
    r.body_ = std::move(body);
    return r;
}

WebRequest& WebRequest::SetHeader(std::string name, std::string value) {
    const bool badName =
        name.empty() || name.find_first_of(": \t") != std::string::npos || BreaksLine(name);
    if (badName || BreaksLine(value)) {
        throw std::invalid_argument(
            "WebRequest.SetHeader: a header name must be a non-empty token and neither name nor "
            "value may hold CR, LF or NUL.");
    }
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::SetBody(std::string body) {
    body_ = std::move(body);
    return *this;
}

WebRequest& WebRequest::SetTimeout(double seconds) {
    // A negative or NaN value fails the comparison and becomes 0, which means no limit.
    timeout_ = seconds > 0 ? seconds : 0;
    return *this;
}

WebRequest& WebRequest::SetCaFile(std::string path) {
    caFile_ = std::move(path);
    return *this;
}

WebRequest& WebRequest::SetMaxResponseBytes(std::size_t bytes) {
    maxResponseBytes_ = bytes;
    return *this;
}

std::shared_ptr<WebOperation> WebRequest::Send(std::shared_ptr<Dispatcher> mainThread) const {
    if (!mainThread) {
        World* world = World::Current();
        if (!world) throw std::logic_error("WebRequest.Send: no World is running.");
        mainThread = world->dispatcher();
    }
    auto op = std::make_shared<WebOperation>();
    // Even the url is checked on the worker: this thread never waits for the transfer library
    // to load, so a first request costs the frame nothing.
    detail::RunOnWorker([request = *this, op, mainThread] {
        // The job's own op keeps the abort flag alive even if the caller drops the operation, and
        // its copy of the request is untouched by later setter calls.
        WebResponse response = detail::RunTransfer(request, op->abortFlag());
        mainThread->Post(
            [op, response = std::move(response)]() mutable { op->Complete(std::move(response)); });
    });
    return op;
}

}  // namespace eng
