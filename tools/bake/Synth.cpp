/*
 * Synthesises sounds from JSON recipes as WAV bytes. Synthesize picks a generator by the recipe's
 * kind; each generator builds a float buffer by calling AddTone for every note, drum hit or noise
 * burst, and the tones simply add up. The mix may therefore go beyond -1..1 until Synthesize
 * scales it down, just before EncodeWav turns it into 16-bit samples. Noise comes from seeded
 * dice, so changing the number or order of tones also changes the seeds of those that follow.
 */
#include "tools/bake/Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/bake/Paint.h"

namespace bake {
namespace {

using nlohmann::json;

// `phase` counts cycles, not radians, and only its fraction matters. Noise ignores it and draws
// one new value per call. A wave name that matches nothing gives a sine.
double Osc(const std::string& wave, double phase, Dice& noise) {
    const double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 0.6 : -0.6;
    if (wave == "triangle") return 4 * std::abs(p - 0.5) - 1;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "noise") return noise.Range(-1, 1);
    return std::sin(2 * M_PI * p);
}

// Attack then an exponential-ish release over the note.
double Envelope(double t, double dur, double attack) {
    if (t < 0 || t > dur) return 0;
    // With an attack of 0 this branch is never taken, so nothing is divided by zero.
    if (t < attack) return t / attack;
    const double rest = (t - attack) / std::max(1e-6, dur - attack);
    // With dur 0.5 and attack 0.1, t = 0.3 is halfway through the release and gives 0.5^1.6, about
    // 0.33. `rest` never exceeds 1, which keeps the base of the power from going negative.
    return std::pow(1 - rest, 1.6);
}

// Mixes one tone into `out`, lengthening the buffer with silence if needed. `start` must not be
// negative, since it becomes an index, and both frequencies must be above zero, since their ratio
// is raised to a fractional power.
void AddTone(std::vector<float>& out, double start, double dur, double f0, double f1, double vol,
             const std::string& wave, double attack, double tremolo, std::uint64_t seed) {
    Dice noise(seed);
    const int begin = static_cast<int>(start * kSampleRate);
    const int n = static_cast<int>(dur * kSampleRate);
    if (begin + n > static_cast<int>(out.size())) out.resize(begin + n, 0.0f);
    double phase = 0, low = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The sweep is even in pitch rather than in hertz: from 120 to 45 it passes about 73.5
        // halfway, not 82.5.
        const double f = f0 * std::pow(f1 / f0, t / dur);
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += f / kSampleRate;
        double v = Osc(wave, phase, noise);
        if (wave == "noise") {
            // For noise, the frequency is the cutoff of a one-pole low-pass filter. At 1800 Hz k
            // is about 0.51; above about 3509 Hz it is capped at 1 and the noise passes
            // unfiltered.
            const double k = std::min(1.0, 2 * M_PI * f / kSampleRate);
            low += k * (v - low);
            v = low * 1.8;
        }
        // Tremolo moves the gain between 0.3 and 1.
        if (tremolo > 0) v *= 0.65 + 0.35 * std::sin(2 * M_PI * tremolo * t);
        out[begin + i] += static_cast<float>(v * vol * Envelope(t, dur, attack));
    }
}

// A recipe may have an arpeggio, layers or both, mixed together; with neither, the buffer stays
// empty and the WAV has no samples.
std::vector<float> Fx(const json& r) {
    std::vector<float> out;
    std::uint64_t seed = 1;
    if (r.contains("arp")) {
        const double step = r.value("step", 0.1), dur = r.value("dur", 0.5),
                     vol = r.value("vol", 0.5);
        const std::string wave = r.value("wave", std::string("sine"));
        const auto notes = r["arp"];
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const double f = notes[i].get<double>();
            // Each note is shortened by its own delay so that they end together: with step 0.1 and
            // dur 0.5 the lengths are 0.5, 0.4, 0.3 and 0.2, and the fifth is held at 0.12 instead
            // of 0.1.
            const double len = std::max(0.12, dur - step * i);
            AddTone(out, step * i, len, f, f, vol * 0.8, wave, 0.005, 0, ++seed);
            AddTone(out, step * i, len * 0.7, f * 2, f * 2, vol * 0.15, "sine", 0.005, 0, ++seed);
        }
    }
    for (const auto& l : r.value("layers", json::array()))
        AddTone(out, l.value("delay", 0.0), l.value("dur", 0.2), l.value("f0", 440.0),
                l.value("f1", 440.0), l.value("vol", 0.5), l.value("wave", std::string("sine")),
                l.value("attack", 0.004), l.value("tremolo", 0.0), ++seed);
    return out;
}

std::vector<float> Voice(const json& r) {
    Dice d(r.value("seed", 1));
    const int syllables = r.value("syllables", 4);
    const double pitch = r.value("pitch", 360.0);
    std::vector<float> out;
    double t = 0.02;
    for (int s = 0; s < syllables; ++s) {
        const double len = d.Range(0.11, 0.2);
        // At the default pitch of 360 a syllable lies between 306 and 450 Hz; the last one is
        // raised by a further 15%.
        const double f = pitch * d.Range(0.85, 1.25) * (s == syllables - 1 ? 1.15 : 1.0);
        const double formant = d.Range(2.0, 3.5);
        AddTone(out, t, len, f, f * d.Range(0.9, 1.1), 0.42, "triangle", 0.015, 0,
                d.Int(1, 1 << 20));
        // A quieter sine at 2 to 3.5 times the pitch colours the syllable, and the short noise
        // burst after it marks its onset.
        AddTone(out, t, len, f * formant, f * formant * 0.95, 0.14, "sine", 0.02, 0,
                d.Int(1, 1 << 20));
        AddTone(out, t, 0.03, 2500, 1800, 0.05, "noise", 0.003, 0, d.Int(1, 1 << 20));
        t += len + d.Range(0.03, 0.07);
    }
    // A tenth of a second of silence closes the line.
    out.resize(out.size() + kSampleRate / 10, 0.0f);
    return out;
}

