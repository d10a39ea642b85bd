#pragma once

namespace eng {

class AssetFactory;
class ComponentRegistry;

// The decoder of AssetKind::AudioClip (wav, ogg or mp3 bytes; see DecodeAudioClip).
void RegisterAudioAssets(AssetFactory& factory);

// "AudioSource" in templates: {"type": "AudioSource", "clip": "<asset url>", "loop": false,
// "volume": 1}; every property is optional.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace eng
