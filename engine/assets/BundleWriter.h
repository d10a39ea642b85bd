#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace eng {

// Builds a bundle file: named, typed assets and the scene-bundle flag, written with the 8
// leading bytes (magic and CRC-32) that let a reader refuse a damaged file. Assets keep the
// order they were added in; the same additions always give the same bytes.
//
// A bundle is opened by eng::Bundle at byte offset 8. Asset names are the asset urls the game
// loads them by (e.g. "Assets/Vorella/Templates/UiLive.json").
class BundleWriter {
  public:
    // Throws std::invalid_argument when `name` is empty, longer than 65535 bytes or already
    // added, or `kind` is no AssetKind.
    void Add(std::string name, AssetKind kind, std::vector<std::uint8_t> bytes);
    void Add(std::string name, AssetKind kind, std::span<const std::uint8_t> bytes) {
        Add(std::move(name), kind, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    void Add(std::string name, AssetKind kind, std::string_view text) {
        Add(std::move(name), kind, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // A scene bundle holds scenes rather than loadable assets.
    void SetSceneBundle(bool scene) { sceneBundle_ = scene; }
    bool sceneBundle() const { return sceneBundle_; }

    std::size_t size() const { return entries_.size(); }
    bool Contains(std::string_view name) const;

    // The whole file. Throws std::length_error when the assets exceed the format's 4 GiB.
    std::vector<std::uint8_t> ToBytes() const;
    // Writes the file atomically (temporary file, then rename), creating missing folders.
    // Throws std::runtime_error naming the path when that fails.
    void WriteFile(const std::filesystem::path& path) const;

  private:
    struct Entry {
        std::string name;
        AssetKind kind;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Entry> entries_;
    std::set<std::string, std::less<>> names_;
    bool sceneBundle_ = false;
};

}  // namespace eng
