/*
 * Opens the packaged bundles and decodes their pictures, turning the engine's logged errors into
 * report lines. CheckPackage first needs the manifest, whose list of bundle names drives the rest,
 * and then handles the bundles one after another. Each attempt runs inside ErrorOf, where an empty
 * string means success, and Named puts the file in front of a fault where it is not there yet.
 * PictureFault uses the same capture for a single loose picture file.
 */
#include "tools/validate/PackageChecks.h"

#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace {

// The last error the engine logged while `work` ran, or `fallback` when it logged none.
template <class Work>
std::string ErrorOf(Work work, const std::string& fallback) {
    // The capture must exist before `work` runs, or its messages would be missed. Errors logged by
    // work that succeeds are dropped.
    eng::LogCapture log;
    if (work()) return {};
    std::string last = fallback;
    for (const auto& entry : log.Entries()) {
        if (entry.level == eng::LogLevel::Error) last = entry.text;
    }
    return last;
}

// "<file>: <fault>", unless the engine's message already starts with the file.
std::string Named(const std::filesystem::path& file, const std::string& fault) {
    return fault.starts_with(file.string()) ? fault : file.string() + ": " + fault;
}

}  // namespace

std::string PictureFault(const std::filesystem::path& file) {
    std::string error;
    const auto bytes = eng::ReadFileBytes(file, error);
    // A read failure brings its own message, so it does not go through the log capture.
    if (!bytes) return error;
    return ErrorOf(
        [&] {
            return eng::DecodePictureTexture(file.string(), *bytes, file.stem().string()) !=
                   nullptr;
        },
        "does not decode");
}

void CheckPackage(const std::filesystem::path& dataFolder, Report& report) {
    const std::filesystem::path folder = dataFolder / "AssetBundle" / "Android";
    const std::filesystem::path manifestFile = folder / "Android";
    std::shared_ptr<eng::BundleManifest> manifest;
    const std::string manifestFault = ErrorOf(
        [&] {
            const auto bundle = eng::Bundle::Open(manifestFile, 0);
            const auto assets =
                bundle ? bundle->LoadAll() : std::vector<std::shared_ptr<eng::Object>>{};
            // The manifest is taken from the first loaded object only; another type there leaves
            // the pointer null and counts as a fault.
            if (!assets.empty())
                manifest = std::dynamic_pointer_cast<eng::BundleManifest>(assets[0]);
            return manifest != nullptr;
        },
        "holds no bundle manifest");
    if (!manifest) {
        report.AddLine(Named(manifestFile, manifestFault));
        // Without the manifest there are no bundle names to go through, so the check ends with
        // this one line.
        return;
    }
    for (const std::string& name : manifest->Bundles()) {
        const std::filesystem::path file = folder / name;
        std::shared_ptr<eng::Bundle> bundle;
        if (const std::string fault = ErrorOf(
                [&] { return (bundle = eng::Bundle::Open(file)) != nullptr; }, "does not open");
            !fault.empty()) {
            report.AddLine("bundle " + Named(file, fault));
            continue;
        }
        for (const std::string& asset : bundle->AssetNames()) {
            const auto kind = bundle->KindOf(asset);
            // Assets of other kinds are not loaded here; only pictures are tested by decoding.
            if (kind != eng::AssetKind::Texture && kind != eng::AssetKind::Sprite) continue;
            if (const std::string fault =
                    ErrorOf([&] { return bundle->LoadAsset(asset) != nullptr; }, "does not decode");
                !fault.empty()) {
                report.AddLine("bundle " + file.string() + ", picture " + asset + ": " + fault);
            }
        }
        bundle->Unload(true);
    }
}
