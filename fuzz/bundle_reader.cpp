// Fuzzes opening a bundle file and loading every asset in it. Each input is tried as a whole
// file (offset 8), as data without leading bytes (offset 0), and behind freshly computed
// leading bytes, so that mutations reach the asset table and the decoders past the CRC check.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Crc32.h"
#include "engine/core/Log.h"

namespace {

void OpenAndLoad(std::vector<std::uint8_t> file, std::uint64_t offset) {
    auto bundle = eng::Bundle::FromBytes(std::move(file), offset, "fuzz.ab");
    if (!bundle) return;
    // Held while the bundle is open, so that LoadAll is served the same objects instead of
    // decoding every asset a second time.
    std::vector<std::shared_ptr<eng::Object>> held;
    for (const auto& name : bundle->AssetNames()) {
        held.push_back(bundle->LoadAsset(name));
        held.push_back(bundle->LoadAsset(name, eng::AssetKind::Sprite));
    }
    bundle->LoadAll();
    bundle->Unload(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::SetStderr(false);
    const std::vector<std::uint8_t> input(data, data + size);
    OpenAndLoad(input, eng::bundle_format::kLeadingBytes);
    OpenAndLoad(input, 0);

    std::vector<std::uint8_t> guarded(eng::bundle_format::kGuardMagic.begin(),
                                      eng::bundle_format::kGuardMagic.end());
    const std::uint32_t crc = eng::Crc32(input);
    for (int i = 0; i < 4; ++i) guarded.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    guarded.insert(guarded.end(), input.begin(), input.end());
    OpenAndLoad(std::move(guarded), eng::bundle_format::kLeadingBytes);
    // Drops the records of the bundles just closed, so that an input frees all it allocated:
    // otherwise every input looks like a leak to libFuzzer, which then scans the whole heap.
    eng::Bundle::ForgetDeadObjects();
    return 0;
}
