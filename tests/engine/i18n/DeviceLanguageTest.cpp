/*
 * Checks how a locale name becomes a DeviceLanguage and which environment variable supplies that
 * name on the desktop. The first test feeds names straight to LanguageOfLocale; the second sets
 * the variables through LocaleEnvironment and calls ReadDeviceLanguage. The environment belongs to
 * the whole process, so the helper saves it when built and restores it when destroyed.
 */
#include "engine/i18n/DeviceLanguage.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

using eng::DeviceLanguage;

TEST(DeviceLanguage, ReadsLocaleNames) {
    // Letter case, encoding and modifier do not matter. For Chinese the script outranks the
    // region: zh_HK is Traditional, but zh-Hans-HK is Simplified. The old code iw still means
    // Hebrew, and a well-formed but unlisted name such as xx_YY gives Unknown.
    const std::pair<const char*, DeviceLanguage> cases[] = {
        {"en_US.UTF-8", DeviceLanguage::English},
        {"fr_FR.UTF-8@euro", DeviceLanguage::French},
        {"de", DeviceLanguage::German},
        {"PT-br", DeviceLanguage::Portuguese},
        {"zh_CN.UTF-8", DeviceLanguage::ChineseSimplified},
        {"zh", DeviceLanguage::ChineseSimplified},
        {"zh_TW.Big5", DeviceLanguage::ChineseTraditional},
        {"zh_HK", DeviceLanguage::ChineseTraditional},
        {"zh-Hant", DeviceLanguage::ChineseTraditional},
        {"zh-Hans-HK", DeviceLanguage::ChineseSimplified},
        {"nb_NO", DeviceLanguage::Norwegian},
        {"fil_PH", DeviceLanguage::Filipino},
        {"iw_IL", DeviceLanguage::Hebrew},
        {"C", DeviceLanguage::Unknown},
        {"POSIX", DeviceLanguage::Unknown},
        {"C.UTF-8", DeviceLanguage::Unknown},
        {"", DeviceLanguage::Unknown},
        {"xx_YY", DeviceLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(eng::LanguageOfLocale(locale), language) << locale;
    }
    // Content tables are keyed by these values; they must not move.
    EXPECT_EQ(static_cast<int>(DeviceLanguage::ChineseSimplified), 5);
    EXPECT_EQ(static_cast<int>(DeviceLanguage::English), 11);
    EXPECT_EQ(static_cast<int>(DeviceLanguage::Vietnamese), 42);
}

// Sets the locale variables for one check and puts the old values back.
class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* v = getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so the
            // destructor can restore either state exactly.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    // The parameters follow the order of kNames. A null pointer unsets the variable, while "" sets
    // it to an empty value; the test below needs both.
    void Set(const char* language, const char* all, const char* messages, const char* lang) {
        const char* values[] = {language, all, messages, lang};
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }

  private:
    // This order is shared by saved_ and by the values in Set, which are matched by index.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(DeviceLanguage, FollowsTheDesktopLocaleVariablesInOrder) {
    LocaleEnvironment env;
    // LANGUAGE may hold a list parted by colons; its first entry, ja_JP, decides and outranks the
    // other three variables.
    env.Set("ja_JP:en_US", "fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8");
    EXPECT_EQ(eng::ReadDeviceLanguage(), DeviceLanguage::Japanese);
    // An empty LANGUAGE is passed over as if it were unset, so LC_ALL is next.
    env.Set("", "fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8");
    EXPECT_EQ(eng::ReadDeviceLanguage(), DeviceLanguage::French);
    env.Set(nullptr, nullptr, "de_DE.UTF-8", "es_ES.UTF-8");
    EXPECT_EQ(eng::ReadDeviceLanguage(), DeviceLanguage::German);
    env.Set(nullptr, nullptr, nullptr, "zh_TW.UTF-8");
    EXPECT_EQ(eng::ReadDeviceLanguage(), DeviceLanguage::ChineseTraditional);
    env.Set(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(eng::ReadDeviceLanguage(), DeviceLanguage::Unknown);
}

}  // namespace
