/*
 * Keeps a table of decoders indexed by the numeric asset kind and runs them on stored bytes.
 * Registration fills the slots, Has guards the reads of them, and Decode turns a missing decoder
 * or a failed one into a null result. The two fallback lookups at the end hold no assets: one
 * loads nothing ahead, the other logs and returns null.
 */
#include "engine/assets/AssetFactory.h"

#include <string>

#include "engine/assets/BuiltinAssets.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng {

AssetFactory::AssetFactory() {
    RegisterBuiltinAssets(*this);
}

AssetFactory& AssetFactory::Instance() {
    static AssetFactory factory;
    return factory;
}

void AssetFactory::Register(AssetKind kind, AssetDecoder decoder, DecodeThread thread) {
    const auto index = static_cast<std::size_t>(kind);
    // Slot 0 stays empty because kinds start at 1. With kLastAssetKind at 8 the table has 9 slots,
    // so 8 is accepted while 9 is dropped without a log.
    if (index == 0 || index >= decoders_.size()) return;
    decoders_[index] = Entry{std::move(decoder), thread};
}

bool AssetFactory::Has(AssetKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index > 0 && index < decoders_.size() && decoders_[index].decoder != nullptr;
}

DecodeThread AssetFactory::ThreadOf(AssetKind kind) const {
    // An unregistered kind reports Main, so LoadAssetAsync starts no job for it and the missing
    // decoder is logged when the request completes.
    return Has(kind) ? decoders_[static_cast<std::size_t>(kind)].thread : DecodeThread::Main;
}

std::shared_ptr<Object> AssetFactory::Decode(AssetKind kind, std::string_view url,
                                             std::span<const std::uint8_t> bytes,
                                             const AssetLookup& lookup) const {
    if (!Has(kind)) {
        Log::Error(std::string(url) + ": no decoder for assets of kind " + AssetKindName(kind));
        return nullptr;
    }
    std::shared_ptr<Object> result;
    const bool ok = Guarded(
        [&] { return "decoding " + std::string(url); },
        [&] { result = decoders_[static_cast<std::size_t>(kind)].decoder(url, bytes, lookup); });
    return ok ? result : nullptr;
}

std::shared_ptr<const void> AssetLookup::LoadTogether(std::span<const std::string> /*urls*/,
                                                      AssetKind /*kind*/) const {
    return nullptr;
}

std::shared_ptr<Object> NoAssets::Load(std::string_view url, AssetKind kind) const {
    Log::Error(std::string(url) + ": no asset source to load this " + AssetKindName(kind) +
               " from");
    return nullptr;
}

}  // namespace eng
