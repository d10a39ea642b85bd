/*
 * Connects audio to the asset and template systems by registering two callbacks. One decodes the
 * bytes of an audio asset into a clip; the other adds an AudioSource to a node and fills it from
 * the template's JSON, looking its clip up among the assets.
 */
#include "engine/audio/AudioRegistration.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

void RegisterAudioAssets(AssetFactory& factory) {
    // The lookup goes unused because a clip refers to no other asset. A null clip is passed on as
    // it is, DecodeAudioClip having logged the reason.
    factory.Register(
        AssetKind::AudioClip,
        [](std::string_view url, std::span<const std::uint8_t> bytes,
           const AssetLookup&) -> std::shared_ptr<Object> { return DecodeAudioClip(url, bytes); });
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register(
        "AudioSource", [](Node& node, const nlohmann::json& props, const AssetLookup& assets) {
            // Added before any property is read, so a bad property is logged and keeps its default
            // while the others still apply.
            auto& source = node.AddComponent<AudioSource>();
            auto bad = [&](const char* property, const char* what) {
                Log::Error("AudioSource on '" + node.name() + "': '" + property + "' " + what);
            };
            // A null clip counts as no clip, whereas a null loop or volume is reported as an
            // error.
            if (auto it = props.find("clip"); it != props.end() && !it->is_null()) {
                // Tested first because get<std::string> throws on any other JSON type.
                if (!it->is_string()) {
                    bad("clip", "must be an asset url");
                } else if (auto clip = assets.Get<AudioClip>(it->get<std::string>(),
                                                             AssetKind::AudioClip)) {
                    source.SetClip(std::move(clip));
                } else {
                    bad("clip", "names no audio clip");
                }
            }
            if (auto it = props.find("loop"); it != props.end()) {
                if (it->is_boolean())
                    source.SetLoop(it->get<bool>());
                else
                    bad("loop", "must be true or false");
            }
            // Integers and fractions both pass, and SetVolume clamps: 1.5 becomes 1.
            if (auto it = props.find("volume"); it != props.end()) {
                if (it->is_number())
                    source.SetVolume(it->get<float>());
                else
                    bad("volume", "must be a number");
            }
        });
}

}  // namespace eng
