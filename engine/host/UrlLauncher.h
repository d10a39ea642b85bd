#pragma once

#include <string>
#include <string_view>

namespace eng {

// True for an absolute http or https url with a host and no whitespace or control characters:
// the only urls the desktop hands to the system.
bool IsWebUrl(std::string_view url);

// Starts `program` with `url` as its only argument, straight from an argument vector (no shell
// sees the url), and reaps the child in the background. False when it could not start.
bool LaunchWithUrl(const std::string& program, const std::string& url);

}  // namespace eng
