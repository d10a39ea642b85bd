/*
 * Covers asset bundles from writing to unloading, along with the CRC-32 that guards them. The
 * fixture writes one bundle with six assets, and the tests open it from the file or from bytes,
 * load assets directly or through requests that complete as frames are stepped, and compare them
 * with what went in. Loaded objects are shared: a bundle keeps a record of each, hands out the
 * same object while it lives, and can destroy it on unload even if someone still holds the
 * pointer. Other tests damage the bytes and expect null plus an error naming the source.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/UnloadUnused.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "tests/engine/assets/PngMaker.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::AssetKind;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPicture = "Assets/UI/head1.png";
constexpr const char* kButton = "Assets/UI/button.png";
constexpr const char* kPanel = "Assets/Templates/Panel.json";
constexpr const char* kTable = "Assets/Temp/Resource.bytes";
constexpr const char* kEmpty = "Assets/Temp/Empty.bytes";
constexpr const char* kGrey = "Assets/Shader/UIGray.mat";

// GoogleTest constructs the fixture anew for each test, so each one gets its own bundle file and
// may close or damage what it likes.
class BundleTest : public test::WorldTest {
  protected:
    BundleTest() {
        // Kept as a member so that tests can compare decoded pixels with the originals. The button
        // below uses another pattern number, which gives it a picture of its own.
        picturePixels = test::PatternPixels(24, 16, 3);
        eng::BundleWriter writer;
        writer.Add(kPicture, AssetKind::Texture, test::EncodePng(24, 16, picturePixels));
        eng::SpriteMeta meta;
        // Lies inside the 24x16 picture, ending at x 22 and y 13, and differs from the full
        // picture so a dropped rect would show.
        meta.rect = eng::RectI{2, 3, 20, 10};
        meta.pivot = {0.25f, 0.75f};
        meta.border = {4, 2, 4, 2};
        writer.Add(
            kButton, AssetKind::Sprite,
            eng::EncodeSpriteAsset(test::EncodePng(24, 16, test::PatternPixels(24, 16, 9)), meta));
        writer.Add(kPanel, AssetKind::Template,
                   std::string_view(R"({"name": "Panel", "children": [{"name": "Title"}]})"));
        writer.Add(kTable, AssetKind::TextAsset, tableBytes);
        // An asset of zero bytes is legal and must come back as an object with empty contents, not
        // as null.
        writer.Add(kEmpty, AssetKind::TextAsset, Bytes{});
        writer.Add(kGrey, AssetKind::Material,
                   std::string_view(R"({"name": "UIGray", "shader": "Grey", "params": {"k": 2}})"));
        // The in-memory copy is what the damage test alters; most other tests open the file.
        bytes = writer.ToBytes();
        path = dataDir().path() / "ui.ab";
        writer.WriteFile(path);
    }

    // Steps frames (giving the background thread time) until `done` or a generous limit.
    template <class Request>
    int FramesUntilDone(const Request& request) {
        // Returns how many frames it took: 0 if the request was done on entry, -1 if it was not
        // seen done within 2000 frames. Expecting at least 1 therefore rules out both a request
        // that finished too early and one that hangs. The sleep is needed because frames here can
        // step faster than the background thread works.
        for (int frames = 0; frames < 2000; ++frames) {
            if (request.isDone()) return frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrames(1);
        }
        return -1;
    }

    // Holds zero bytes, a line break and values above 0x7F, so treating the contents as text or as
    // a C string would be noticed.
    Bytes tableBytes{0, 1, 2, 0xFF, 0, 'a', '\n', 0x80};
    Bytes picturePixels;
    Bytes bytes;
    std::filesystem::path path;
};

TEST(Crc32, MatchesTheStandardCheckValueInOneOrManyParts) {
    const std::string_view check = "123456789";
    const auto* p = reinterpret_cast<const std::uint8_t*>(check.data());
    EXPECT_EQ(eng::Crc32({p, check.size()}), 0xCBF43926u);
    // The second argument is the CRC of everything before this part, which lets data be summed in
    // pieces: "1234" first, then "56789".
    EXPECT_EQ(eng::Crc32({p + 4, 5}, eng::Crc32({p, 4})), 0xCBF43926u);
    EXPECT_EQ(eng::Crc32({}), 0u);

    // Against a bit-at-a-time reference over lengths that exercise every tail size.
    Bytes data(1037);
    // The factor 131 is odd, so the low byte runs through all 256 values before repeating: 7, 138,
    // 13 and so on.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 131 + 7);
    // 64 bytes and more go through the folding loops (where the CPU has them), the rest bytewise.
    for (std::size_t n : {1u, 7u, 8u, 9u, 15u, 16u, 63u, 64u, 65u, 127u, 128u, 200u, 1037u}) {
        // The reference starts with all bits set, shifts each byte out lowest bit first through
        // the reflected polynomial, and is inverted at the end, hence ~c in the checks.
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= data[i];
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        EXPECT_EQ(eng::Crc32({data.data(), n}), ~c) << n << " bytes";
        // Splits at a third, so 200 bytes become 66 and 134 and the second part often starts at an
        // odd address. For one byte the first part is empty; its CRC of 0 must then act as a
        // neutral start.
        EXPECT_EQ(eng::Crc32({data.data() + n / 3, n - n / 3}, eng::Crc32({data.data(), n / 3})),
                  ~c)
            << n << " bytes in two parts";
    }
}

TEST_F(BundleTest, WrittenAssetsReadBackIdentical) {
    // Without an offset, Open expects 8 leading bytes before the bundle data, the same 8 that is
    // passed to FromBytes elsewhere.
    auto bundle = eng::Bundle::Open(path);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->source(), path.string());
    EXPECT_FALSE(bundle->isSceneBundle());
    // Names are listed in the order they were added, and LoadAll below relies on the same order.
    EXPECT_EQ(bundle->AssetNames(),
              (std::vector<std::string>{kPicture, kButton, kPanel, kTable, kEmpty, kGrey}));
    EXPECT_EQ(bundle->KindOf(kButton), AssetKind::Sprite);
    EXPECT_EQ(bundle->KindOf("Assets/none.png"), std::nullopt);

    auto texture = std::dynamic_pointer_cast<eng::Texture>(bundle->LoadAsset(kPicture));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 24);
    EXPECT_EQ(texture->height(), 16);
    EXPECT_EQ(texture->pixels(), picturePixels);
    EXPECT_EQ(texture->name(), "head1");

    auto sprite = std::dynamic_pointer_cast<eng::Sprite>(bundle->LoadAsset(kButton));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), (eng::RectI{2, 3, 20, 10}));
    EXPECT_EQ(sprite->pivot(), (eng::Vec2{0.25f, 0.75f}));
    EXPECT_EQ(sprite->border().left, 4);
    EXPECT_EQ(sprite->border().top, 2);
    EXPECT_EQ(sprite->texture()->pixels(), test::PatternPixels(24, 16, 9));

    auto table = std::dynamic_pointer_cast<eng::TextAsset>(bundle->LoadAsset(kTable));
    ASSERT_TRUE(table);
    EXPECT_EQ(Bytes(table->bytes().begin(), table->bytes().end()), tableBytes);
    EXPECT_EQ(table->name(), "Resource");
    auto empty = std::dynamic_pointer_cast<eng::TextAsset>(bundle->LoadAsset(kEmpty));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bytes().empty());

    auto panel = std::dynamic_pointer_cast<eng::Template>(bundle->LoadAsset(kPanel));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->root().children.at(0).name, "Title");

    auto grey = std::dynamic_pointer_cast<eng::Material>(bundle->LoadAsset(kGrey));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->name(), "UIGray");
    EXPECT_EQ(grey->shader(), eng::ShaderKind::Grey);
    EXPECT_EQ(grey->Get("k"), 2);

    // texture and grey are still held here, so LoadAll must return those same objects instead of
    // decoding them again.
    const auto again = bundle->LoadAll();
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again[0], texture);
    EXPECT_EQ(again[5], grey);

    // Loading everything from a fresh bundle decodes on several threads, in file order.
    auto fresh = eng::Bundle::Open(path);
    const auto all = fresh->LoadAll();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(std::dynamic_pointer_cast<eng::Texture>(all[0])->pixels(), picturePixels);
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Sprite>(all[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Template>(all[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Material>(all[5]));
    // A single load after LoadAll finds the object it recorded, so both ways of loading share one
    // set of records.
    EXPECT_EQ(fresh->LoadAsset(kPicture), all[0]);
    EXPECT_EQ(log().Count(eng::LogLevel::Warning), 0u);
}

TEST_F(BundleTest, SceneFlagAndOutputAreStable) {
    eng::BundleWriter scene;
    scene.SetSceneBundle(true);
    scene.Add("Assets/Scenes/Main.scene", AssetKind::TextAsset, std::string_view("scene"));
    auto bundle = eng::Bundle::FromBytes(scene.ToBytes(), 8, "scene.ab");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->isSceneBundle());
    // Unloading closes the bundle even when it leaves loaded objects alone: the flag is reset and
    // the name list is empty.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->isSceneBundle());
    EXPECT_TRUE(bundle->AssetNames().empty());
    // Writing must not change the writer or depend on anything that varies between calls; equal
    // contents give equal bytes.
    EXPECT_EQ(scene.ToBytes(), scene.ToBytes());
}

TEST_F(BundleTest, WriterRefusesBadNames) {
    eng::BundleWriter writer;
    writer.Add("a", AssetKind::TextAsset, Bytes{});
    EXPECT_THROW(writer.Add("a", AssetKind::TextAsset, Bytes{}), std::invalid_argument);
    EXPECT_THROW(writer.Add("", AssetKind::TextAsset, Bytes{}), std::invalid_argument);
    EXPECT_THROW(writer.Add(std::string(70000, 'x'), AssetKind::TextAsset, Bytes{}),
                 std::invalid_argument);
    // Kind 0 is not a valid asset kind, so the writer refuses it before a reader would have to.
    EXPECT_THROW(writer.Add("b", static_cast<AssetKind>(0), Bytes{}), std::invalid_argument);
    // A refused Add leaves nothing behind; the writer still holds the first "a" alone.
    EXPECT_EQ(writer.size(), 1u);
}

TEST_F(BundleTest, LoadsShareObjectsAndConvertPictures) {
    auto bundle = eng::Bundle::Open(path);
    ASSERT_TRUE(bundle);
    auto texture = bundle->LoadAsset(kPicture);
    // The test still holds texture, so the bundle has to hand out the same object again.
    EXPECT_EQ(bundle->LoadAsset(kPicture), texture);

    // A texture asked for as a sprite is a sprite of the whole texture, over the same pixels.
    auto asSprite =
        std::dynamic_pointer_cast<eng::Sprite>(bundle->LoadAsset(kPicture, AssetKind::Sprite));
    ASSERT_TRUE(asSprite);
    EXPECT_EQ(asSprite->texture(), texture);
    EXPECT_EQ(asSprite->rect(), (eng::RectI{0, 0, 24, 16}));
    EXPECT_EQ(asSprite->name(), "head1");

    auto sprite = std::dynamic_pointer_cast<eng::Sprite>(bundle->LoadAsset(kButton));
    // The conversion works the other way too: a sprite asked for as a texture yields the texture
    // it draws from, not a second decode.
    EXPECT_EQ(bundle->LoadAsset(kButton, AssetKind::Texture), sprite->texture());

    // Kinds with no conversion between them give null and an error that names both the actual and
    // the wanted kind.
    EXPECT_EQ(bundle->LoadAsset(kTable, AssetKind::Sprite), nullptr);
    EXPECT_TRUE(Logged("Resource.bytes is a TextAsset, not a Sprite", eng::LogLevel::Error));
    EXPECT_EQ(bundle->LoadAsset("Assets/UI/missing.png"), nullptr);
    EXPECT_TRUE(Logged("no asset named Assets/UI/missing.png", eng::LogLevel::Error));
}

TEST_F(BundleTest, UnloadingWithDestroyEmptiesTheHandlesOfLoadedObjects) {
    // Two bundles opened from one file keep separate objects, so destroying those of one must not
    // touch those of the other.
    auto keep = eng::Bundle::Open(path);
    auto destroy = eng::Bundle::Open(path);
    ASSERT_TRUE(keep && destroy);
    auto kept = keep->LoadAsset(kPicture);
    eng::Handle<eng::Object> keptHandle(kept.get());
    // Holding shared pointers keeps the memory alive, so a handle that goes empty below shows that
    // Unload destroyed the object, not that its last owner let go.
    std::vector<std::shared_ptr<eng::Object>> held;
    std::vector<eng::Handle<eng::Object>> handles;
    for (auto* url : {kPicture, kButton, kPanel, kTable, kGrey}) {
        held.push_back(destroy->LoadAsset(url));
        handles.emplace_back(held.back().get());
    }
    // The sprite made on request from a plain texture belongs to the bundle as well and must be
    // destroyed with the rest.
    held.push_back(destroy->LoadAsset(kPicture, AssetKind::Sprite));
    handles.emplace_back(held.back().get());
    // Checked beforehand, because a handle that was empty from the start would pass the later
    // check for nothing.
    for (const auto& h : handles) ASSERT_TRUE(h);

    keep->Unload(false);
    destroy->Unload(true);
    EXPECT_TRUE(keptHandle);
    for (const auto& h : handles) EXPECT_FALSE(h);
    // The memory stays valid for whoever still holds it.
    EXPECT_EQ(std::dynamic_pointer_cast<eng::Texture>(held[0])->width(), 24);

    EXPECT_EQ(destroy->LoadAsset(kPicture), nullptr);
    EXPECT_TRUE(Logged("the bundle is closed", eng::LogLevel::Error));
    // Unloading a bundle that is already closed is allowed and does nothing more.
    destroy->Unload(true);
}

TEST_F(BundleTest, AsyncOpenCompletesOnALaterFrame) {
    auto request = eng::Bundle::OpenAsync(path);
    // However fast the background thread is, a request reports done only after a frame has been
    // stepped, so code that waits on it sees the same order each time.
    EXPECT_FALSE(request.isDone());
    const int frames = FramesUntilDone(request);
    EXPECT_GE(frames, 1);
    EXPECT_EQ(request.progress(), 1.0f);
    auto bundle = request.bundle();
    ASSERT_TRUE(bundle);
    // Taking the bundle does not use it up; a second call returns the same one.
    EXPECT_EQ(request.bundle(), bundle);
    EXPECT_EQ(bundle->AssetNames().size(), 6u);

    // Taking the bundle before the request is done finishes it at once.
    auto eager = eng::Bundle::OpenAsync(path);
    ASSERT_TRUE(eager.bundle());
    EXPECT_TRUE(eager.isDone());

    auto missing = eng::Bundle::OpenAsync(dataDir().path() / "none.ab");
    // A failed open still completes, so a loop that waits for isDone ends; the failure shows as a
    // null bundle and a logged error.
    EXPECT_GE(FramesUntilDone(missing), 1);
    EXPECT_EQ(missing.bundle(), nullptr);
    EXPECT_TRUE(Logged("none.ab: cannot open bundle: no such file", eng::LogLevel::Error));
}

TEST_F(BundleTest, AsyncAssetLoadCompletesOnALaterFrameWithTheSharedObject) {
    auto bundle = eng::Bundle::Open(path);
    ASSERT_TRUE(bundle);
    auto request = bundle->LoadAssetAsync(kPicture, AssetKind::Sprite);
    EXPECT_FALSE(request.isDone());
    EXPECT_GE(FramesUntilDone(request), 1);
    auto sprite = std::dynamic_pointer_cast<eng::Sprite>(request.asset());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->pixels(), picturePixels);
    // Loads through a request and direct loads share the bundle's records, so this finds the
    // sprite that the request produced.
    EXPECT_EQ(bundle->LoadAsset(kPicture, AssetKind::Sprite), sprite);

    // A request still pending when its bundle closes yields nothing.
    auto late = bundle->LoadAssetAsync(kPanel);
    bundle->Unload(true);
    EXPECT_EQ(late.asset(), nullptr);
    // The test still holds the sprite; its handle is empty because Unload(true) destroyed the
    // object.
    EXPECT_FALSE(eng::Handle<eng::Object>(sprite.get()));

    // On a closed bundle the request comes back already done and empty, so nothing waits for work
    // that will not run.
    auto refused = bundle->LoadAssetAsync(kPanel);
    EXPECT_TRUE(refused.isDone());
    EXPECT_EQ(refused.asset(), nullptr);
}

TEST_F(BundleTest, DamagedAssetsInAnIntactBundleFailAloneNamingTheUrl) {
    eng::BundleWriter writer;
    Bytes png = test::EncodePng(8, 8, test::PatternPixels(8, 8, 4));
    // Half a PNG keeps its signature, so it fails as a bad picture further in and not as something
    // that is no PNG.
    png.resize(png.size() / 2);
    writer.Add("Assets/UI/cut.png", AssetKind::Texture, png);
    writer.Add("Assets/UI/garbage.png", AssetKind::Sprite, Bytes(100, 0x5A));
    writer.Add("Assets/T/Cut.json", AssetKind::Template, std::string_view(R"({"name": )"));
    writer.Add(kTable, AssetKind::TextAsset, tableBytes);
    // The bundle itself opens because its CRC was computed over the damaged assets as they are;
    // their faults appear only when they are decoded.
    auto bundle = eng::Bundle::FromBytes(writer.ToBytes(), 8, "damaged.ab");
    ASSERT_TRUE(bundle);
    // Decoded on the background threads; only the table survives.
    const auto all = bundle->LoadAll();
    // Assets that fail are left out rather than returned as null, so positions in this list need
    // not match those in AssetNames: here the fourth asset is at index 0.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::TextAsset>(all[0]));
    EXPECT_TRUE(Logged("Assets/UI/cut.png: bad picture", eng::LogLevel::Error));
    EXPECT_TRUE(Logged("Assets/UI/garbage.png: bad picture: not PNG data", eng::LogLevel::Error));
    EXPECT_TRUE(Logged("Assets/T/Cut.json: bad template", eng::LogLevel::Error));
    auto request = bundle->LoadAssetAsync("Assets/UI/cut.png");
    EXPECT_EQ(request.asset(), nullptr);
}

// A stand-in for a kind another module owns: its decoder runs on the main thread and
// resolves the picture its bytes name through the lookup it is given.
struct Rig : eng::Object {
    std::shared_ptr<eng::Sprite> picture;
    // Recorded by the decoder and compared with the test's own thread, which is the one stepping
    // the frames.
    std::thread::id decodedOn;
};

TEST_F(BundleTest, MainThreadKindsDecodeOnTheMainThreadAndResolveTheirReferences) {
    // Registered in the shared instance, because that is where bundles look up decoders. The
    // lambda captures nothing, so it does not depend on this test's locals.
    eng::AssetFactory::Instance().Register(
        AssetKind::RigData,
        [](std::string_view, std::span<const std::uint8_t> bytes,
           const eng::AssetLookup& lookup) -> std::shared_ptr<eng::Object> {
            auto rig = std::make_shared<Rig>();
            // The asset's whole content is the URL of another asset. The lookup loads it from the
            // bundle being read, converting the texture to a sprite as LoadAsset would.
            rig->picture =
                lookup.Get<eng::Sprite>(std::string(bytes.begin(), bytes.end()), AssetKind::Sprite);
            rig->decodedOn = std::this_thread::get_id();
            return rig;
        });
    eng::BundleWriter writer;
    // The rig is listed ahead of the picture it names, so resolving must not depend on the order
    // in the file.
    writer.Add("Assets/Rig/1/1.rig.json", AssetKind::RigData, std::string_view(kPicture));
    writer.Add(kPicture, AssetKind::Texture, test::EncodePng(4, 4, test::PatternPixels(4, 4, 0)));
    auto bundle = eng::Bundle::FromBytes(writer.ToBytes(), 8, "rig.ab");
    ASSERT_TRUE(bundle);

    auto request = bundle->LoadAssetAsync("Assets/Rig/1/1.rig.json");
    EXPECT_FALSE(request.isDone());
    // Exactly one frame, unlike the loads above that only promise at least one: the decoding
    // happens on the main thread within that frame.
    EXPECT_EQ(FramesUntilDone(request), 1);
    auto rig = std::dynamic_pointer_cast<Rig>(request.asset());
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->decodedOn, std::this_thread::get_id());
    ASSERT_TRUE(rig->picture);
    // The lookup goes through the bundle's records, so the decoder and a direct load get the same
    // sprite.
    EXPECT_EQ(rig->picture, bundle->LoadAsset(kPicture, AssetKind::Sprite));

    // Everything the decoder loaded came from the bundle, so it dies with it.
    bundle->Unload(true);
    EXPECT_FALSE(eng::Handle<eng::Object>(rig->picture.get()));
    EXPECT_FALSE(eng::Handle<eng::Object>(rig.get()));
}

TEST_F(BundleTest, DamagedFilesAreRefusedNamingTheFile) {
    // Bytes 4 to 7 store the CRC of everything from byte 8 on, lowest byte first. Recomputing it
    // after an edit gets the damaged file past the CRC check, so the later check that a case aims
    // at is the one that refuses it. The input needs at least 8 bytes.
    auto recrc = [](Bytes b) {
        const auto crc = eng::Crc32(std::span<const std::uint8_t>(b).subspan(8));
        for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        return b;
    };
    // The first entry's fixed part starts right after the 8 leading bytes and the 12-byte header.
    constexpr std::size_t kEntry = 8 + 12;
    Bytes garbage(bytes.size());
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    Bytes flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x40;
    Bytes hugeSize = bytes;
    // An entry's size is in bytes 8 to 11 of its fixed part. Raising the first and last of them
    // claims over two billion bytes, far more than the file has.
    hugeSize[kEntry + 8] = 0xFF, hugeSize[kEntry + 11] = 0x7F;
    Bytes badKind = bytes;
    badKind[kEntry] = 42;
    Bytes hugeCount = bytes;
    // The entry count takes the last four bytes of the 12-byte header. This claims over four
    // billion entries, which must be refused before room is made for them.
    hugeCount[8 + 8] = 0xFF, hugeCount[8 + 11] = 0xFF;
    Bytes intoTable = bytes;
    // Sets the offset of the first asset's data, bytes 4 to 7 of its entry, to zero, so the data
    // would start on top of the header and table.
    intoTable[kEntry + 4] = 0, intoTable[kEntry + 5] = 0, intoTable[kEntry + 6] = 0,
                       intoTable[kEntry + 7] = 0;
    eng::BundleWriter twins;
    // The writer refuses equal names, so two names of equal length are written and one character
    // is changed afterwards.
    twins.Add("a1", AssetKind::TextAsset, Bytes{1});
    twins.Add("a2", AssetKind::TextAsset, Bytes{2});
    Bytes dupName = twins.ToBytes();
    // The first entry takes 12 fixed bytes plus 2 for "a1", which is 14; the second has 12 fixed
    // bytes before its name, and + 1 picks that name's second character.
    dupName[kEntry + 14 + 12 + 1] = '1';  // the second entry's name becomes "a1"

    // Cases without recrc must fail on the lead, the magic or the CRC; the others get beyond
    // those. Fourteen bytes leave 6 of the 12-byte header. Cutting at 110 lands inside the third
    // name: the header ends at 20, the first two entries take 12 + 19 and 12 + 20 and end at 83,
    // and the third name runs from 95 to 122. Six fixed parts need 72 bytes, so the count alone
    // still seems to fit.
    const struct {
        const char* name;
        Bytes file;
        std::uint64_t offset;
        const char* error;
    } cases[] = {
        {"empty", {}, 8, "shorter than its 8 leading bytes"},
        {"truncated-lead", Bytes(bytes.begin(), bytes.begin() + 5), 8,
         "shorter than its 8 leading"},
        {"truncated-half", Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2), 8, "CRC-32"},
        {"zeroed", Bytes(bytes.size(), 0), 8, "wrong magic"},
        {"garbage", garbage, 8, "wrong magic"},
        {"flipped-byte", flipped, 8, "damaged: CRC-32"},
        {"wrong-offset", bytes, 0, "not a bundle"},
        {"header-only", recrc(Bytes(bytes.begin(), bytes.begin() + 14)), 8,
         "shorter than its header"},
        {"asset-past-end", recrc(hugeSize), 8, "lie past the end"},
        {"unknown-kind", recrc(badKind), 8, "unknown asset kind 42"},
        {"huge-count", recrc(hugeCount), 8, "does not fit"},
        {"bytes-in-table", recrc(intoTable), 8, "overlap the asset table"},
        {"duplicate-name", recrc(dupName), 8, "asset a1 is listed twice"},
        {"cut-table", recrc(Bytes(bytes.begin(), bytes.begin() + 110)), 8, "truncated: "},
    };
    for (const auto& c : cases) {
        log().Clear();
        // The source is just a label for messages, so no such file has to exist; with one per
        // case, a message can be tied to its input.
        const std::string source = std::string("bad/") + c.name + ".ab";
        EXPECT_EQ(eng::Bundle::FromBytes(c.file, c.offset, source), nullptr) << c.name;
        EXPECT_TRUE(Logged(source + ": cannot open bundle", eng::LogLevel::Error)) << c.name;
        EXPECT_TRUE(Logged(c.error, eng::LogLevel::Error))
            << c.name << ": " << log().Entries().at(0).text;
    }

    log().Clear();
    EXPECT_EQ(eng::Bundle::Open(dataDir().path() / "missing.ab"), nullptr);
    EXPECT_TRUE(Logged("missing.ab: cannot open bundle: no such file", eng::LogLevel::Error));
    // A directory exists but cannot be read as a bundle, so it has its own message instead of "no
    // such file".
    EXPECT_EQ(eng::Bundle::Open(dataDir().path()), nullptr);
    EXPECT_TRUE(Logged("not a regular file", eng::LogLevel::Error));
}

TEST_F(BundleTest, UnloadUnusedAssetsReleasesRecordsAndReportsDoneOnTheNextFrame) {
    // One bundle is opened directly and one through a request, since the cleanup has to reach
    // both.
    auto bundle = eng::Bundle::Open(path);
    auto opened = eng::Bundle::OpenAsync(path).bundle();
    ASSERT_TRUE(bundle && opened);
    // Dropped at once: only the bundles' records of them remain.
    bundle->LoadAsset(kTable);
    opened->LoadAsset(kTable);
    opened->LoadAsset(kPicture, AssetKind::Sprite);
    // One record comes from the first bundle, its table, and three from the second: table, sprite
    // and the texture under the sprite. The call covers the open bundles together, so a dead
    // record in any other one would raise the count.
    EXPECT_EQ(eng::Bundle::ForgetDeadObjects(), 4u);  // the sprite's texture too

    bundle->LoadAsset(kTable);
    auto op = eng::UnloadUnusedAssets();
    // Zero, because UnloadUnusedAssets has already dropped the table's record when it returns;
    // only the report that it is done waits for the next frame.
    EXPECT_EQ(eng::Bundle::ForgetDeadObjects(), 0u);
    EXPECT_FALSE(op.isDone());
    RunFrames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.progress(), 1.0f);
}

}  // namespace
