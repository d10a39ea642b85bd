/*
 * Covers the stand-alone helpers: hashing, time stamps and their text form, two list shuffles, and
 * two kinds of singleton. The shuffles are checked by content and by repeatability under a seed,
 * since their exact order is not part of the contract. The plain singleton lives in static
 * storage, while the scene singleton is a component that is looked up in the current world and
 * made when none exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/foundation/ListExtend.h"
#include "game/foundation/ListExtensions.h"
#include "game/foundation/MD5Utils.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/SingleTon.h"
#include "game/foundation/TimeUtils.h"
#include "tests/support/WorldFixture.h"

namespace {

TEST(MD5Utils, MatchesTheReferenceVectors) {
    // The 80-digit input is longer than one 64-byte MD5 block, so it also covers carrying state
    // from block to block.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(MD5Utils::GetMD5Hash(in), out) << in;
}

TEST(TimeUtils, StampsCountFromEightOClock) {
    using namespace std::chrono;
    // Turns Unix seconds, with a fraction, into the clock's own duration type; the cast is needed
    // because a double does not convert to it implicitly.
    const auto at = [](double unix) {
        return TimeUtils::Clock::time_point(
            duration_cast<TimeUtils::Clock::duration>(duration<double>(unix)));
    };
    EXPECT_EQ(TimeUtils::GetUTCTime(at(8 * 3600)), "0");
    // The origin lies 8 hours, or 28,800 s, after the Unix epoch: 1,700,000,000 - 28,800 =
    // 1,699,971,200.
    EXPECT_EQ(TimeUtils::GetUTCTime(at(1'700'000'000)), "1699971200");
    EXPECT_EQ(TimeUtils::GetUTCTime(at(1'700'000'000.6)), "1699971201") << "rounded";
    EXPECT_EQ(TimeUtils::GetTimeStamp(DateTime{1970, 1, 1, 8, 0, 0}), 0);
    // The fields are counted as they stand, with no time zone applied: read as UTC they are Unix
    // second 1,700,000,000, which gives the same stamp as above.
    EXPECT_EQ(TimeUtils::GetTimeStamp(DateTime{2023, 11, 14, 22, 13, 20}), 1'699'971'200);
}

TEST(TimeUtils, LocalTimeTextsRoundTrip) {
    const DateTime t{2026, 1, 5, 9, 3, 7};
    EXPECT_EQ(TimeUtils::GetLocalTimeString(t), "2026-01-05-09-03-07");
    EXPECT_EQ(TimeUtils::LocalTimeStringToDateTime("2026-01-05-09-03-07"), t);
    EXPECT_EQ(TimeUtils::LocalTimeStringToDateTimeYMD("2026-01-05-09-03-07"),
              (DateTime{2026, 1, 5, 0, 0, 0}));
    // In turn: empty, too few fields, no zero padding, month 13, letters for the year, one field
    // too many. The parser reports failure through a result that tests false.
    for (const char* bad : {"", "2026-01-05", "2026-1-5-9-3-7", "2026-13-05-09-03-07",
                            "abcd-01-05-09-03-07", "2026-01-05-09-03-07-00"}) {
        EXPECT_FALSE(TimeUtils::LocalTimeStringToDateTime(bad)) << bad;
    }
    // The text keeps whole seconds, so it names a moment no later than now and the interval cannot
    // be negative.
    EXPECT_GE(TimeUtils::GetTimeIntervalFromNow(TimeUtils::GetLocalNowTimeString())->count(), 0);
}

TEST(ListShuffles, KeepTheElements) {
    eng::Random::Seed(3);
    std::vector<int> v{1, 2, 3, 4, 5};
    std::vector<int>& same = ListExtend::Shuffle(v);
    // This shuffle works in place and returns the list it was given, so calls can be chained.
    EXPECT_EQ(&same, &v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    // Nothing can be swapped in these two; they must come back unchanged.
    std::vector<int> empty, one{9};
    EXPECT_TRUE(ListExtend::Shuffle(empty).empty());
    EXPECT_EQ(ListExtend::Shuffle(one), std::vector<int>{9});

    std::vector<int> in{1, 2, 3, 4, 5};
    std::vector<int> out = ListExtensions::ShuffleList(in);
    // The other shuffle moves the elements out into a new list, so a caller that still needs the
    // source must pass a copy.
    EXPECT_TRUE(in.empty());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ListShuffles, SeededRunsRepeat) {
    // Reseeds and then shuffles two equal lists, 0 to 19, one with each helper, so that the
    // results depend on the seed alone.
    const auto run = [](std::uint32_t seed) {
        eng::Random::Seed(seed);
        std::vector<int> inPlace(20), drawn(20);
        for (int i = 0; i < 20; ++i)
            inPlace[static_cast<std::size_t>(i)] = drawn[static_cast<std::size_t>(i)] = i;
        ListExtend::Shuffle(inPlace);
        return std::make_pair(inPlace, ListExtensions::ShuffleList(drawn));
    };
    const auto first = run(5);
    EXPECT_EQ(run(5), first) << "both shuffles repeat with the seed";
    EXPECT_NE(first.first, first.second) << "ShuffleList draws from a generator of its own";
    EXPECT_NE(run(6), first);
    std::vector<int> identity(20);
    for (int i = 0; i < 20; ++i) identity[static_cast<std::size_t>(i)] = i;
    // A shuffle that did nothing would also repeat with the seed; comparing with the untouched
    // order rules that out.
    EXPECT_NE(first.first, identity);
    EXPECT_NE(first.second, identity);
}

struct Plain {
    int value = 7;
};

TEST(SingleTon, CreatedOnFirstReadAndReplaceable) {
    EXPECT_EQ(SingleTon<Plain>::Instance().value, 7);
    SingleTon<Plain>::Instance().value = 8;
    // The 8 written through the first reference is still there, so each read reaches the same
    // object.
    EXPECT_EQ(SingleTon<Plain>::Instance().value, 8);
    // The new object replaces the changed one, and its default value 7 shows again.
    SingleTon<Plain>::SetInstance(std::make_unique<Plain>());
    EXPECT_EQ(SingleTon<Plain>::Instance().value, 7);
}

struct Watcher : SceneSingleton<Watcher> {};

class SceneSingletonTest : public test::WorldTest {};

TEST_F(SceneSingletonTest, MadeOnceOrTakenFromTheScene) {
    Watcher* w = Watcher::Instance();
    ASSERT_NE(w, nullptr);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(w->node().name().rfind("(Singleton) ", 0), 0u);
    EXPECT_NE(w->node().name().find("Watcher"), std::string::npos);
    EXPECT_EQ(Watcher::Instance(), w);
    // The second read found the first one's node; a second creation would have left two children.
    EXPECT_EQ(world().Root().ChildCount(), 1u);
}

TEST_F(SceneSingletonTest, DuplicatesInTheSceneAreReported) {
    auto& first = world().CreateNode("a").AddComponent<Watcher>();
    world().CreateNode("b").AddComponent<Watcher>();
    // With two in the scene the first one created wins, and the error is logged without failing
    // the call.
    EXPECT_EQ(Watcher::Instance(), &first);
    EXPECT_TRUE(Logged("不能重复创建单例", eng::LogLevel::Error));
}

TEST_F(SceneSingletonTest, OneInTheSceneIsTaken) {
    auto& only = world().CreateNode("only").AddComponent<Watcher>();
    EXPECT_EQ(Watcher::Instance(), &only);
    // The log line ends with the name of the node that carries the component.
    EXPECT_TRUE(Logged("单例已经创建过了 only"));
}

}  // namespace
