/*
 * Checks text lookup through Local against the real asset tables, so a changed translation in
 * those tables can fail a test here. The language choice, the device locale and the resource root
 * are process-wide, and the fixture resets them around each test. The cases run from plain lookup
 * and language choice to argument filling, missing keys and the device locale.
 */
#include <gtest/gtest.h>

#include "engine/assets/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "game/core/Local.h"
#include "support/LogCheck.h"

namespace {

using Parvell::Util::Local;
using Parvell::Util::LocalType;

// Reads the shipped tables.
class LocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Localization::Reset();
        // The root is built from the source directory given at compile time, so the tests don't
        // depend on the working directory.
        engine::Resources::SetRoot(std::string(LUMARO_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        engine::Localization::Reset();
        // Without this the last locale forced by the device language test would stay in force for
        // whatever runs next.
        engine::Localization::SetDeviceLocaleOverride(std::nullopt);
        engine::Resources::ResetRoot();
    }
};

TEST_F(LocalTest, DataTextsAreFoundByTheDecimalTextOfTheirId) {
    EXPECT_EQ(Local::GetLocalizedCSVString(10021), "Sora Amane");
    // The numeric overload must reach the same entry as its decimal text, so 10021 and "10021" are
    // one key.
    EXPECT_EQ(Local::GetLocalizedCSVString(10021), Local::GetLocalizedCSVString("10021"));
    EXPECT_EQ(Local::GetLocalizedUIString("SHOP"), Local::GetLocalizedString("UILocalizationTable", "SHOP"));
}

TEST_F(LocalTest, SelectedLanguageAppliesToEveryRead) {
    EXPECT_EQ(Local::GetCurrentLanguage(), LocalType::English);
    Local::SetLanguage(LocalType::Korean);
    EXPECT_EQ(Local::GetCurrentLanguage(), LocalType::Korean);
    EXPECT_EQ(Local::GetLocalizedUIString("SHOP"), "상점");
    EXPECT_EQ(Local::GetLocalizedCSVString(10021), "아마네 소라");
    Local::SetLanguage(LocalType::Japanese);
    EXPECT_EQ(Local::GetLocalizedUIString("GACHA_COUNT", {10}), "10回引く");

    engine::Log::Capture cap;
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "Local: NotSelected is not a language; the language stays as it is", 1);
    // The refused value leaves Japanese, the last valid choice, in place, and costs exactly one
    // warning.
    Local::SetLanguage(LocalType::NotSelected);
    EXPECT_EQ(Local::GetCurrentLanguage(), LocalType::Japanese);
    EXPECT_EQ(cap.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(LocalTest, ArgumentsAreSubstitutedInOrder) {
    const std::string job = Local::GetLocalizedCSVString(10022);
    // Seven arguments fill the text in order, with numbers and strings mixed: 26 is the age, job
    // the second value, and 83, 57 and 85 come last.
    EXPECT_EQ(Local::GetLocalizedUIString("CHARACTER_PROFILE_STATS", {26, job, 160, 47, 83, 57, 85}),
              "Age 26 · Photographer\nHeight 160 cm · Weight 47 kg\nB83 / W57 / H85");
    EXPECT_EQ(Local::GetLocalizedUIString("GACHA", {Local::GetLocalizedUIString("DIA")}), "Ruby Gacha");
    // A fractional argument is written in its short form, 0.5, without trailing zeros.
    EXPECT_EQ(Local::GetLocalizedUIString("STUN_PENALTY", {0.5}), "Wrong side: stunned for 0.5s");
    EXPECT_EQ(Local::GetLocalizedUIString("WAIT_TIME_MIN_SEC", {2, 5}), "2m 5s");
}

TEST_F(LocalTest, MissingKeyShowsTheKeyWithOneWarning) {
    engine::Log::Capture cap;
    testsupport::ExpectLog expectUi(engine::LogLevel::Warning, "Localization: no en text for 'NO_SUCH_TEXT' in UILocalizationTable, showing the key", 1);
    testsupport::ExpectLog expectCsv(engine::LogLevel::Warning, "Localization: no en text for '424242' in CSVLocalizationTable, showing the key", 1);
    EXPECT_EQ(Local::GetLocalizedUIString("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
    // Second read of the same missing key: it still shows the key, ignores the argument and adds
    // no warning. The two warnings counted below are therefore one for each distinct key.
    EXPECT_EQ(Local::GetLocalizedUIString("NO_SUCH_TEXT", {1}), "NO_SUCH_TEXT");
    EXPECT_EQ(Local::GetLocalizedCSVString(424242), "424242");
    EXPECT_EQ(cap.Count(engine::LogLevel::Warning), 2u);
}

// The region part makes no difference for the cases listed, and an empty or unsupported locale
// falls back to English.
TEST_F(LocalTest, DeviceLanguagePicksJapaneseKoreanOrEnglish) {
    const std::vector<std::pair<std::string, LocalType>> cases = {
        {"ja_JP", LocalType::Japanese}, {"ko_KR", LocalType::Korean}, {"fr_FR", LocalType::English},
        {"", LocalType::English},        {"en_GB", LocalType::English},
    };
    for (const auto& [locale, expected] : cases) {
        engine::Localization::SetDeviceLocaleOverride(locale);
        EXPECT_EQ(Local::GetDeviceLanguage(), expected) << locale;
    }
}

}  // namespace
