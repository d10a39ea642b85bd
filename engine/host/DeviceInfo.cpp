/*
 * Reads facts about the machine, its network, its locale and a device identifier from system
 * files, OS calls and environment variables. The reading functions gather raw input and hand it to
 * parsers and classifiers that touch no system state, so those can be tested with plain values.
 * Missing or malformed sources mostly give empty strings, zero or a fallback instead of an
 * exception.
 */
#include "engine/host/DeviceInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>

namespace eng {
namespace {

std::string Trim(std::string s) {
    // Takes unsigned char because std::isspace is undefined for negative char values.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() turns the reverse iterator into the position just after the last non-space character.
    // An all-space string is already empty by now.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Small text files only (sysfs entries, meminfo, machine-id); a missing file reads empty.
std::string ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Reads into a fixed buffer instead of asking for the file size, which /proc reports as 0.
    // Anything past 4096 bytes is ignored.
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string Dmi(const std::filesystem::path& root, const char* entry) {
    return Trim(ReadSmallFile(root / "sys/class/dmi/id" / entry));
}

std::string OrElse(std::string value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

bool IsRoutable(const sockaddr* addr) {
    if (addr->sa_family == AF_INET) {
        // In host byte order the first octet is the top byte, so 0x7F000001 >> 24 gives 127, a
        // loopback address.
        const auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(addr)->sin_addr.s_addr);
        const bool loopback = (ip >> 24) == 127;
        const bool linkLocal = (ip >> 16) == 0xA9FE;  // 169.254/16
        return !loopback && !linkLocal;
    }
    if (addr->sa_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr;
        return !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_LINKLOCAL(&a);
    }
    // Other families, such as the link-layer entries that getifaddrs also lists, do not make an
    // interface routable.
    return false;
}

bool IsMobileName(std::string_view name) {
    for (std::string_view prefix : {"ppp", "wwan", "rmnet", "usb"}) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

long long ParseMemTotalMiB(std::string_view meminfo) {
    std::size_t at = 0;
    while (at < meminfo.size()) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        // Moves past the newline before any continue. After a last line without one, this exceeds
        // the size and ends the loop.
        at = end + 1;
        if (!line.starts_with("MemTotal:")) continue;
        line.remove_prefix(9);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        long long kib = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kib);
        // from_chars reports missing digits and overflow through ec; both read as unknown.
        if (ec != std::errc() || kib <= 0) return 0;
        std::string_view unit(ptr, static_cast<std::size_t>(line.data() + line.size() - ptr));
        // The number is only trusted with its expected unit: "MemTotal: 16384000 kB" gives 16000
        // MiB, while any other unit gives 0.
        if (Trim(std::string(unit)) != "kB") return 0;
        return kib / 1024;
    }
    return 0;
}

DeviceFacts ReadDeviceFacts(const std::filesystem::path& root) {
    utsname u{};
    const bool haveUname = uname(&u) == 0;
    const std::string osName = haveUname ? u.sysname : "";
    const std::string machine = haveUname ? u.machine : "";

    DeviceFacts f;
    f.manufacturer = OrElse(Dmi(root, "sys_vendor"), osName);
    // Must follow the manufacturer, which is its fallback and may itself have come from uname.
    f.brand = OrElse(Dmi(root, "board_vendor"), f.manufacturer);
    f.model = OrElse(Dmi(root, "product_name"), machine);
    f.board = OrElse(Dmi(root, "board_name"), machine);
    f.osVersion = haveUname ? osName + " " + u.release : "";
    f.memoryMiB = ParseMemTotalMiB(ReadSmallFile(root / "proc/meminfo"));
    return f;
}

// Ranks Wifi over Ethernet over Mobile whatever the order of the list. With usable eth0, wlan0 and
// wwan0 the result is Wifi.
NetworkKind ClassifyNetwork(std::span<const NetInterface> interfaces) {
    NetworkKind best = NetworkKind::None;
    for (const NetInterface& i : interfaces) {
        if (!i.up || i.loopback || !i.routable) continue;
        // The name is tested before the wireless flag, so a mobile interface is not reported as
        // Wifi.
        if (IsMobileName(i.name)) {
            if (best == NetworkKind::None) best = NetworkKind::Mobile;
            continue;
        }
        if (i.wireless) {
            best = NetworkKind::Wifi;
        } else if (best != NetworkKind::Wifi) {
            best = NetworkKind::Ethernet;
        }
    }
    return best;
}

std::vector<NetInterface> ReadNetInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::map<std::string, NetInterface> byName;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // getifaddrs returns one entry per address, so an interface can appear several times; the
        // map merges these by name.
        NetInterface& i = byName[a->ifa_name];
        i.name = a->ifa_name;
        i.up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        i.loopback = a->ifa_flags & IFF_LOOPBACK;
        // Only ever set to true, so a link-local entry does not undo a routable one. ifa_addr may
        // be null.
        if (a->ifa_addr && IsRoutable(a->ifa_addr)) i.routable = true;
    }
    freeifaddrs(list);
    std::vector<NetInterface> out;
    for (auto& [name, i] : byName) {
        std::error_code ec;
        // The error_code overload makes a failed lookup count as not wireless instead of throwing.
        i.wireless = std::filesystem::exists("/sys/class/net/" + name + "/wireless", ec);
        out.push_back(std::move(i));
    }
    return out;
}

NetworkKind ReadNetworkKind() {
    const auto interfaces = ReadNetInterfaces();
    return ClassifyNetwork(interfaces);
}

LocaleInfo ParseLocale(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    const std::string_view language = name.substr(0, name.find('_'));
    const bool plain = language.empty() || language == "C" || language == "POSIX";
    const bool letters = std::all_of(language.begin(), language.end(),
                                     [](unsigned char c) { return std::isalpha(c); });
    // An unusable language also discards the country, so the pair stays consistent.
    if (plain || !letters) return {"en", ""};
    LocaleInfo info;
    for (unsigned char c : language) info.language += static_cast<char>(std::tolower(c));
    if (const auto us = name.find('_'); us != std::string_view::npos) {
        for (unsigned char c : name.substr(us + 1)) {
            info.country += static_cast<char>(std::toupper(c));
        }
    }
    return info;
}

LocaleInfo ReadLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (value && *value) return ParseLocale(value);
    }
    return ParseLocale("");
}

std::string ReadDeviceId(const std::filesystem::path& root) {
    const std::string id = Trim(ReadSmallFile(root / "etc/machine-id"));
    if (id.empty()) return {};
    // Salted so the identifier cannot be matched with the machine id other programs see.
    const std::string salted = "device-id:" + id;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(salted.data(), salted.size(), digest, &size, EVP_sha256(), nullptr)) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Keeps the first 16 of the 32 SHA-256 bytes, two hex digits each: 0xA7 adds "a7".
    for (unsigned int i = 0; i < 16 && i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace eng
