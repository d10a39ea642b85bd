/*
 * Checks how rig JSON becomes bones, slots, attachments and animations, and what is left when
 * parts of it are wrong. Good input is compared with known counts, positions and texture
 * coordinates. Bad input is built by Rig() from small pieces with one part broken, and must log an
 * error naming the file and the field while the remaining entries load. What did load is then put
 * through Skeleton and DrawSkeleton, because later stages rely on the loader having dropped
 * references they could not follow.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/rig/RigDraw.h"
#include "engine/rig/RigLoader.h"
#include "engine/rig/Skeleton.h"
#include "tests/engine/rig/TestAssets.h"

namespace {

// Keeps log output off stderr and captures it instead, since the errors provoked here are expected
// and are what the tests read. The destructor turns stderr on again for the tests that follow.
class RigLoaderTest : public ::testing::Test {
  protected:
    RigLoaderTest() { eng::Log::SetStderr(false); }
    ~RigLoaderTest() override { eng::Log::SetStderr(true); }

    test::TestAssets assets;
    eng::LogCapture log;
};

TEST_F(RigLoaderTest, SampleRigLoadsWhole) {
    const auto rig = assets.Rig("sample");
    ASSERT_TRUE(rig);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
    EXPECT_EQ(rig->bones().size(), 12u);
    EXPECT_EQ(rig->slots().size(), 25u);
    EXPECT_EQ(rig->animations().size(), 3u);

    const int hat = rig->FindSlot("hat");
    const int eyes = rig->FindSlot("eyes");
    ASSERT_GE(hat, 0);
    ASSERT_GE(eyes, 0);
    // A slot's stored index must equal its place in the list, because attachments are looked up by
    // that number.
    EXPECT_EQ(rig->slots()[static_cast<std::size_t>(eyes)].index, eyes);
    EXPECT_EQ(rig->slots()[static_cast<std::size_t>(eyes)].attachmentName, "eyes_open");
    EXPECT_EQ(rig->slots()[static_cast<std::size_t>(hat)].attachmentName, "");
    ASSERT_TRUE(rig->FindAttachment(eyes, "eyes_closed"));
    EXPECT_EQ(rig->FindAttachment(eyes, "eyes_closed")->name, "eyes_closed");
    EXPECT_FALSE(rig->FindAttachment(hat, "eyes_closed")) << "attachments belong to one slot";
    // An index beyond the 25 slots gives an empty result.
    EXPECT_FALSE(rig->FindAttachment(99, "eyes_closed"));

    ASSERT_TRUE(rig->FindAnimation("wave"));
    EXPECT_FLOAT_EQ(rig->FindAnimation("wave")->duration, 1.2f);
    EXPECT_FLOAT_EQ(rig->FindAnimation("idle")->duration, 2.0f);
    // Names are matched with their case.
    EXPECT_FALSE(rig->FindAnimation("Wave"));

    // A region is a quad of its size around its offset, scaled into the picture's texture.
    const auto head = rig->FindAttachment(rig->FindSlot("head"), "head");
    ASSERT_TRUE(head && head->sprite);
    // Corners start at the top left. The head is 150 wide and centred on x 0, so its left edge is
    // -75; its top is its vertical offset plus half its height, 164.
    EXPECT_EQ(head->positions.front().x, -75);
    EXPECT_EQ(head->positions.front().y, 78 + 86);
    EXPECT_EQ(head->uvs[2].x, 1);
}

// The sprite covers x 50..150 and y 20..60 of a 200 by 100 texture. Its corners are therefore
// (0.25, 0.2) and (0.75, 0.6), and the mesh's (0.5, 0.5) becomes (100 / 200, 40 / 100) = (0.5,
// 0.4).
TEST_F(RigLoaderTest, PictureCoordinatesMapIntoTheSpritesRect) {
    // The pixels are left blank at four bytes each, because only the sizes matter here.
    auto atlas = std::make_shared<eng::Texture>(200, 100, std::vector<std::uint8_t>(200 * 100 * 4));
    assets.Add("part", std::make_shared<eng::Sprite>(atlas, eng::RectI{50, 20, 100, 40}));
    const auto rig = test::ParseRig(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "r", "bone": "root"}, {"name": "m", "bone": "root"}],
        "skin": {"r": {"r": {"picture": "Assets/Test/Rig/part.png"}},
                 "m": {"m": {"type": "mesh", "picture": "Assets/Test/Rig/part.png",
                             "vertices": [0, 0, 1, 0, 0, 1], "uvs": [0.5, 0.5, 1, 0, 0, 1],
                             "triangles": [0, 1, 2]}}}})",
                                    assets);
    ASSERT_TRUE(rig);
    const auto region = rig->FindAttachment(0, "r");
    // Half of the sprite's 100 by 40, around a zero offset.
    EXPECT_EQ(region->positions[1].x, 50) << "size defaults to the sprite's";
    EXPECT_EQ(region->positions[1].y, 20);
    EXPECT_EQ(region->uvs[0], (eng::Vec2{0.25f, 0.2f}));
    EXPECT_EQ(region->uvs[2], (eng::Vec2{0.75f, 0.6f}));
    const auto mesh = rig->FindAttachment(1, "m");
    EXPECT_EQ(mesh->uvs[0], (eng::Vec2{0.5f, 0.4f}));
}

std::string SampleText() {
    std::ifstream in(std::string(RIG_TEST_DATA) + "/sample.rig.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two bones, two slots; each case breaks one entry of it.
std::string Rig(const std::string& bones, const std::string& slots, const std::string& skin,
                const std::string& animations = "{}") {
    // The root and a comma are written first, so `bones` needs at least one entry or the JSON is
    // malformed. `slots` may be empty, while `skin` and `animations` must each be a whole object.
    return R"({"bones": [{"name": "root"}, )" + bones + R"(], "slots": [)" + slots +
           R"(], "skin": )" + skin + R"(, "animations": )" + animations + "}";
}
// Comes after the root, so messages about it say bones[1].
const std::string kBone = R"({"name": "arm", "parent": "root", "x": 10})";
// Slot a asks for an attachment named a, so a skin without it brings an error of its own; slot b
// starts empty and asks for nothing.
const std::string kSlots = R"({"name": "a", "bone": "arm", "attachment": "a"},
                              {"name": "b", "bone": "root"})";
const std::string kSkin = R"({"a": {"a": {"picture": "Assets/Test/Rig/head.png"}}})";

// An entry that refers to something unknown is dropped, while a bad value costs only that value.
// An arm with parent "body" leaves 1 bone, but an arm whose x is "ten" stays and leaves 2.
TEST_F(RigLoaderTest, BadInputNamesFileAndFieldAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::string json;
        std::string message;  // expected in an error, after "rig bad.rig.json: "
        int bones, slots;     // what still loads; -1: nothing loads
    };
    // The whole sample, cut in half by the first case so that the JSON breaks off in the middle.
    const std::string full = SampleText();
    // Indices in the messages count from 0 in the list as written: triangles[2] is the third
    // index, the 3 that a mesh of three vertices cannot have. A curve of [2, 0, 1, 1] is refused
    // for an x outside 0..1.
    const Case cases[] = {
        {"truncated", full.substr(0, full.size() / 2), "malformed or truncated JSON", -1, -1},
        {"not JSON", "bones: root", "malformed or truncated JSON", -1, -1},
        {"empty", "", "malformed or truncated JSON", -1, -1},
        {"not an object", "[1, 2]", "expected a JSON object", -1, -1},
        {"no bones", R"({"slots": []})", "bones: expected a list", 0, 0},
        {"unknown parent",
         Rig(R"({"name": "arm", "parent": "body"})", R"({"name": "b", "bone": "root"})", "{}"),
         "bones[1].parent: no bone named \"body\" before it", 1, 1},
        {"duplicate bone", Rig(R"({"name": "root"})", "", "{}"),
         "bones[1].name: a second bone named \"root\"", 1, 0},
        {"wrong type", Rig(R"({"name": "arm", "parent": "root", "x": "ten"})", kSlots, kSkin),
         "bones[1].x: expected a number", 2, 2},
        {"unknown slot bone", Rig(kBone, kSlots + R"(, {"name": "c", "bone": "leg"})", kSkin),
         "slots[2].bone: no bone named \"leg\"", 2, 2},
        {"bad colour", Rig(kBone, R"({"name": "a", "bone": "arm", "color": "red"})", "{}"),
         "slots[0].color: expected a colour as rrggbbaa", 2, 1},
        {"unknown skin slot",
         Rig(kBone, kSlots, R"({"a": {"a": {"picture": "Assets/Test/Rig/head.png"}},
                                                    "ghost": {"g": {"picture": "Assets/Test/Rig/head.png"}}})"),
         "skin.ghost: no slot named \"ghost\"", 2, 2},
        {"missing setup attachment", Rig(kBone, kSlots, "{}"),
         "slots[0].attachment: no attachment \"a\" in the skin of slot \"a\"", 2, 2},
        {"missing picture",
         Rig(kBone, kSlots, R"({"a": {"a": {"picture": "Assets/Test/Rig/none.png", "width": 5}}})"),
         "skin.a.a.picture: picture \"Assets/Test/Rig/none.png\" not found", 2, 2},
        {"bad triangle", Rig(kBone, kSlots, R"({"a": {"a": {"picture": "Assets/Test/Rig/head.png"}},
            "b": {"m": {"type": "mesh", "picture": "Assets/Test/Rig/head.png",
                        "vertices": [0, 0, 1, 0, 0, 1], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 3]}}})"),
         "skin.b.m.triangles[2]: expected a vertex index below 3", 2, 2},
        {"odd mesh", Rig(kBone, kSlots, R"({"a": {"a": {"picture": "Assets/Test/Rig/head.png",
                                                        "type": "mesh", "vertices": [0, 0, 1], "uvs": [0, 0, 1],
                                                        "triangles": []}}})"),
         "skin.a.a.vertices: expected x, y pairs", 2, 2},
        {"unknown animated bone",
         Rig(kBone, kSlots, kSkin, R"({"idle": {"bones": {"leg": {"rotate": []}}}})"),
         "animations.idle.bones.leg: no bone named \"leg\"", 2, 2},
        {"unknown animated slot",
         Rig(kBone, kSlots, kSkin, R"({"idle": {"slots": {"c": {"color": []}}}})"),
         "animations.idle.slots.c: no slot named \"c\"", 2, 2},
        {"unknown key attachment",
         Rig(kBone, kSlots, kSkin,
             R"({"idle": {"slots": {"a": {"attachment": [{"time": 0, "name": "z"}]}}}})"),
         "animations.idle.slots.a.attachment[0].name: no attachment \"z\" in the skin of slot "
         "\"a\"",
         2, 2},
        {"bad curve",
         Rig(kBone, kSlots, kSkin,
             R"({"idle": {"bones": {"arm": {"rotate": [{"time": 0, "curve": [2, 0, 1, 1]}, {"time": 1}]}}}})"),
         "animations.idle.bones.arm.rotate[0].curve", 2, 2},
        {"negative time",
         Rig(kBone, kSlots, kSkin,
             R"({"idle": {"bones": {"arm": {"translate": [{"time": -1}]}}}})"),
         "animations.idle.bones.arm.translate[0].time: must not be negative", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an error from an earlier case could pass for this one.
        log.Clear();
        const auto rig = test::ParseRig(c.json, assets, "bad.rig.json");
        EXPECT_TRUE(log.Contains("rig bad.rig.json: " + c.message, eng::LogLevel::Error))
            << (log.Entries().empty() ? "(nothing logged)" : log.Entries().front().text);
        // Text that is not a JSON object yields no rig at all. An object without bones still
        // yields one, with 0 bones and 0 slots.
        if (c.bones < 0) {
            EXPECT_FALSE(rig);
            continue;
        }
        ASSERT_TRUE(rig);
        EXPECT_EQ(rig->bones().size(), static_cast<std::size_t>(c.bones));
        EXPECT_EQ(rig->slots().size(), static_cast<std::size_t>(c.slots));
        // Whatever loaded can be posed, animated and drawn.
        eng::Skeleton skeleton(rig);
        skeleton.UpdateWorldTransform();
        eng::DrawList list;
        std::vector<eng::Vertex> scratch;
        // Nothing is expected of the list; getting through the drawing is the check, for instance
        // that the bad triangle index does not reach it.
        eng::DrawSkeleton(list, skeleton, {}, eng::Color::White(), scratch);
    }
}

// Both faults are reported and the rig goes on working. The keys given at 1 and then 0 come back
// with 0 first, and the latest one sets the duration to 1.
TEST_F(RigLoaderTest, MissingPictureDrawsNothingAndKeysOutOfOrderAreSorted) {
    const auto rig = test::ParseRig(
        Rig(kBone, kSlots, R"({"a": {"a": {"picture": "Assets/Test/Rig/none.png", "width": 5}}})",
            R"({"idle": {"bones": {"arm": {"rotate": [{"time": 1, "value": 10}, {"time": 0}]}}}})"),
        assets);
    ASSERT_TRUE(rig);
    EXPECT_TRUE(log.Contains("rotate: keys are not in time order", eng::LogLevel::Error));
    // Only the arm is animated, so the first rotate track is its own.
    const auto& keys = rig->FindAnimation("idle")->rotate.front().keys;
    EXPECT_EQ(keys.front().time, 0);
    EXPECT_EQ(rig->FindAnimation("idle")->duration, 1) << "duration defaults to the last key";

    eng::Skeleton skeleton(rig);
    ASSERT_TRUE(skeleton.FindSlot("a")->attachment()) << "the piece stays, without its picture";
    eng::DrawList list;
    std::vector<eng::Vertex> scratch;
    eng::DrawSkeleton(list, skeleton, {}, eng::Color::White(), scratch);
    // An attachment without a sprite is passed over, so not even an empty command is added.
    EXPECT_TRUE(list.commands().empty());
}

}  // namespace
