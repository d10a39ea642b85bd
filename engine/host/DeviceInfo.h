#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Facts about the machine, read from the OS each time they are asked for. `root` prefixes every
// file read (tests lay out a folder like /); the uname fallbacks always describe this machine.
struct DeviceFacts {
    std::string manufacturer;  // DMI sys_vendor, else the OS name
    std::string brand;         // DMI board_vendor, else the manufacturer
    std::string model;         // DMI product_name, else the machine type ("x86_64")
    std::string board;         // DMI board_name, else the machine type
    std::string osVersion;     // OS name and release ("Linux 6.1.0")
    long long memoryMiB = 0;   // total memory; 0 when unknown
};
DeviceFacts ReadDeviceFacts(const std::filesystem::path& root = "/");

// MemTotal of a /proc/meminfo text in MiB (rounded down); 0 when absent or malformed.
long long ParseMemTotalMiB(std::string_view meminfo);

// How the machine reaches the network.
enum class NetworkKind { None, Ethernet, Wifi, Mobile };

struct NetInterface {
    std::string name;
    bool up = false;  // administratively up and with a carrier
    bool loopback = false;
    bool routable = false;  // holds an address that is neither loopback nor link-local
    bool wireless = false;
};
// The best of the interfaces that can carry traffic: Wifi or Ethernet before Mobile (ppp, wwan).
NetworkKind ClassifyNetwork(std::span<const NetInterface> interfaces);
std::vector<NetInterface> ReadNetInterfaces();
NetworkKind ReadNetworkKind();

// The user's language and country from a POSIX locale name: "zh_CN.UTF-8" gives "zh" and "CN";
// "C", "POSIX" and "" give English without a country.
struct LocaleInfo {
    std::string language;  // lower case ISO 639 code
    std::string country;   // upper case ISO 3166 code, or empty
};
LocaleInfo ParseLocale(std::string_view name);
// From LC_ALL, else LC_MESSAGES, else LANG.
LocaleInfo ReadLocale();

// A stable identifier of this machine that does not reveal its machine id: 32 hex digits of a
// digest of /etc/machine-id (under `root`); empty when there is none.
std::string ReadDeviceId(const std::filesystem::path& root = "/");

}  // namespace eng
