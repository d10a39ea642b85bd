#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/rig/RigRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRegistration.h"
#include "game/config/DataFolder.h"
#include "game/config/GlobalExcelData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressPanel.h"
#include "game/dress/RigPeopleItem.h"
#include "game/ui/PanelRegistration.h"
#include "game/ui/UiManager.h"

namespace {

// The packaged loose assets, each decoded once and kept, as the resource manager keeps what was
// loaded until the next unload: the warm cache the panel opens on.
class WarmAssets final : public eng::AssetLookup {
  public:
    std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind kind) const override {
        auto it = cache_.find(std::string(url));
        if (it == cache_.end()) it = cache_.emplace(std::string(url), files_.Load(url, kind)).first;
        return it->second;
    }

  private:
    eng::LooseFileSource files_{DataFolder() / "Loose"};
    mutable std::map<std::string, std::shared_ptr<eng::Object>, std::less<>> cache_;
};

// The shipped tables and the packaged assets behind a main canvas and its UiManager.
struct Wardrobe {
    eng::World world{eng::WorldConfig{1.0f / 60}};
    UiManager* manager = nullptr;
    RigPeopleItem* people = nullptr;

    explicit Wardrobe(benchmark::State& state) {
        eng::Log::SetStderr(false);
        eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
        RegisterPanelComponents(eng::ComponentRegistry::Instance());
        eng::RegisterRigAssets(eng::AssetFactory::Instance());
        eng::Screen::SetSize(1080, 1920);
        if (!GlobalExcelData::LoadConfigDataTable()) {
            state.SkipWithError("the shipped tables did not load");
            return;
        }
        eng::Node& canvas = eng::CreateCanvas(world, "Canvas", 0, 0);
        canvas.SetActive(false);
        manager = &canvas.AddComponent<UiManager>();
        manager->assets = std::make_shared<WarmAssets>();
        canvas.SetActive(true);
        eng::Node& root = canvas.AddChild("peopleroot");
        people = &RigPeopleItem::Create(root);
        people->InitData(10000, -1);
        DressData::Instance().Init();
        DressData::Instance().SetMainRig(people);
        world.Step();
    }
};

// Every one of the sixteen slots filled (the rules are not applied by a redraw, so a dress and
// trousers may be worn together here).
const DressDic kFullOutfit = {{99, 99002},   {100, 100006}, {101, 101003}, {102, 102004},
                              {103, 103002}, {104, 104001}, {105, 105001}, {106, 106002},
                              {107, 107001}, {108, 108004}, {109, 109002}, {110, 110001},
                              {111, 111001}, {112, 112001}, {113, 113001}, {114, 114001}};

// Dressing a character with a full outfit from a map just loaded (rigs already cached, as they
// are after the first dressing of a run).
void BM_DressBody(benchmark::State& state) {
    Wardrobe wardrobe(state);
    if (!wardrobe.people) return;
    RigPeopleItem& people = *wardrobe.people;
    people.rigData->InitBodyData(kFullOutfit);
    people.DressBody();
    for (auto _ : state) {
        people.rigData->InitBodyData(kFullOutfit);
        people.DressBody();
        benchmark::DoNotOptimize(people.GetSlot("hat"));
    }
}
BENCHMARK(BM_DressBody)->Unit(benchmark::kMicrosecond);

// Opening the dress-up panel on a warm cache: the panel built from its template, shown, and the
// largest slot's grid (the dresses) filled. Closing it is not measured.
void BM_DressPanelOpen(benchmark::State& state) {
    Wardrobe wardrobe(state);
    if (!wardrobe.manager) return;
    const auto open = [] {
        DressPanel* panel = DressPanel::Ins();
        panel->Show();
        panel->UpdateDressGroup(BigEquipType::Dress);
        return panel;
    };
    open()->Hide();
    wardrobe.world.Step();
    for (auto _ : state) {
        DressPanel* panel = open();
        state.PauseTiming();
        state.counters["cells"] = static_cast<double>(DressData::Instance().TargetDressList.size());
        state.counters["tabs"] = static_cast<double>(DressData::Instance().TypeList.size());
        panel->Hide();
        wardrobe.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressPanelOpen)->Unit(benchmark::kMillisecond);

// The panel open on the dresses with `range(0)` saved looks, each slot showing its portrait (a
// small live character): opening it, then one frame of it (update and the draw list of every
// canvas), with the triangles drawn per frame.
void SaveLooks(int n) {
    for (int i = 0; i < n; ++i) DressData::Instance().Looks.Save(i, kFullOutfit);
}

void BM_DressPanelOpenWithLooks(benchmark::State& state) {
    Wardrobe wardrobe(state);
    if (!wardrobe.manager) return;
    SaveLooks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DressPanel* panel = DressPanel::Ins();
        panel->Show();
        panel->UpdateDressGroup(BigEquipType::Dress);
        state.PauseTiming();
        panel->Hide();
        wardrobe.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressPanelOpenWithLooks)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_DressPanelFrameWithLooks(benchmark::State& state) {
    Wardrobe wardrobe(state);
    if (!wardrobe.manager) return;
    SaveLooks(static_cast<int>(state.range(0)));
    DressPanel* panel = DressPanel::Ins();
    panel->Show();
    panel->UpdateDressGroup(BigEquipType::Dress);
    for (int i = 0; i < 60; ++i) wardrobe.world.Step();  // slid in, zoomed, covers done
    eng::DrawList list;
    for (auto _ : state) {
        wardrobe.world.Step();
        list.Clear();
        eng::DrawCanvases(wardrobe.world, list);
        benchmark::DoNotOptimize(list.indices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
}
BENCHMARK(BM_DressPanelFrameWithLooks)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
