#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/host/Host.h"

struct DesktopHostSettings {
    // Where device facts are read from (tests lay out a folder like /).
    std::filesystem::path root = "/";
    // The web page of a store entry: "{id}" becomes the app id of a "market://details?id=" url.
    std::string storePage = "https://play.google.com/store/apps/details?id={id}";
    // The page the store's in-app review opens on a desktop; empty: the review shows nothing
    // (logged).
    std::string reviewPage;
    // Opens a checked http(s) url; unset: `xdg-open url`, started without a shell.
    std::function<void(const std::string& url)> openUrl;
};

// The host of the desktop build: a table of the host classes and members the game calls
// (GameCallAndroid, CustomGameActivity, HostPlayer, ...), answered from the OS through the
// engine's device facts (device, locale, network interfaces); vibration, sharing, the media index
// and the ad switches do nothing on a desktop. The table is in DesktopHostTable.cpp.
std::shared_ptr<eng::Host> MakeDesktopHost(DesktopHostSettings settings = {});
