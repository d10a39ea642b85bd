#pragma once

#include <atomic>
#include <string>

#include "engine/net/WebRequest.h"

namespace eng::detail {

// The url as it may appear in messages: scheme, host, port and path, without user info, query
// or fragment. Empty when `url` is not an absolute http(s) url with a host, or when the transfer
// library cannot be loaded, in which case `why` says what is wrong.
std::string CheckWebUrl(const std::string& url, std::string& why);

// Runs `request` to its end on the calling thread (a worker). `abort` is polled during the
// transfer. Thread-safe: every call uses its own handle.
WebResponse RunTransfer(const WebRequest& request, const std::atomic<bool>& abort);

}  // namespace eng::detail
