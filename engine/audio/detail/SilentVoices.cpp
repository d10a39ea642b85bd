/*
 * Plays nothing but keeps the time a playing clip would take, so callers can ask what is still
 * sounding. Nothing ticks: Start notes the time, Pause and Resume shift it, and Sounding compares
 * it with the clip's length when asked. Callers Open a voice first and pass its number to the
 * other methods.
 */
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/Voices.h"
#include "engine/core/World.h"

namespace eng::detail {
namespace {

// Unscaled game time: audio does not slow with the time scale, and a fixed test step makes
// playback as deterministic as the frames.
double Now() {
    World* w = World::Current();
    return w ? w->clock().unscaledTime : 0.0;
}

class SilentVoices final : public Voices {
  public:
    // Reuses the first closed slot: after opening 0 and 1, closing 0 makes the next Open return 0.
    // Slots are never removed, so a number holds until Close.
    int Open() override {
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            if (!voices_[i].used) {
                voices_[i] = Voice{true};
                return static_cast<int>(i);
            }
        }
        voices_.push_back(Voice{true});
        return static_cast<int>(voices_.size() - 1);
    }
    void Close(int voice) override { voices_[Index(voice)] = Voice{}; }

    void Start(int voice, const AudioClip& clip, bool loop, float) override {
        Voice& v = voices_[Index(voice)];
        v.state = State::Playing;
        v.length = clip.length();
        v.loop = loop;
        v.startedAt = Now();
    }
    void Pause(int voice) override {
        Voice& v = voices_[Index(voice)];
        if (v.state != State::Playing) return;
        // Exceeds the length if a clip that doesn't loop has already ended; Resume then leaves it
        // ended.
        v.position = Now() - v.startedAt;
        v.state = State::Paused;
    }
    void Resume(int voice) override {
        Voice& v = voices_[Index(voice)];
        if (v.state != State::Paused) return;
        // Moves the start so the pause doesn't count: started at 10, paused at 13 and resumed at
        // 20 gives 17, so a 5-second clip ends at 22.
        v.startedAt = Now() - v.position;
        v.state = State::Playing;
    }
    void Stop(int voice) override { voices_[Index(voice)].state = State::Idle; }
    void SetVolume(int, float) override {}

    bool Sounding(int voice) const override {
        const Voice& v = voices_[Index(voice)];
        // The state stays Playing after a clip runs out, so the time has to be checked too.
        return v.state == State::Playing && (v.loop || Now() - v.startedAt < v.length);
    }

  private:
    enum class State { Idle, Playing, Paused };
    struct Voice {
        bool used = false;
        State state = State::Idle;
        float length = 0;
        bool loop = false;
        double startedAt = 0;
        double position = 0;  // seconds played when paused
    };

    std::size_t Index(int voice) const { return static_cast<std::size_t>(voice); }

    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<Voices> MakeSilentVoices() {
    return std::make_unique<SilentVoices>();
}

}  // namespace eng::detail
