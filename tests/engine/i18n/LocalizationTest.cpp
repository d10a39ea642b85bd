/*
 * Checks the table of translated terms: loading it from CSV text, choosing the starting language,
 * switching languages and looking terms up. LoadTerms takes the languages from the header row and
 * picks the current one from the remembered choice, the device language, English or the first
 * column, in that order. Term then answers from the current column, falls back to English and
 * finally to the key itself. A language change can be stored in Preferences and is announced to
 * listeners. The tests share one small table and read warnings and errors from a log capture.
 */
#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDir.h"

namespace {

using eng::DeviceLanguage;

// Row 2001 is quoted because its text contains a comma. Row 2002 stops after three cells although
// the header has five: a short row is accepted, while one longer than the header is refused, as
// the broken files below show.
const char* const kTerms =
    "Key,English [en],简体中文 [zh-Hans],Español [es],Français\n"
    "1031,Play,开始,Jugar,Jouer\n"
    "1104,English,简体中文,Español,Français\n"
    "2001,\"Dress up, then duel!\",,,\n"  // English only
    "2002,,只有中文\n"                    // no English text
    "# a comment row,x\n"
    "\n";

class LocalizationTest : public ::testing::Test {
  protected:
    // The warnings and errors provoked here are expected, so they stay off the test output; the
    // capture still receives them.
    void SetUp() override { eng::Log::SetStderr(false); }
    void TearDown() override { eng::Log::SetStderr(true); }

    eng::LogCapture log;
};

TEST_F(LocalizationTest, SwitchingLanguageChangesTheTexts) {
    eng::Localization l(nullptr, DeviceLanguage::Unknown);
    ASSERT_TRUE(l.LoadTerms(kTerms, "terms.csv"));
    ASSERT_EQ(l.Languages().size(), 4u);
    EXPECT_EQ(l.Languages()[1].name, "简体中文");
    EXPECT_EQ(l.Languages()[1].code, "zh-Hans");
    EXPECT_EQ(l.Languages()[3].name, "Français");  // a bare header cell is name and code
    EXPECT_EQ(l.Languages()[3].code, "Français");
    EXPECT_EQ(l.Current()->code, "en");
    EXPECT_EQ(l.Term("1031"), "Play");

    // The last argument says whether to remember the choice in the preferences; here there are
    // none to write to.
    EXPECT_TRUE(l.SetLanguageByName("简体中文", false));
    EXPECT_EQ(l.Term("1031"), "开始");
    EXPECT_EQ(l.Term("2001"), "Dress up, then duel!");  // English where there is no text
    EXPECT_EQ(l.Term("2002"), "只有中文");
    EXPECT_TRUE(l.SetLanguageByCode("es", false));
    EXPECT_EQ(l.Term("1031"), "Jugar");
    EXPECT_TRUE(l.SetLanguage("Français", "Français", false));  // the name passed as both
    EXPECT_EQ(l.CurrentIndex(), 3);
    EXPECT_EQ(l.Term("1104"), "Français");
    // With an index, Term reads that column without switching: the current language stays 3 while
    // column 1 answers.
    EXPECT_EQ(l.Term("1031", 1), "开始");

    // An unknown language is refused with a warning, and the current one stays as it was.
    EXPECT_FALSE(l.SetLanguage("Klingon", "tlh", false));
    EXPECT_TRUE(log.Contains("no language named 'Klingon'", eng::LogLevel::Warning));
    EXPECT_EQ(l.CurrentIndex(), 3);
    EXPECT_FALSE(l.HasTerm("# a comment row"));
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyWithOneWarning) {
    eng::Localization l(nullptr, DeviceLanguage::Unknown);
    EXPECT_EQ(l.Term("1031"), "1031");  // nothing loaded yet
    ASSERT_TRUE(l.LoadTerms(kTerms, "terms.csv"));
    // Drops what has been logged so far, so the count below covers the two lookups of 9999 and
    // nothing earlier.
    log.Clear();
    EXPECT_EQ(l.Term("9999"), "9999");
    EXPECT_EQ(l.Term("9999"), "9999");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("term '9999'", eng::LogLevel::Warning));
    // A term with neither a text in the language nor an English one counts as missing.
    EXPECT_EQ(l.Term("2002"), "2002");
    EXPECT_TRUE(log.Contains("term '2002'", eng::LogLevel::Warning));
}

