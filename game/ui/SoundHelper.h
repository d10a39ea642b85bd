#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// The game's one sound player: a looping music channel and a pool of one-shot effect channels,
// each a copy of the template's "sourceAudio". Sounds are named by their short name and loaded
// from the sound folder. Lives for the whole run; the effect pool only grows. Main thread.
class SoundHelper : public eng::Behaviour {
  public:
    static constexpr const char* LoadPath = "Assets/Vorella/Templates/SoundHelper.json";
    static constexpr int kMusic = 1;
    static constexpr int kEffect = 2;

    // The sound player; on first use its template is instantiated at the scene root and Init
    // runs. A missing template is logged and a bare player is built instead. Null (logged) when
    // there is no current world to build it in.
    static SoundHelper* Ins();
    // The asset url of a short sound name.
    static std::string UrlOf(const std::string& name);

    void Init();

    // Type 1 plays `name` as looping music (unless music is off or already holds that clip);
    // any other type plays a one-shot effect at `soundval` (1 stands for the effect volume).
    void PlaySound(const std::string& name, int type, float soundval = 1);
    // Seconds a caller waits for `name`: its length + offset; offset + 1 when it is missing;
    // offset + 3.5 when effects are off.
    float GetSoundTime(const std::string& name, float offset);

    void StopOtherSound();
    void StopBackSound();
    void PlayBackSound();

    bool BackSoundEnable() const { return backSoundEnable; }
    void SetBackSoundEnable(bool on) { backSoundEnable = on; }
    bool OtherSoundEnable() const { return otherSoundEnable; }
    void SetOtherSoundEnable(bool on) { otherSoundEnable = on; }
    float SoundValBack() const { return soundValBack; }
    void SetSoundValBack(float value);
    float SoundValOther() const { return soundValOther; }
    void SetSoundValOther(float value);

    eng::AudioSource* BackSource() const { return backSource.get(); }
    const std::vector<eng::Handle<eng::AudioSource>>& OtherAudio() const { return otherAudio; }

  private:
    std::shared_ptr<eng::AudioClip> LoadClip(const std::string& name) const;
    // A new channel under the player, with the settings of sourceAudio.
    eng::AudioSource& NewChannel(const std::string& name);
    eng::Routine DisableAfter(eng::Handle<eng::AudioSource> channel, float seconds);

    eng::Handle<eng::AudioSource> sourceAudio;
    bool backSoundEnable = true;
    bool otherSoundEnable = true;
    eng::Handle<eng::AudioSource> backSource;
    std::vector<eng::Handle<eng::AudioSource>> otherAudio;
    float soundValBack = 1;
    float soundValOther = 1;

    static eng::Handle<SoundHelper> _ins;
};
