#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/SaveValue.h"
#include "game/core/LocalDataManager.h"

namespace eng {
class Material;
class Template;
}  // namespace eng

// Shortcuts every feature uses. The save accessors read and write keys of the global save file
// and are safe before the store is open: a read then gives the caller's default and a write is
// dropped. Writes reach storage at the next LocalDataManager::SyncGlobleData. The asset
// shortcuts load through the loader and give null for an absent asset.
class EaseUse {
  public:
    // The object template `name` (an asset url).
    static std::shared_ptr<eng::Template> LoadTemplate(const std::string& name);
    // The material "magic_Material" of the skeletal-data folder `name` (ending in "/").
    static std::shared_ptr<eng::Material> LoadMat(const std::string& name);

    template <eng::SaveType T>
    static T GetGlobleData(std::string_view dataStr, T defaltValue) {
        const auto& store = QX::LocalDataManager::Instance();
        if (!store.isInit) return defaltValue;
        return store.ReadGlobleData(dataStr, std::move(defaltValue));
    }
    static std::string GetGlobleData(std::string_view dataStr, const char* defaltValue) {
        return GetGlobleData(dataStr, std::string(defaltValue));
    }

    template <eng::SaveType T>
    static void SetGlobleData(std::string_view dataStr, T value) {
        auto& store = QX::LocalDataManager::Instance();
        if (store.isInit) store.SaveGlobleData(dataStr, std::move(value));
    }
    static void SetGlobleData(std::string_view dataStr, const char* value) {
        SetGlobleData(dataStr, std::string(value));
    }
};
