/*
 * Holds the parts of the bus that need no template: the one table behind every listener call, the
 * text helpers for its messages and the printable names of event values.
 */
#include "game/foundation/EventCenter.h"

#include "engine/core/Log.h"

// Built on the first call, so it is ready whichever code registers a listener first.
std::map<EventCenter::Key, std::unique_ptr<EventCenter::ListBase>>& EventCenter::m_EventTable() {
    static std::map<Key, std::unique_ptr<ListBase>> table;
    return table;
}

// Fills the first "{i}" for each argument in turn; a marker without an argument stays in the text.
std::string EventCenter::Format(std::string text, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string marker = "{" + std::to_string(i) + "}";
        if (auto pos = text.find(marker); pos != std::string::npos) {
            text.replace(pos, marker.size(), args[i]);
        }
    }
    return text;
}

void EventCenter::LogMessage(const std::string& text) {
    eng::Log::Message(text);
}

namespace {
// `first` is the number of names[0]: with 100, value 101 gives names[1], while 106 falls past six
// names and prints as "106".
template <std::size_t N>
std::string Named(long long value, const char* const (&names)[N], long long first = 0) {
    const long long i = value - first;
    return i >= 0 && i < static_cast<long long>(N) ? names[i] : std::to_string(value);
}
}  // namespace

std::string EventValueName(CommonEventName e) {
    static const char* const names[] = {"UpdateFans", "UpdateDiamond",   "UpdatePower",
                                        "UpdateRoom", "UpdatePowerTime", "UpdateLa",
                                        "UpdatePay",  "ShowGuide"};
    return Named(static_cast<long long>(e), names);
}

// The names must keep the enumeration's order without gaps, starting at 100, since the position is
// the value minus 100.
std::string EventValueName(DressEnumType e) {
    static const char* const names[] = {"UpdateDressGroup",    "AddFans",
                                        "OneLiveShowDressBtn", "OnBuyInsetAd",
                                        "OnBuyRewardAd",       "OpenSubscriptionPanel"};
    return Named(static_cast<long long>(e), names, 100);
}

std::string EventValueName(AdsEvent e) {
    static const char* const names[] = {"广告次数变化"};
    return Named(static_cast<long long>(e), names);
}

std::string EventValueName(SDKInitType e) {
    static const char* const names[] = {"InitSuccess"};
    return Named(static_cast<long long>(e), names);
}

void EventCenter::ClearTableForTests() {
    m_EventTable().clear();
}