TEST_F(LocalizationTest, StartsInTheRememberedThenTheDeviceLanguage) {
    test::TempDir dir;
    const auto prefsFile = dir.path() / "prefs.json";
    {
        // Each block closes its Preferences before the next one opens the same file, so a
        // remembered choice has to come back from disk. The Localization is declared after the
        // preferences it points to and is therefore destroyed before them.
        eng::Preferences prefs(prefsFile);
        eng::Localization l(&prefs, DeviceLanguage::Spanish);
        ASSERT_TRUE(l.LoadTerms(kTerms, "terms.csv"));
        EXPECT_EQ(l.Current()->code, "es");
        l.SetLanguageByCode("en", false);  // not remembered
    }
    {
        eng::Preferences prefs(prefsFile);
        eng::Localization l(&prefs, DeviceLanguage::ChineseSimplified);
        ASSERT_TRUE(l.LoadTerms(kTerms, "terms.csv"));
        // English was chosen last but not remembered, so the device language decides again.
        EXPECT_EQ(l.Current()->name, "简体中文");
        l.SetLanguage("Français", "Français", true);
    }
    eng::Preferences prefs(prefsFile);
    eng::Localization l(&prefs, DeviceLanguage::Spanish);
    ASSERT_TRUE(l.LoadTerms(kTerms, "terms.csv"));
    // The remembered French now wins over a device set to Spanish.
    EXPECT_EQ(l.Current()->name, "Français");

    // Without a remembered choice and a device language on the list: English, else the first.
    eng::Localization german(nullptr, DeviceLanguage::German);
    ASSERT_TRUE(german.LoadTerms(kTerms, "terms.csv"));
    EXPECT_EQ(german.Current()->code, "en");
    eng::Localization noEnglish(nullptr, DeviceLanguage::German);
    ASSERT_TRUE(noEnglish.LoadTerms("Key,Español [es],Italiano [it]\n1,a,b\n", "t.csv"));
    EXPECT_EQ(noEnglish.CurrentIndex(), 0);
    EXPECT_EQ(noEnglish.Term("1"), "a");  // no English to fall back on, but a text here
}

struct Panel {
    int refreshed = 0;
    void Refresh() { ++refreshed; }
};

TEST_F(LocalizationTest, ListenersHearEachChangeOfLanguage) {
    eng::Localization l(nullptr, DeviceLanguage::Unknown);
    ASSERT_TRUE(l.LoadTerms(kTerms, "terms.csv"));
    Panel panel;
    int other = 0;
    // An object paired with a member function can be compared, so the removal further down finds
    // this listener by building an equal pair.
    l.AddLanguageChangedListener({&panel, &Panel::Refresh});
    // Placed between the other two, so the count in other shows that listeners after the throwing
    // one still run.
    l.AddLanguageChangedListener([] { throw std::runtime_error("listener broke"); });
    l.AddLanguageChangedListener([&other] { ++other; });

    l.SetLanguageByCode("es", false);
    l.SetLanguageByCode("es", false);  // no change, no notice
    EXPECT_EQ(panel.refreshed, 1);
    EXPECT_EQ(other, 1);  // a throwing listener stops only itself
    EXPECT_TRUE(log.Contains("listener broke", eng::LogLevel::Error));

    l.RemoveLanguageChangedListener({&panel, &Panel::Refresh});
    l.SetLanguageByCode("en", false);
    EXPECT_EQ(panel.refreshed, 1);
    EXPECT_EQ(other, 2);
}

TEST_F(LocalizationTest, RefusesABrokenTermsFileAsAWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1: the header names no language"},
        {"Key\n1\n", "line 1: the header names no language"},
        {"Key,English [en],Inglés [en]\n",
         "line 1, column 3: language 'Inglés' [en] is listed twice"},
        {"Key,English [en],\n", "line 1, column 3: a language without a name or code"},
        {"Key,English [en]\n1,a\n\n1,b\n", "line 4: term '1' is already on line 2"},
        {"Key,English [en]\n1,a,b\n", "line 2: 3 cells, but the header has 2"},
        {"Key,English [en]\n1,\"open\n", "line 2: a quoted field is not closed"},
    };
    eng::Localization l(nullptr, DeviceLanguage::Unknown);
    ASSERT_TRUE(l.LoadTerms(kTerms, "terms.csv"));
    // Spanish is not the starting language, so reading "Jugar" after the failed loads proves that
    // both the terms and the chosen language survived them.
    l.SetLanguageByCode("es", false);
    for (const auto& [text, error] : cases) {
        log.Clear();
        EXPECT_FALSE(l.LoadTerms(text, "content/terms.csv")) << text;
        EXPECT_TRUE(
            log.Contains(std::string("terms 'content/terms.csv': ") + error, eng::LogLevel::Error))
            << text;
    }
    // What was loaded before still holds.
    EXPECT_EQ(l.Term("1031"), "Jugar");

    // Reloading keeps the current language when the new list still has it.
    ASSERT_TRUE(l.LoadTerms("Key,Español [es],English [en]\n1031,Otra vez,Again\n", "t.csv"));
    // Spanish has moved from column 2 to column 0, so the language is found again by what it is
    // and not by its old index, which the shorter list no longer has.
    EXPECT_EQ(l.Term("1031"), "Otra vez");
}

}  // namespace
