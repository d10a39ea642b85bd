#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Where analytics reports go. Nothing is attached in this configuration, so every report is
// dropped; a service (or a test's recorder) attaches a sink without touching the call sites.
using AnalyticsValue = std::variant<bool, int, long long, double, std::string>;
using AnalyticsParam = std::pair<std::string, AnalyticsValue>;

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    // `operation` is the facade operation's name ("AnalyticsUiOpen"); `params` its arguments
    // by parameter name, in order.
    virtual void Record(const std::string& operation,
                        const std::vector<AnalyticsParam>& params) = 0;
};

namespace analytics_detail {
std::shared_ptr<AnalyticsSink>& Sink();
void Report(const char* operation, std::vector<AnalyticsParam> params = {});
}  // namespace analytics_detail