// Note 69 is 440 Hz and twelve notes make an octave, so 57 gives 220 Hz.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

std::vector<float> Music(const json& r) {
    const double bpm = r.value("bpm", 110.0), beat = 60.0 / bpm;
    const int bars = r.value("bars", 8);
    const bool minor = r.value("mode", std::string("major")) == "minor";
    const int root = r.value("root", 57);
    const double sparkle = r.value("sparkle", 0.0);
    const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = minor ? minorScale : major;
    auto degree = [&](int deg) {
        // Turns a scale degree into a note number, with floor division so that negative degrees
        // work too. In major with root 57, degree 7 is 57 + 0 + 12 = 69 and degree -1 is 57 + 11 -
        // 12 = 56.
        return root + scale[((deg % 7) + 7) % 7] + 12 * (deg >= 0 ? deg / 7 : (deg - 6) / 7);
    };
    const auto prog = r.value("progression", json::array({0, 5, 3, 4}));
    const double total = bars * 4 * beat;
    std::vector<float> out(static_cast<std::size_t>(total * kSampleRate) + 1, 0.0f);
    Dice d(static_cast<std::uint64_t>(bpm * 7 + root));
    std::uint64_t seed = 11;
    for (int bar = 0; bar < bars; ++bar) {
        // The progression repeats when there are more bars than chords; it must not be empty.
        const int chord = prog[bar % prog.size()].get<int>();
        const double t0 = bar * 4 * beat;
        // Every second scale degree makes a triad: 57, 61 and 64 for degree 0 in major on root 57.
        for (int k = 0; k < 3; ++k)  // pad
            AddTone(out, t0, 4 * beat * 0.98, Midi(degree(chord + 2 * k)),
                    Midi(degree(chord + 2 * k)), 0.06, "triangle", 0.3, 0, ++seed);
        for (int b = 0; b < 4; ++b) {  // bass and drums
            const double tb = t0 + b * beat;
            AddTone(out, tb, beat * 0.9, Midi(degree(chord) - 12), Midi(degree(chord) - 12), 0.22,
                    "triangle", 0.01, 0, ++seed);
            // Beats one and three get a falling sine as the kick, two and four a noise burst as
            // the snare.
            if (b % 2 == 0)
                AddTone(out, tb, 0.16, 120, 45, 0.45, "sine", 0.002, 0, ++seed);
            else
                AddTone(out, tb, 0.14, 1800, 900, 0.16, "noise", 0.002, 0, ++seed);
            for (int h = 0; h < 2; ++h)
                AddTone(out, tb + h * beat / 2, 0.04, 7000, 6000, 0.05, "noise", 0.001, 0, ++seed);
        }
        for (int e = 0; e < 8; ++e) {  // arpeggio
            const int step[8] = {0, 2, 4, 7, 4, 2, 4, 2};
            const double f = Midi(degree(chord + step[e]) + 12);
            AddTone(out, t0 + e * beat / 2, beat * 0.45, f, f, 0.09, "square", 0.004, 0, ++seed);
        }
        // The chance per bar is half plus `sparkle`, so from 0.5 on practically every bar gets a
        // note; at 0 the dice are not touched.
        if (sparkle > 0 && d.Unit() < 0.5 + sparkle) {
            const double f = Midi(degree(chord + 7 + 2 * d.Int(0, 3)) + 12);
            AddTone(out, t0 + beat * d.Int(0, 4), beat, f, f, 0.07, "sine", 0.003, 0, ++seed);
        }
    }
    out.resize(static_cast<std::size_t>(total * kSampleRate));  // tails past the loop end are cut
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + data);
    std::size_t at = 0;
    auto put = [&](std::uint32_t v, int bytes) {
        // The lowest byte goes first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // RIFF counts what follows its first 8 bytes: the other 36 header bytes and the samples.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kSampleRate, 4);
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three follow
    // from mono 16-bit and must change together.
    put(kSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (float s : samples) {
        // Clamping comes before scaling so that loud samples flatten instead of wrapping round; -1
        // becomes -32767.
        const int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    }
    return out;
}

std::vector<std::uint8_t> Synthesize(const json& r) {
    const std::string kind = r.value("kind", std::string());
    std::vector<float> s;
    if (kind == "fx")
        s = Fx(r);
    else if (kind == "voice")
        s = Voice(r);
    else if (kind == "music")
        s = Music(r);
    else
        throw std::runtime_error("sound \"" + r.value("name", std::string("?")) +
                                 "\": unknown kind \"" + kind + "\"");
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Only mixes that are too loud are scaled, as a whole: a peak of 1.9 halves every sample.
    // Quieter sounds keep the volume their recipe gives them.
    if (peak > 0.95f)
        for (float& v : s) v *= 0.95f / peak;
    return EncodeWav(s);
}

}  // namespace bake
