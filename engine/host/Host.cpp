/*
 * Holds the one installed Host for the process and forwards lookups to it, turning a missing host
 * or class into a HostError.
 */
#include "engine/host/Host.h"

#include <utility>

namespace eng {
namespace {
std::shared_ptr<Host>& Slot() {
    // Built on first use, so it does not depend on the initialization order of other globals.
    static std::shared_ptr<Host> host;
    return host;
}
}  // namespace

const char* HostTypeName(const HostValue& value) {
    static constexpr const char* kNames[] = {"nothing", "bool",        "int",
                                             "string",  "string list", "object"};
    // The names must stay in the order of HostValue's alternatives, since index() picks the entry.
    return kNames[value.index()];
}

void HostBridge::Install(std::shared_ptr<Host> host) {
    Slot() = std::move(host);
}

Host& HostBridge::Current() {
    if (!Slot()) throw HostError("no host is installed");
    return *Slot();
}

bool HostBridge::Installed() {
    return Slot() != nullptr;
}

std::shared_ptr<HostClass> HostBridge::Class(std::string_view name) {
    auto found = Current().FindClass(name);
    if (!found) throw HostError("the host has no class " + std::string(name));
    return found;
}

bool HostBridge::OpenUrl(std::string_view url) {
    return Current().OpenUrl(url);
}

}  // namespace eng
