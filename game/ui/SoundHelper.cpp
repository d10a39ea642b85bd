/*
 * Finds or builds a single sound player under the current world and plays short-named sounds
 * through audio sources below it. Ins hands out the live player and runs Init, which must have set
 * sourceAudio before a sound is played, because NewChannel reads its settings. PlaySound splits by
 * type: music reuses one looping channel, while an effect takes a disabled channel from the pool
 * or adds one. An enabled pool channel counts as busy until the DisableAfter routine started with
 * its effect switches it off again.
 */
#include "game/ui/SoundHelper.h"

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ui/EffectLinks.h"

eng::Handle<SoundHelper> SoundHelper::_ins;

SoundHelper* SoundHelper::Ins() {
    // The static handle reads null once the player is gone, so the next call builds a new one.
    if (SoundHelper* live = _ins.get()) return live;
    eng::World* current = eng::World::Current();
    if (!current) {
        eng::Log::Error("SoundHelper: no world to build the sound player in");
        return nullptr;
    }
    eng::World& world = *current;
    eng::Node* node = nullptr;
    // Assets come from the EffectLinks lookup when one is set, otherwise from the Loader; LoadClip
    // makes the same choice.
    if (const eng::AssetLookup* assets = EffectLinks::Get().assets) {
        if (auto tpl = assets->Get<eng::Template>(LoadPath, eng::AssetKind::Template))
            node = &tpl->Instantiate(world.Root(), *assets);
    } else {
        node = ResourceFramework::Loader::Instantiate(LoadPath, nullptr);
    }
    SoundHelper* helper = nullptr;
    if (node) {
        // The template may already carry a SoundHelper, so one is added only when none is found.
        helper = node->GetComponent<SoundHelper>();
        if (!helper) helper = &node->AddComponent<SoundHelper>();
    } else {
        eng::Log::Error(std::string("SoundHelper: no template at ") + LoadPath +
                        "; playing through a bare sound player");
        helper = &world.CreateNode("SoundHelper").AddComponent<SoundHelper>();
    }
    _ins = helper;
    helper->Init();
    return helper;
}

std::string SoundHelper::UrlOf(const std::string& name) {
    return "Assets/Vorella/Sound/" + name + ".mp3";
}

void SoundHelper::Init() {
    eng::Node* child = node().Find("sourceAudio");
    if (child) sourceAudio = child->GetComponent<eng::AudioSource>();
    if (!sourceAudio) {
        eng::Log::Error("SoundHelper: the template has no AudioSource at \"sourceAudio\"");
        eng::Node& made = child ? *child : node().AddChild("sourceAudio");
        sourceAudio = &made.AddComponent<eng::AudioSource>();
    }
    // This source stays off and serves as the pattern whose loop flag and volume NewChannel
    // copies.
    sourceAudio->SetEnabled(false);
}

std::shared_ptr<eng::AudioClip> SoundHelper::LoadClip(const std::string& name) const {
    const std::string url = UrlOf(name);
    const eng::AssetLookup* assets = EffectLinks::Get().assets;
    auto clip = assets ? assets->Get<eng::AudioClip>(url, eng::AssetKind::AudioClip)
                       : ResourceFramework::Loader::LoadAsset<eng::AudioClip>(url);
    if (!clip) eng::Log::Error("SoundHelper: no sound at " + url);
    return clip;
}

eng::AudioSource& SoundHelper::NewChannel(const std::string& name) {
    auto& channel = node().AddChild(name).AddComponent<eng::AudioSource>();
    channel.SetLoop(sourceAudio->loop());
    channel.SetVolume(sourceAudio->volume());
    return channel;
}

void SoundHelper::PlaySound(const std::string& name, int type, float soundval) {
    if (type == kMusic) {
        if (!backSoundEnable) return;
        // A request for the clip already held returns early, so the music does not restart;
        // PlayBackSound is what resumes it after a pause.
        if (backSource) {
            auto held = backSource->clip();
            if (held && held->name() == name) return;
        }
        auto clip = LoadClip(name);
        if (!backSource) backSource = &NewChannel("backSource");
        backSource->SetEnabled(true);
        backSource->SetClip(std::move(clip));
        backSource->Play();
        backSource->SetLoop(true);
        return;
    }
    // Only type 2 heeds the effects switch; other non-music types play even when effects are off.
    if (type == kEffect && !otherSoundEnable) return;
    // Exactly 1 is a marker, not a loudness: with soundValOther at 0.4, a request of 1 plays at
    // 0.4 and a request of 0.8 plays at 0.8.
    if (soundval == 1) soundval = soundValOther;
    auto clip = LoadClip(name);
    if (!clip) return;
    eng::AudioSource* channel = nullptr;
    for (auto& c : otherAudio)
        if (c && !c->enabled()) {
            channel = c.get();
            break;
        }
    if (!channel) {
        channel = &NewChannel("otherAudio" + std::to_string(otherAudio.size()));
        otherAudio.emplace_back(channel);
    }
    channel->SetEnabled(true);
    // The length is read here because the move on the next line empties `clip`.
    const float length = clip->length();
    channel->SetClip(std::move(clip));
    channel->SetLoop(false);
    channel->SetVolume(soundval);
    channel->Play();
    // A 2 s clip frees its channel after 2.1 s; the extra 0.1 s keeps the end from being cut off.
    StartRoutine(DisableAfter(channel, length + 0.1f));
}

// Takes a handle rather than a pointer because the channel may be gone when the wait ends.
eng::Routine SoundHelper::DisableAfter(eng::Handle<eng::AudioSource> channel, float seconds) {
    co_await eng::Wait(seconds);
    if (channel) channel->SetEnabled(false);
}

// With offset 0.5, a 2 s clip gives 2.5, a missing one 1.5, and effects switched off 4.0 without
// loading the clip.
float SoundHelper::GetSoundTime(const std::string& name, float offset) {
    if (!otherSoundEnable) return offset + 3.5f;
    auto clip = LoadClip(name);
    return clip ? clip->length() + offset : offset + 1;
}

// Paused channels stay enabled, so they are not reused until their DisableAfter timers run out.
void SoundHelper::StopOtherSound() {
    for (auto& c : otherAudio)
        if (c) c->Pause();
}

void SoundHelper::StopBackSound() {
    if (backSource) backSource->Pause();
}

void SoundHelper::PlayBackSound() {
    if (backSource) backSource->Play();
}

void SoundHelper::SetSoundValBack(float value) {
    soundValBack = value;
    if (backSource) backSource->SetVolume(value);
}

// Also overrides the volume of effects that were started with their own `soundval`.
void SoundHelper::SetSoundValOther(float value) {
    soundValOther = value;
    for (auto& c : otherAudio)
        if (c) c->SetVolume(value);
}
