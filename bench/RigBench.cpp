#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/QuietLog.h"
#include "engine/assets/AssetFactory.h"
#include "engine/core/World.h"
#include "engine/rig/RigGraphic.h"
#include "engine/rig/RigLoader.h"

namespace {

// Four pictures shared by every attachment, so slots alternate textures as dressed rigs do.
class Pictures : public eng::AssetLookup {
  public:
    Pictures() {
        for (int i = 0; i < 4; ++i) {
            auto texture =
                std::make_shared<eng::Texture>(32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255));
            sprites_.push_back(eng::Sprite::FromTexture(texture));
        }
    }
    std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind) const override {
        return sprites_[static_cast<std::size_t>(url.back() - '0') % sprites_.size()];
    }

  private:
    std::vector<std::shared_ptr<eng::Sprite>> sprites_;
};

// A character-sized rig: `bones` bones in five chains from the root, `slots` slots (one in six a
// mesh of eight triangles, the rest regions), one 2 s looping animation rotating every bone on a
// bezier, moving and scaling a few, and fading a few slots.
std::string MakeRig(int bones, int slots) {
    using nlohmann::json;
    json rig;
    rig["bones"].push_back({{"name", "b0"}});
    json& timelines = rig["animations"]["move"]["bones"];
    for (int i = 1; i < bones; ++i) {
        const int parent = i <= 5 ? 0 : i - 5;
        rig["bones"].push_back({{"name", "b" + std::to_string(i)},
                                {"parent", "b" + std::to_string(parent)},
                                {"x", 10 * (i % 3)},
                                {"y", 40},
                                {"rotation", i % 7}});
        const json curve = {0.42, 0, 0.58, 1};
        json& line = timelines["b" + std::to_string(i)];
        line["rotate"] = {{{"time", 0}, {"value", -5}, {"curve", curve}},
                          {{"time", 1}, {"value", 5}, {"curve", curve}},
                          {{"time", 2}, {"value", -5}}};
        if (i % 10 == 0) {
            line["translate"] = {{{"time", 0}, {"x", 0}, {"y", 0}},
                                 {{"time", 2}, {"x", 5}, {"y", 8}}};
            line["scale"] = {{{"time", 0}, {"x", 1}, {"y", 1}},
                             {{"time", 1}, {"x", 1.1}, {"y", 0.9}}};
        }
    }
    for (int i = 0; i < slots; ++i) {
        const std::string name = "s" + std::to_string(i);
        rig["slots"].push_back(
            {{"name", name}, {"bone", "b" + std::to_string(i % bones)}, {"attachment", name}});
        const std::string picture = "pic" + std::to_string(i % 4);
        if (i % 6 == 0) {
            rig["skin"][name][name] = {
                {"type", "mesh"},
                {"picture", picture},
                {"vertices", {0, 0, 20, 0, 40, 0, 0, 20, 20, 20, 40, 20, 0, 40, 20, 40, 40, 40}},
                {"uvs", {0, 0, 0.5, 0, 1, 0, 0, 0.5, 0.5, 0.5, 1, 0.5, 0, 1, 0.5, 1, 1, 1}},
                {"triangles",
                 {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 3, 4, 7, 3, 7, 6, 4, 5, 8, 4, 8, 7}}};
        } else {
            rig["skin"][name][name] = {
                {"picture", picture}, {"width", 30}, {"height", 50}, {"y", 20}};
        }
        if (i % 15 == 0) {
            rig["animations"]["move"]["slots"][name]["color"] = {
                {{"time", 0}, {"color", "ffffffff"}}, {{"time", 1}, {"color", "ffffff80"}}};
        }
    }
    rig["animations"]["move"]["duration"] = 2;
    return rig.dump();
}

// One frame of state.range(0) rigs of 50 bones and 60 slots: each graphic advances its
// animation, poses and transforms its skeleton (World::Step runs their Update), then emits its
// triangles into the frame's draw list.
void BM_RigUpdate(benchmark::State& state) {
    const bench::QuietLog quiet;
    const Pictures pictures;
    const std::string text = MakeRig(50, 60);
    const auto rig = eng::LoadRigData(
        "bench.rig.json", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
        pictures);
    eng::World world(eng::WorldConfig{1.0f / 60.0f});
    eng::Node& stage = world.CreateNode("stage");
    std::vector<eng::RigGraphic*> graphics;
    for (int i = 0; i < state.range(0); ++i) {
        auto& g = eng::RigGraphic::Create(stage, rig);
        g.SetAnimation("move", true);
        g.state().SetTimeScale(0.5f + 0.01f * static_cast<float>(i));
        graphics.push_back(&g);
    }
    eng::UiDrawContext context;
    context.toScreen = {0.5f, 0, 0, -0.5f, 540, 1500};
    eng::DrawList list;
    world.Step();
    for (auto _ : state) {
        world.Step();
        list.Clear();
        for (auto* g : graphics) g->Populate(list, context);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_RigUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
