#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameMain.h"
#include "game/dress/DressItem.h"
#include "game/dress/DressLinks.h"
#include "game/dress/DressPanel.h"
#include "game/foundation/Tools.h"
#include "game/store/AdsController.h"
#include "game/store/panels/UiShop.h"
#include "game/ui/ClickPar.h"
#include "game/ui/EffectLinks.h"
#include "tests/game/dress/DressFixture.h"

namespace test {

// The dress-up panel driven as a player does: taps on child paths through the real UI runtime,
// over the player's character (the main menu's streamer) on a "peopleroot".
class DressPanelTest : public DressTest {
  protected:
    void SetUp() override {
        DressTest::SetUp();
        // Half the reference size: the same layout, a quarter of the pixels to draw per frame.
        std::string error;
        eng::UiSystemConfig config;
        config.width = 540;
        config.height = 960;
        if (Windowed()) {
            // A real window on SDL's offscreen driver, drawn by the software renderer: keys and
            // the pointer come through SDL's event queue as a player's do.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            config.headless = false;
        }
        ui = eng::UiSystem::Create(world(), config, error);
        ASSERT_TRUE(ui) << error;
        DressData::Instance().Init();
        SetMovie(true);
        AdsController::Init();
        // The cloud transition as the first scene links it.
        EffectLinks& links = EffectLinks::Get();
        links.loadUpUi = [this](const std::string& url) { return manager->LoadUi(url); };
        links.loadItem = [this](const std::string& url) { return manager->LoadItem(url); };
        world().CreateNode("ClickPar").AddComponent<ClickPar>();
        // The grey of disabled buttons, from the packaged material.
        QX::Tools::SetInstance(nullptr);
        QX::Tools::LoadMaterialHook = [this](const std::string& url) {
            return manager->assets->Get<eng::Material>(url, eng::AssetKind::Material);
        };
    }
    void TearDown() override {
        DressLinks::Get() = {};
        EffectLinks::Get() = {};
        PlayerData::InitDressDataHook = nullptr;
        QX::Tools::LoadMaterialHook = nullptr;
        QX::Tools::SetInstance(nullptr);
        ui.reset();
        DressTest::TearDown();
    }

    // A window instead of the headless surface (its program runs without leak checks: the
    // video driver's system libraries free their globals only when unloaded).
    virtual bool Windowed() const { return false; }

    // The start-up object's ad setting (video-locked items show their marker).
    void SetMovie(bool on) {
        if (!GameMain::_instance) {
            eng::Node& host = world().CreateNode("GameMain");
            host.SetActive(false);
            GameMain::_instance = &host.AddComponent<GameMain>();
        }
        GameMain::_instance->_isLoadMovie = on;
    }

    // The player's saved outfit on the menu's character, and the panel opened as the menu does.
    DressPanel& Open(bool withCharacter = true) {
        if (withCharacter && !people) {
            people = &MakePeople();
            people->rigData->InitBodyData(DressData::Instance().MainBodyDataDic);
            people->DressBody();
        }
        DressPanel* panel = DressPanel::Ins();
        EXPECT_NE(panel, nullptr);
        panel->PanelType = DressPanelType::Normal;
        panel->Show();
        WaitReady();
        return *panel;
    }

    eng::Node* Find(const std::string& path) const {
        return manager->node().Find("DressPanel/" + path);
    }
    bool Blocked() const {
        const eng::Node* mb = Find("mb");
        return mb && mb->activeSelf();
    }
    // Frames until the blocker is down (at most 3 s).
    void WaitReady() {
        for (int i = 0; i < 180 && Blocked(); ++i) RunFrames(1);
    }

    void TapNode(const eng::Node& node) {
        const eng::Vec3 at = eng::GetWorldPosition(node);
        const eng::Vec2 screen = eng::WorldToScreen({at.x, at.y});
        ui->input().PushPointer(eng::PointerAction::Down, screen);
        RunFrames(1);
        ui->input().PushPointer(eng::PointerAction::Up, screen);
        RunFrames(1);
    }
    void Tap(const std::string& path) {
        const eng::Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        TapNode(*node);
    }

    // Scrolls `scroll` so that its child `name` is in view, then taps it.
    void TapInScroll(const std::string& scroll, const std::string& name) {
        eng::Node* list = Find(scroll);
        ASSERT_NE(list, nullptr) << scroll;
        auto* rect = list->GetComponent<eng::ScrollRect>();
        eng::Node* item = Find(scroll + "/Viewport/Content/" + name);
        ASSERT_NE(item, nullptr) << scroll << " has no " << name;
        const float fromTop = -item->rect().anchoredPosition.y;
        const float view = eng::GetLocalRect(*rect->viewport).h;
        rect->StopMovement();
        rect->SetContentPosition({0, std::max(0.0f, fromTop - view / 2)});
        RunFrames(1);
        TapNode(*item);
        WaitReady();
    }
    // Taps the tab, then lets the grid settle back to its top (0.1 s).
    void OpenTab(int slot) {
        TapInScroll("panel/DressType", std::to_string(slot));
        RunFor(0.15f);
    }
    // Opens the item's tab when it is not open, and taps its cell.
    void TapItem(int id) {
        const int slot = GlobalExcelData::dressUpExcelData.GetSlotID(id);
        if (SlotOf(DressData::Instance().currentOpenGroup) != slot) OpenTab(slot);
        TapInScroll("panel/ItemScroll", std::to_string(id));
    }

    DressItem* Cell(int id) const {
        const eng::Node* n = Find("panel/ItemScroll/Viewport/Content/" + std::to_string(id));
        return n ? n->GetComponent<DressItem>() : nullptr;
    }
    static float Alpha(const eng::Handle<eng::CanvasGroup>& mark) {
        return mark ? mark->alpha : -1;
    }

    std::unique_ptr<eng::UiSystem> ui;
    RigPeopleItem* people = nullptr;
};

}  // namespace test
