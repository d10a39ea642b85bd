#include "game/dress/DressUndo.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "game/dress/DressPanel.h"
#include "tests/game/dress/DressPanelFixture.h"

namespace {

// One edit the player makes in the panel.
struct Edit {
    enum Kind { Tap, Random, Reset, Look, Video } kind;
    int id = 0;  // the item tapped, or the look slot
};

class DressUndoTest : public test::DressPanelTest {
  protected:
    void Do(const Edit& e) {
        switch (e.kind) {
            case Edit::Tap:
                TapItem(e.id);
                break;
            case Edit::Random:
                Tap("rightPanel/randomBtn");
                break;
            case Edit::Reset:
                Tap("rightPanel/resetBtn");
                break;
            case Edit::Look:
                Tap("looksPanel/LookScroll/Viewport/Content/" + std::to_string(e.id));
                break;
            case Edit::Video:
                TapItem(e.id);
                RunFrames(10);  // the reward arrives on a later frame
                break;
        }
    }
    DressDic Outfit() const { return people->rigData->DressBodyDataDic; }
    bool Interactable(const std::string& path) const {
        return Find(path)->GetComponent<eng::Button>()->interactable;
    }
    // The hair the map names is the hair drawn.
    void ExpectDrawnAsTheMap() {
        EXPECT_TRUE(ShowsItem(*people, "hair_front", people->rigData->GetDressItemID(100)));
    }
};

TEST_F(DressUndoTest, EveryKindOfEditStepsBackInOrder) {
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        int undos;
    };
    const Case cases[] = {
        {"two wears", {{Edit::Tap, 100003}, {Edit::Tap, 106002}}, 2},
        {"a wear and its take-off", {{Edit::Tap, 100003}, {Edit::Tap, 100003}}, 1},
        {"random, then reset", {{Edit::Random}, {Edit::Reset}}, 1},
        {"random, then reset, all the way", {{Edit::Random}, {Edit::Reset}}, 2},
        {"a look put on is one step", {{Edit::Tap, 100005}, {Edit::Look, 0}}, 1},
        {"a video unlock and its wear", {{Edit::Tap, 102003}, {Edit::Video, 100007}}, 1},
        {"a reset that changes nothing is no step", {{Edit::Reset}}, 1},
        {"more undos than edits", {{Edit::Tap, 101003}}, 3},
    };
    RigItemData look;
    look.InitBodyData(GlobalExcelData::peopleExcelData.GetInitialDressUp(10000));
    look.PutDressIDForType(100, 100008);
    DressData::Instance().Looks.Save(0, look.DressBodyDataDic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new panel and character each time: the steps last as long as the panel is open.
        people = nullptr;
        if (DressPanel* open = DressPanel::_ins.get()) open->Hide();
        if (eng::Node* root = manager->node().Find("peopleroot")) eng::Destroy(*root);
        RunFrames(1);
        Open();
        EXPECT_EQ(DressPanel::_ins->UndoSteps(), 0u);
        EXPECT_FALSE(Interactable("rightPanel/undoBtn"));
        // The outfits the player has seen, one per edit that changed something.
        std::vector<DressDic> seen{Outfit()};
        for (const Edit& e : c.edits) {
            Do(e);
            if (Outfit() != seen.back()) seen.push_back(Outfit());
        }
        const eng::IntList unlocked = DressData::Instance().UnlockList;
        const int diamonds = PlayerData::Diamond;
        for (int i = 0; i < c.undos; ++i) Tap("rightPanel/undoBtn");
        const std::size_t back = std::min<std::size_t>(c.undos, seen.size() - 1);
        EXPECT_EQ(Outfit(), seen[seen.size() - 1 - back]);
        ExpectDrawnAsTheMap();
        EXPECT_EQ(DressPanel::_ins->UndoSteps(), seen.size() - 1 - back);
        EXPECT_EQ(Interactable("rightPanel/undoBtn"), seen.size() - 1 - back > 0);
        // Stepping back never unlocks, charges or locks anything again.
        EXPECT_EQ(DressData::Instance().UnlockList, unlocked);
        EXPECT_EQ(PlayerData::Diamond, diamonds);
    }
}

TEST_F(DressUndoTest, KeepsTheLatestFiftySteps) {
    Open();
    OpenTab(100);
    std::vector<DressDic> seen{Outfit()};
    for (int i = 0; i < 60; ++i) {
        TapInScroll("panel/ItemScroll", i % 2 ? "100005" : "100003");
        seen.push_back(Outfit());
    }
    EXPECT_EQ(DressPanel::_ins->UndoSteps(), DressUndo::kMaxSteps);
    for (std::size_t i = 0; i < DressUndo::kMaxSteps; ++i) DressPanel::_ins->OnUndo();
    EXPECT_EQ(Outfit(), seen[60 - DressUndo::kMaxSteps]);
    DressPanel::_ins->OnUndo();  // the older steps are gone
    EXPECT_EQ(Outfit(), seen[60 - DressUndo::kMaxSteps]);
    ExpectDrawnAsTheMap();
}

TEST_F(DressUndoTest, TheStepsEndWithThePanel) {
    Open();
    TapItem(100003);
    ASSERT_EQ(DressPanel::_ins->UndoSteps(), 1u);
    Tap("leftPanel/backBtn");
    RunFor(3.0f);
    ASSERT_EQ(DressPanel::_ins.get(), nullptr);
    Open();
    EXPECT_EQ(DressPanel::_ins->UndoSteps(), 0u);
}

// Ctrl+Z from a real window: SDL's event queue, the platform pump, the input, the panel.
class DressUndoKeyTest : public DressUndoTest {
  protected:
    bool Windowed() const override { return true; }

    void Key(SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(ui->window());
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        RunFrames(1);
    }
};

TEST_F(DressUndoKeyTest, CtrlZUndoesWhenAFingerCouldPressUndo) {
    ASSERT_NE(ui->window(), nullptr);
    Open();
    TapItem(100003);
    TapItem(100005);
    const DressDic worn = Outfit();
    Key(SDLK_z, KMOD_NONE);  // Z alone, Ctrl+Shift+Z and Alt+Z are not undo
    Key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
    Key(SDLK_z, KMOD_LALT);
    EXPECT_EQ(Outfit(), worn);
    Key(SDLK_z, KMOD_RCTRL);
    EXPECT_EQ(people->rigData->GetDressItemID(100), 100003);
    // Under the blocker (a zoom), the key presses nothing, as a finger could not.
    Find("mb")->SetActive(true);
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(people->rigData->GetDressItemID(100), 100003);
    Find("mb")->SetActive(false);
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(people->rigData->GetDressItemID(100), 100001);
}

}  // namespace
