/*
 * Checks that preferences keep their values and types across a reopen, and that floats which are
 * not finite are refused. Each test uses its own temporary folder, and persistence is shown by
 * opening a second object on the same file.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "tests/support/TempDir.h"

namespace {

TEST(Preferences, TypedValuesPersistAsTheyChange) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.json";
    {
        eng::Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("VibratorEnable"));
        // Reading with a default of 1 and then storing 0 lets the later read tell a stored value
        // from the default.
        EXPECT_EQ(prefs.GetInt("VibratorEnable", 1), 1);
        prefs.SetInt("VibratorEnable", 0);
        prefs.SetInt("min", INT_MIN);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("lang", "简体中文");
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
    }
    eng::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("VibratorEnable", 1), 0);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);  // exactly the float that was set
    EXPECT_EQ(prefs.GetString("lang"), "简体中文");
    EXPECT_FALSE(prefs.HasKey("gone"));

    // Another type reads as the default; a set replaces whatever type was there.
    EXPECT_EQ(prefs.GetInt("lang", 7), 7);
    EXPECT_EQ(prefs.GetString("volume", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("VibratorEnable", 2.5f), 2.5f);
    prefs.SetString("VibratorEnable", "on");
    // Opened while prefs is still alive, so the change must already be on disk.
    EXPECT_EQ(eng::Preferences(file).GetString("VibratorEnable"), "on");
}

// JSON has no form for NaN or infinity. The refused set must also leave no key behind.
TEST(Preferences, RefusesNumbersThatCannotBeStored) {
    test::TempDir dir;
    eng::Preferences prefs(dir.path() / "prefs.json");
    EXPECT_THROW(prefs.SetFloat("f", NAN), std::invalid_argument);
    EXPECT_THROW(prefs.SetFloat("f", INFINITY), std::invalid_argument);
    EXPECT_FALSE(prefs.HasKey("f"));
}

}  // namespace
