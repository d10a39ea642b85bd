/*
 * Calls the option parser, the data folder set-up and the summary formatter directly, without
 * starting a run. ParseOptions hands back the options together with an error text, and
 * PrepareDataDir hands back only such a text; for both, an empty text means success. The parser
 * tests that read options therefore assert the error first.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Options.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Options, ParsesEveryFlag) {
    const auto r = app::ParseOptions(
        {"--headless", "--size",      "1536x2048", "--data-dir",      "/tmp/x", "--seed",
         "9",          "--frames",    "10",        "--seconds",       "2.5",    "--autoplay",
         "3",          "--tour",      "shots",     "--tour-language", "ko",     "--screenshot",
         "f.png",      "--log-level", "error"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1536);
    EXPECT_EQ(o.height, 2048);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.frames, 10u);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.autoplayShows, 3);
    EXPECT_EQ(o.tourDir, "shots");
    EXPECT_EQ(o.tourLanguage, "ko");
    EXPECT_EQ(o.screenshot, "f.png");
    EXPECT_EQ(o.logLevel, eng::LogLevel::Error);
}

// The count after --autoplay is optional: the next word here is another flag, so it must be parsed
// as that flag and autoplayShows must stay without a value.
TEST(Options, AutoplayWithoutCountPlaysTheCareer) {
    const auto r = app::ParseOptions({"--autoplay", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_FALSE(r.options.autoplayShows);
    EXPECT_TRUE(r.options.headless);
}

TEST(Options, BadInputIsAnError) {
    // Only the first element spells out its type: the loop deduces the list's element type from
    // it, and the bare braces after it convert to that type.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--nope"},
                                                 {"--size", "big"},
                                                 {"--size", "0x10"},
                                                 {"--frames"},
                                                 {"--frames", "-1"},
                                                 {"--seed", "x"},
                                                 {"--seconds", "soon"},
                                                 {"--seconds", "inf"},
                                                 {"--seconds", "nan"},
                                                 {"--size", "8193x100"},
                                                 {"--size", "100x60000"},
                                                 {"--data-dir", ""},
                                                 {"--log-level", "loud"},
                                                 {"--tour-language", ""},
                                                 {"--tour-language"},
                                                 {"--autoplay", "0"},
                                                 {"--autoplay", "-2"},
                                                 {"--autoplay", "1.5"},
                                                 {"--autoplay", "x"}}) {
        EXPECT_NE(app::ParseOptions(args).error, "") << args[0] << " " << args.back();
    }
    // With 8193x100 refused above, this puts the width limit at exactly 8192, inclusive.
    EXPECT_EQ(app::ParseOptions({"--size", "8192x8192"}).error, "") << "the largest size passes";
}

TEST(App, DataDirIsCreatedOrRefusedWithAReason) {
    test::TempDir tmp;
    // Neither "a" nor "b" exists yet, so the missing parent has to be created too.
    EXPECT_EQ(app::PrepareDataDir((tmp.path() / "a" / "b").string()), "");
    const std::string file = (tmp.path() / "file").string();
    FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    // A path below a regular file can't become a folder, whatever rights the test runs with.
    EXPECT_NE(app::PrepareDataDir(file + "/sub"), "");
}

TEST(App, SummaryLine) {
    // Figures left unset must print as 0. The career tests match this line by pattern, so its
    // wording and order matter there too.
    app::Summary s;
    s.frames = 5;
    s.diamonds = 100;
    EXPECT_EQ(app::FormatSummary(s),
              "vorella: frames=5 shows=0 won=0 lost=0 diamonds=100 fans=0 level=0");
}

}  // namespace
