#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/SaveValue.h"
#include "game/core/LocalDataManager.h"

// Shortcuts every feature uses. The save accessors read and write keys of the global save file
// and are safe before the store is open: a read then gives the caller's default and a write is
// dropped. Writes reach storage at the next LocalDataManager::SyncGlobleData.
class EaseUse {
  public:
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
