/*
 * Exercises the component that shows a rig in the UI, from building it to the draw commands it
 * emits. Most tests create a graphic under a shared parent node, change its skeleton, colour,
 * material or time, and then inspect the DrawList filled by Populate. Pieces are told apart by
 * their texture, which works because each shown slot of the sample has its own picture. Frames run
 * through the world fixture, which is what advances and poses the graphic; Draw alone moves no
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/rig/RigGraphic.h"
#include "engine/rig/RigRegistration.h"
#include "tests/engine/rig/TestAssets.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::DrawList;
using eng::RigGraphic;

class RigGraphicTest : public test::WorldTest {
  protected:
    // Draws `graphic` with its rig origin at screen (500, 1000), y down on screen.
    DrawList Draw(RigGraphic& graphic, float groupAlpha = 1) {
        DrawList list;
        eng::UiDrawContext context;
        // Maps rig (x, y) to screen (500 + x, 1000 - y), so a point at height 690 lands at y 310.
        context.toScreen = {1, 0, 0, -1, 500, 1000};
        context.groupAlpha = groupAlpha;
        graphic.Populate(list, context);
        return list;
    }

    // Indices drawn with `texture`.
    static std::size_t Drawn(const DrawList& list, const eng::Texture* texture) {
        std::size_t n = 0;
        for (const auto& c : list.commands()) {
            // Three indices make a triangle, so a quad counts as 6 and a four-triangle mesh as 12.
            if (c.texture == texture) n += c.indexCount;
        }
        return n;
    }

    // Bounds on screen of the triangles drawn with `texture`.
    static eng::RectF Bounds(const DrawList& list, const eng::Texture* texture) {
        // Starts inside out so that the first vertex sets all four sides. With nothing drawn the
        // size comes out negative, so callers check first that the texture was drawn.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& c : list.commands()) {
            if (c.texture != texture) continue;
            for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                // Goes through the index list, so only vertices that a triangle really uses widen
                // the bounds.
                const eng::Vec2 p = list.vertices()[list.indices()[i]].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    test::TestAssets assets;
    eng::Node* parent = &world().CreateNode("people");
};

// Dresses a character from a second rig by matching slot names, then lets go of that rig. What is
// drawn afterwards shows that an attachment held by a slot keeps what it needs, and that it
// follows the bones of the character wearing it.
TEST_F(RigGraphicTest, AttachmentOfAnotherRigDrawsOnTheSlotOfTheSameName) {
    RigGraphic& person = RigGraphic::Create(*parent, assets.Rig("sample"));
    const eng::Texture* hatTexture = assets.TextureOf("hat");
    const eng::Texture* glassesTexture = assets.TextureOf("glasses");
    EXPECT_EQ(Drawn(Draw(person), hatTexture), 0u) << "the hat slot starts empty";

    {
        const auto item = assets.Rig("hat");
        ASSERT_TRUE(item);
        for (const eng::SlotData& def : item->slots()) {
            if (def.attachmentName.empty()) continue;
            eng::Slot* slot = person.skeleton().FindSlot(def.name);
            ASSERT_TRUE(slot) << def.name;
            // The attachment is looked up by the item's own slot index but set on the person's
            // slot, since the two rigs number their slots separately.
            slot->SetAttachment(item->FindAttachment(def.index, def.attachmentName));
        }
    }  // the item rig is kept alive by the slots alone from here on

    DrawList list = Draw(person);
    EXPECT_EQ(Drawn(list, hatTexture), 12u) << "the hat mesh's four triangles";
    EXPECT_EQ(Drawn(list, glassesTexture), 6u);
    // The item's pieces follow the character's head bone (rig y 690): the hat sits above it.
    const eng::RectF hat = Bounds(list, hatTexture);
    // The hat reaches 90 to the left of the origin, giving x 410. Its top is 262 above the head
    // bone, at rig y 952 and so screen y 48; its lower edge is 178 above the bone, which leaves a
    // height of 84.
    EXPECT_NEAR(hat.x, 500 - 90, 1e-3);
    EXPECT_NEAR(hat.y, 1000 - (690 + 262), 1e-3);
    EXPECT_NEAR(hat.h, 262 - 178, 1e-3);

    person.skeleton().FindSlot("hat")->SetAttachment(nullptr);
    list = Draw(person);
    EXPECT_EQ(Drawn(list, hatTexture), 0u);
    EXPECT_EQ(Drawn(list, glassesTexture), 6u);
}

// The graphic's alpha 0.8 and the group's 0.5 give 0.4 on a plain slot. The cheeks have a slot
// alpha of 0x60, or 96 / 255, which brings them to about 0.15.
TEST_F(RigGraphicTest, ColourAndGroupAlphaMultiplyEverySlot) {
    RigGraphic& person = RigGraphic::Create(*parent, assets.Rig("sample"));
    person.color = {0.5f, 1, 1, 0.8f};
    const DrawList list = Draw(person, 0.5f);
    ASSERT_FALSE(list.vertices().empty());
    const eng::Texture* cheeks = assets.TextureOf("cheeks");
    for (const auto& c : list.commands()) {
        // One vertex stands for its command, because here a command covers a single slot and so a
        // single colour.
        const eng::Vertex& v = list.vertices()[list.indices()[c.firstIndex]];
        const float slotAlpha = c.texture == cheeks ? 0x60 / 255.0f : 1;
        EXPECT_FLOAT_EQ(v.color.r, 0.5f);
        EXPECT_FLOAT_EQ(v.color.a, 0.8f * 0.5f * slotAlpha);
    }
    EXPECT_TRUE(Draw(person, 0).commands().empty()) << "an invisible group draws nothing";

    person.SetMaterial(std::make_shared<eng::Material>("grey", eng::ShaderKind::Grey));
    const DrawList grey = Draw(person);
    ASSERT_EQ(grey.commands().size(), list.commands().size());
    // Grey is drawn with another texture, while the number of commands stays the same.
    EXPECT_NE(grey.commands().front().texture, list.commands().front().texture);
    const eng::Color c = grey.vertices().front().color;
    // The tint has red at 0.5 and the others at 1, so equal channels mean that the tint was turned
    // grey as well.
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << "grey vertex colours";
}

TEST_F(RigGraphicTest, SplitsIntoOneCommandPerRunOfOnePicture) {
    RigGraphic& person = RigGraphic::Create(*parent, assets.Rig("sample"));
    const DrawList list = Draw(person);
    std::size_t shown = 0;
    for (const eng::Slot& s : person.skeleton().slots()) shown += s.attachment() ? 1 : 0;
    EXPECT_EQ(shown, 19u);
    EXPECT_EQ(list.commands().size(), shown) << "every slot of the sample has its own picture";

    // Two neighbouring slots showing the same picture share one command.
    auto& skeleton = person.skeleton();
    // legR and legL are neighbours in draw order, so sharing a picture joins them. As many slots
    // show something as before, but 19 commands become 18.
    skeleton.FindSlot("legR")->SetAttachment(skeleton.FindSlot("legL")->attachmentRef());
    EXPECT_EQ(Draw(person).commands().size(), shown - 1);
}

// Both time scales multiply: 0.4 s at 0.5 gives 0.2 on the track, and a further 0.2 s at 0.5 * 2
// adds 0.2, reaching the peak of the jump at 0.4.
TEST_F(RigGraphicTest, AnimatesWithScaledTimeAndItsOwnTimeScale) {
    RigGraphic& person = RigGraphic::Create(*parent, assets.Rig("sample"));
    EXPECT_EQ(person.node().parent(), parent);
    EXPECT_EQ(person.node().name(), "Rig");
    EXPECT_FALSE(person.raycastTarget);
    auto entry = person.SetAnimation("jump", false);
    ASSERT_TRUE(entry);

    eng::Time::SetTimeScale(0.5f);
    RunFor(0.4f);
    EXPECT_NEAR(entry->trackTime(), 0.2f, 1e-4);
    person.state().SetTimeScale(2);
    RunFor(0.2f);
    EXPECT_NEAR(entry->trackTime(), 0.4f, 1e-4);
    // Posed in Update: the jump's peak lifts the whole character 140 (screen y up).
    EXPECT_NEAR(person.skeleton().FindBone("root")->WorldPosition().y, 140, 1e-3);

    person.SetEnabled(false);
    RunFor(0.2f);
    EXPECT_NEAR(entry->trackTime(), 0.4f, 1e-4) << "a disabled graphic does not advance";
}

// A graphic without data still answers its calls: the skeleton finds no slot and SetAnimation
// returns an empty entry.
TEST_F(RigGraphicTest, NoDataOrKilledDataDrawsNothing) {
    RigGraphic& empty = RigGraphic::Create(*parent, nullptr);
    RunFrames(2);
    EXPECT_TRUE(Draw(empty).commands().empty());
    EXPECT_FALSE(empty.skeleton().FindSlot("hat"));
    EXPECT_FALSE(empty.SetAnimation("idle", true));

    // The assets hand out const data and Kill changes it, hence the cast. The local pointer keeps
    // the object in memory, so what is tested is data marked dead, not data already freed.
    auto rig = std::const_pointer_cast<eng::RigData>(assets.Rig("sample"));
    RigGraphic& person = RigGraphic::Create(*parent, rig);
    EXPECT_FALSE(Draw(person).commands().empty());
    rig->Kill();  // its bundle was unloaded with its objects
    RunFrames(1);
    EXPECT_TRUE(Draw(person).commands().empty());
}

TEST_F(RigGraphicTest, BuiltFromTemplateProperties) {
    // A registry of its own holds just the rig's components, and the test assets stand in as the
    // source of files.
    eng::ComponentRegistry registry;
    eng::RegisterRigComponents(registry);
    const eng::ComponentFactory* build = registry.Find("RigGraphic");
    ASSERT_TRUE(build);
    eng::Node& a = parent->AddChild("a");
    (*build)(a, {{"rig", "Assets/Test/Rig/sample.rig.json"}, {"animation", "wave"}}, assets);
    auto* graphic = a.GetComponent<RigGraphic>();
    ASSERT_TRUE(graphic);
    ASSERT_TRUE(graphic->state().current());
    EXPECT_EQ(graphic->state().current()->animationName(), "wave");
    EXPECT_TRUE(graphic->state().current()->loop()) << "loops unless told otherwise";
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);

    struct Case {
        nlohmann::json props;
        const char* error;
    };
    // Each entry spoils one property, and `error` is the part of the message that must appear. The
    // first also checks that the component and its node are named.
    const Case cases[] = {
        {{{"animation", "wave"}}, "RigGraphic on 'b': rig: missing"},
        {{{"rig", "Assets/Test/Rig/gone.rig.json"}},
         "rig: \"Assets/Test/Rig/gone.rig.json\" could not"},
        {{{"rig", "Assets/Test/Rig/sample.rig.json"}, {"loop", "yes"}},
         "loop: expected true or false"},
        {{{"rig", 5}}, "rig: expected a string"},
        {{{"rig", "Assets/Test/Rig/sample.rig.json"}, {"material", "m.json"}},
         "material: \"m.json\" could not be loaded"},
        {{{"rig", "Assets/Test/Rig/sample.rig.json"}, {"animation", "fly"}}, "no animation named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props.dump());
        // Cleared for each case, so that a message from an earlier one cannot satisfy this check.
        log().Clear();
        eng::Node& b = parent->AddChild("b");
        (*build)(b, c.props, assets);
        EXPECT_TRUE(b.GetComponent<RigGraphic>()) << "the graphic is added anyway";
        EXPECT_TRUE(Logged(c.error, eng::LogLevel::Error));
    }
}

}  // namespace
