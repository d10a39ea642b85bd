#pragma once

#include <map>
#include <string>

// The purchase hook. This configuration has no store purchase: nothing is ever being paid for,
// a restored item is only logged, and subscription updates change nothing.
class PayController {
  public:
    static bool GetIsPaying() { return false; }
    // Logs "内购恢复成功".
    static void GetPayRewardItem(const std::string& id);
    static void OnSubscriptionInfoUpdate(const std::map<std::string, bool>& info) { (void)info; }
};
