// Every sound the bake synthesised decodes through the game's audio decoder, under its .mp3
// name, and lasts as long as its recipe says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace fs = std::filesystem;

TEST(BakedSounds, DecodeWithTheLengthOfTheirRecipe) {
    eng::Audio::Open(eng::AudioOutput::Silent);
    std::ifstream in(fs::path(VORELLA_TEST_CONTENT_DIR) / "recipes" / "sounds.json");
    const auto recipes = nlohmann::json::parse(in);
    ASSERT_FALSE(recipes["sounds"].empty());
    for (const auto& r : recipes["sounds"]) {
        const std::string url = "Assets/Vorella/Sound/" + r["name"].get<std::string>() + ".mp3";
        std::ifstream f(fs::path(VORELLA_TEST_DATA_DIR) / "Loose" / url,
                        std::ios::binary | std::ios::ate);
        ASSERT_TRUE(f) << url;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(f.tellg()));
        f.seekg(0);
        f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const auto clip = eng::DecodeAudioClip(url, bytes);
        ASSERT_TRUE(clip) << url;
        if (r["kind"] == "music") {
            // a loop of whole bars, so that it repeats in time
            const double bar = 4 * 60.0 / r["bpm"].get<double>();
            EXPECT_NEAR(clip->length(), bar * r["bars"].get<int>(), 0.01) << url;
        } else {
            EXPECT_GT(clip->length(), 0.03f) << url;
            EXPECT_LT(clip->length(), 3.0f) << url;
        }
    }
}
