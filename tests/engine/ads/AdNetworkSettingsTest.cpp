/*
 * Checks how advert settings are read from JSON: the shipped file loads, a good document yields
 * its values, and broken ones are refused with a ContentError. Good supplies a complete document,
 * and the fault test alters a fresh copy of it for each case, so a refusal can be put down to that
 * one change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/AdNetworkSettings.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/ui/UiTypes.h"

namespace lf {
namespace {

using Json = nlohmann::ordered_json;

class AdNetworkSettingsTest : public ::testing::Test {
protected:
    // The icons are looked up as sprites, so the UI types and the content root have to be in place
    // before settings are read.
    void SetUp() override {
        RegisterUiTypes();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    }
    static Json Good() {
        return Json::parse(R"({
          "appKey": "k", "seed": 3, "isOffline": false, "loadLatency": [0.5, 2],
          "fillRate": {"interstitial": 0.9, "rewardedVideo": 1, "banner": 0.5},
          "showFailRate": 0, "rewardDelay": 0.3, "rewardedVideoRetry": 8, "interstitialCloseDelay": 5,
          "rewardedVideoLength": 15, "rewardedVideoSkipDelay": 3, "bannerRefresh": 30,
          "networks": [{"name": "n", "instanceName": "i", "revenue": {"interstitial": 0.01, "rewardedVideo": 0.02, "banner": null}}],
          "creatives": [{"title": "T", "tagline": "L", "icon": "ui/ad_gem.sprite.json", "color": "#2F7DE1"}]})");
    }
};

TEST_F(AdNetworkSettingsTest, TheShippedSettingsLoad) {
    const auto s = AdNetworkSettings::Load(Assets::FileOf("config/ad_network.json"), "config/ad_network.json");
    EXPECT_FALSE(s->appKey.empty());
    EXPECT_FALSE(s->networks.empty());
    EXPECT_FALSE(s->creatives.empty());
}

TEST_F(AdNetworkSettingsTest, AGoodFileGivesItsValues) {
    const auto s = AdNetworkSettings::FromJson(Good(), "ads.json");
    EXPECT_EQ(s->seed, 3u);
    EXPECT_FLOAT_EQ(s->bannerFillRate, 0.5f);
    EXPECT_FLOAT_EQ(s->loadLatencyMax, 2);
    // Compared exactly, which works because the revenue is held as a double; a float would round
    // 0.02 and differ.
    EXPECT_EQ(s->networks[0].rewardedVideoRevenue, 0.02);
    // A null revenue stays an empty optional and does not turn into zero, which would mean an
    // advert that paid nothing.
    EXPECT_FALSE(s->networks[0].bannerRevenue.has_value());
    // Blue is the last pair of #2F7DE1: 0xE1 is 225, so about 0.88.
    EXPECT_FLOAT_EQ(s->creatives[0].color.b, 0xE1 / 255.0f);
}

TEST_F(AdNetworkSettingsTest, EachFaultNamesTheFileAndTheField) {
    struct Case {
        const char* pointer;  // the value changed
        Json value;
        const char* message;
    };
    const std::vector<Case> cases{
        {"/appKey", "", "ads.json: appKey: must not be empty"},
        {"/fillRate/banner", 1.5, "ads.json: fillRate/banner: expected a number from 0 to 1, got 1.5"},
        {"/loadLatency", Json::array({3, 1}), "ads.json: loadLatency: the longest load is shorter than the shortest"},
        {"/isOffline", "no", "ads.json: isOffline: expected true or false"},
        {"/rewardedVideoSkipDelay", 20, "ads.json: rewardedVideoSkipDelay: expected a number from 0 to 15, got 20"},
        {"/networks", Json::array(), "ads.json: networks: expected a list of at least one entry"},
        {"/networks/0/revenue/banner", -1, "ads.json: networks/0/revenue/banner: expected a number from 0 to 1000, got -1"},
        {"/creatives/0/color", "blue", "ads.json: creatives/0/color: expected a colour \"#RRGGBB\", got \"blue\""},
        {"/creatives/0/icon", "ui/missing.sprite.json", "ads.json: creatives/0/icon: not a sprite"},
        {"/fillRate/video", 1, "ads.json: fillRate/video: no such setting"},
    };
    for (const Case& c : cases) {
        Json json = Good();
        // Assigning through a pointer replaces the value or, where the key is absent, adds it.
        // That is how /fillRate/video becomes an unknown setting.
        json[Json::json_pointer(c.pointer)] = c.value;
        try {
            AdNetworkSettings::FromJson(json, "ads.json");
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const ContentError& e) {
            // Finding the message at position 0 makes this a prefix test, so the exception may add
            // detail after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // Assignment cannot take a key away, so a missing setting is tried apart from the table.
    Json missing = Good();
    missing.erase("bannerRefresh");
    EXPECT_THROW(AdNetworkSettings::FromJson(missing, "ads.json"), ContentError);
}

}  // namespace
}  // namespace lf
