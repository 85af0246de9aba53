/*
 * Checks how AppSettings is read from JSON. The shipped settings file must load with a unit for
 * each ad role listed here, and bad input must be refused with a reason. Parse and ReadFile return
 * a value that tests false on failure and write the reason to the error pointer, which may be left
 * out.
 */
#include <gtest/gtest.h>

#include <platform/AppSettings.h>

namespace qm {
namespace {

TEST(AppSettingsTest, TheShippedFileReadsAndNamesEveryAdUnit) {
    std::string error;
    auto s = AppSettings::ReadFile(QM_SOURCE_DIR "/content/app-settings.json", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->StorePage(), "https://play.google.com/store/apps/details?id=com.marrowby.quillmoor");
    EXPECT_EQ(s->mediationSdkKey.size(), 86u);
    for (const char* role : {"mediatedInterstitial", "mediatedRewarded", "banner", "secondBanner", "interstitial", "rewarded", "appOpen"}) {
        EXPECT_FALSE(s->UnitId(role).empty()) << role;
    }
    // An unknown role gives an empty text and not an error.
    EXPECT_EQ(s->UnitId("none"), "");
}

TEST(AppSettingsTest, BadTextIsRefusedWithAReasonAndMissingKeysKeepTheirDefaults) {
    std::string error;
    // An array is valid JSON, but the top level has to be an object.
    EXPECT_FALSE(AppSettings::Parse("[1, 2]", &error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_FALSE(AppSettings::Parse(R"({"applicationId": 5})", &error));
    EXPECT_EQ(error, "applicationId is not a text");
    EXPECT_FALSE(AppSettings::Parse(R"({"adUnitIds": {"banner": 1}})", &error));
    EXPECT_EQ(error, "adUnitIds.banner is not a text");
    EXPECT_FALSE(AppSettings::ReadFile("/nonexistent/app.json", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    auto s = AppSettings::Parse(R"({"privacyPolicyAddress": "https://a.example/p"})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->privacyPolicyAddress, "https://a.example/p");
    // Compared with a fresh AppSettings, so the test still holds when the default changes.
    EXPECT_EQ(s->applicationId, AppSettings{}.applicationId);
}

} // namespace
} // namespace qm
