#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/LooseFileSource.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace test {

// A headless world with the UI runtime on a small offscreen screen, the main canvas and
// "UpCanvas", the content's sound player and effect templates in a loose asset folder, and the
// effect links filled: templates instantiated from that folder, the unload done by the engine,
// diamonds counted in `diamonds`. Sounds are silent WAV files of the lengths the test asks for.
class EffectsTest : public WorldTest {
  protected:
    EffectsTest();
    ~EffectsTest() override;
    void TearDown() override;

    // Writes the sound `name` (the file the game loads for it) lasting `seconds`.
    void AddSound(const std::string& name, float seconds);
    // The screen pixel of a point in canvas reference pixels from the screen's centre.
    eng::Vec2 Screen(eng::Vec2 p) const;
    void Tap(eng::Vec2 p);
    // Enabled effect channels now holding the clip `name`.
    int PlayingEffects(const std::string& name) const;

    std::unique_ptr<eng::UiSystem> ui;
    eng::Node* canvas = nullptr;
    eng::Node* upCanvas = nullptr;
    std::unique_ptr<eng::LooseFileSource> assets;
    int diamonds = 0;
    int cleanCalls = 0;
    std::map<std::string, eng::Node*> upPanels;
};

}  // namespace test
