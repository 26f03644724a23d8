/*
 * Launches the game's service objects and compares the event log they write with what each
 * analytics call, ad impression and application event should leave there. Events go through the
 * static Analytics calls or the mediation hooks, and come back as JSON lines read with EventLines.
 * Two gates matter for the order of calls: collection has to be enabled, and ordinary app events
 * also wait for the configuration to be ready. The last test follows the clock while the social
 * platform covers the game.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/ApplicationEvents.h"
#include "game/flow/ScriptedAdMediation.h"
#include "engine/ads/AdMediation.h"
#include "engine/services/AppAnalytics.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/services/SocialPlatform.h"
#include "game/services/AdRevenueListener.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"
#include "game/services/SDK.h"
#include "game/services/ServicesFixture.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

class AnalyticsTest : public ServicesFixture {
protected:
    bool RunUntilReady() {
        return RunUntil([&] { return config->isConfigReady; });
    }
    // Collection on, remote configuration not yet ready.
    bool RunUntilCollecting() {
        // Must be set before Launch. The slow answer leaves a stretch in which collection is
        // already on and the configuration is still pending.
        remoteSettings.latency = 5;
        Launch();
        return RunUntil([&] { return ServiceRegistry::Of(*scene).appAnalytics().isCollectionEnabled(); });
    }
    // Fires the mediation hook as a real impression would, so the listener must already be
    // connected. An empty optional stands for an impression without a revenue figure.
    void Impression(std::optional<double> revenue) {
        AdMediation::Service().hooks.onImpressionSuccess.Invoke(
            AdImpression{revenue, "house_network", "interstitial", "endLevel", "interstitial_main"});
    }
    static Json Line(const char* service, const char* event, Json parameters) {
        return {{"service", service}, {"event", event}, {"parameters", std::move(parameters)}};
    }
    // The lines from `from` on, without their time.
    std::vector<Json> LinesFrom(size_t from) const {
        std::vector<Json> out;
        const auto lines = EventLines();
        for (size_t i = from; i < lines.size(); ++i) {
            // Works on a copy. If the time were missing, the lookup would add a null there and the
            // string check would fail.
            Json line = lines[i];
            EXPECT_TRUE(line["time"].is_string());
            line.erase("time");
            out.push_back(line);
        }
        return out;
    }
};

// What reaches the event log, name by name and parameter by parameter, for
// one event of every kind the game sends.
TEST_F(AnalyticsTest, EveryKindOfEventIsWrittenWithItsExactNameAndParameters) {
    Launch();
    ASSERT_TRUE(RunUntilReady());
    // Launching writes lines of its own, so the comparison starts behind them.
    const size_t from = EventLines().size();
    Analytics::DesignEvent("stage_4_start");
    Analytics::ProgressionEvent(TypeProgressionStatus::Start, "stage_4");
    Analytics::AppEvent("stage_4_start");
    Analytics::ProgressionEvent(TypeProgressionStatus::Complete, "stage_4");
    Analytics::ProgressionEvent(TypeProgressionStatus::Fail, "stage_4");
    Analytics::DesignEvent("adsTimer:start", 45.0f);
    Analytics::AppEvent("ads_timer", "start_level", 3);
    // 45 and 45.5 are exact in binary, so a float argument equals the double read back from the
    // log.
    Analytics::AppEvent("ads_timer", "ready", 45.5f);
    Analytics::AppEvent("show_RV", "placement", std::string("revive"));
    Analytics::DesignEvent("unlock_weaponGroup_Fire");
    // One impression writes three lines, to attribution, app and design in that order. With the
    // ten calls above that makes thirteen.
    Impression(0.0125);
    const std::vector<Json> expected = {
        Line("design", "design", {{"eventId", "stage_4_start"}}),
        Line("design", "progression", {{"status", "Start"}, {"stageId", "stage_4"}}),
        Line("app", "stage_4_start", Json::object()),
        Line("design", "progression", {{"status", "Complete"}, {"stageId", "stage_4"}}),
        Line("design", "progression", {{"status", "Fail"}, {"stageId", "stage_4"}}),
        Line("design", "design", {{"eventId", "adsTimer:start"}, {"value", 45.0}}),
        Line("app", "ads_timer", {{"start_level", 3}}),
        Line("app", "ads_timer", {{"ready", 45.5}}),
        Line("app", "show_RV", {{"placement", "revive"}}),
        Line("design", "design", {{"eventId", "unlock_weaponGroup_Fire"}}),
        Line("attribution", "ad_revenue",
             {{"source", "local_mediation"}, {"revenue", 0.0125}, {"currency", "USD"},
              {"adRevenueNetwork", "house_network"}, {"adRevenueUnit", "interstitial"},
              {"adRevenuePlacement", "endLevel"}}),
        Line("app", "ad_impression",
             {{"ad_platform", "local_mediation"}, {"ad_source", "house_network"}, {"ad_unit_name", "interstitial"},
              {"ad_format", "interstitial_main"}, {"currency", "USD"}, {"value", 0.0125}}),
        Line("design", "impression",
             {{"adNetwork", "house_network"}, {"adUnit", "interstitial"}, {"placement", "endLevel"},
              {"instanceName", "interstitial_main"}, {"revenue", 0.0125}}),
    };
    const std::vector<Json> written = LinesFrom(from);
    ASSERT_EQ(written.size(), expected.size());
    // The ordered JSON type keeps its members as a sequence, so this also compares the order of
    // the parameters and not just their values.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i], expected[i]) << "line " << i;
}

TEST_F(AnalyticsTest, AppEventsAreDroppedUntilConfigurationIsReadyButTheAdImpressionIsNot) {
    ASSERT_TRUE(RunUntilCollecting());
    ASSERT_FALSE(config->isConfigReady);
    Analytics::AppEvent("show_int", "placement", std::string("endLevel"));
    Analytics::AppEvent("stage_1_start");
    Analytics::DesignEvent("ads:interstitial:show:endLevel");
    // Reaches the app log although the configuration is not ready, while the two AppEvent calls
    // above leave nothing.
    Impression(0.02);
    std::vector<std::string> appEvents;
    for (const Json& line : EventLines("app")) appEvents.push_back(line["event"]);
    EXPECT_EQ(appEvents, std::vector<std::string>{"ad_impression"});
    EXPECT_EQ(EventLines("attribution").size(), 1u);
    ASSERT_TRUE(RunUntilReady());
    // The same call that was dropped before is now written, so readiness alone made the
    // difference.
    Analytics::AppEvent("show_int", "placement", std::string("endLevel"));
    EXPECT_EQ(EventLines("app").back()["event"], "show_int");
}

// The mediation service is made by a component that may wake after the
// listener; its impressions are heard all the same, and the application's
// pause reaches it.
TEST_F(AnalyticsTest, AMediationServiceMadeAfterTheListenerWokeIsHeardAndTold) {
    Launch();
    ScriptedAdMediation mediation;
    // Set after Launch, when the listener is already awake, so it has to pick up the new service
    // during the frames that follow.
    AdMediation::SetService(&mediation);
    ASSERT_TRUE(RunUntilReady());
    mediation.hooks.onImpressionSuccess.Invoke(AdImpression{0.01, "house", "banner", "", "house_default"});
    EXPECT_EQ(EventLines("attribution").size(), 1u);
    EXPECT_EQ(EventLines("app").back()["event"], "ad_impression");
    ApplicationEvents::Of(*scene).Post(TypeAppEvent::Minimised);
    // A posted event is not acted on at once, so a frame runs before the result is read.
    Frames(1);
    EXPECT_TRUE(mediation.isPaused);
    ApplicationEvents::Of(*scene).Post(TypeAppEvent::Restored);
    Frames(1);
    EXPECT_FALSE(mediation.isPaused);
    // The service is a local object, so the global pointer to it has to be cleared before it goes
    // out of scope.
    AdMediation::SetService(nullptr);
}

TEST_F(AnalyticsTest, AnImpressionWithoutRevenueIsIgnored) {
    Launch();
    ASSERT_TRUE(RunUntilReady());
    // Called directly, because the hook passes an impression object and cannot deliver null.
    revenue->ImpressionSuccessEvent(nullptr);
    Impression(std::nullopt);
    EXPECT_TRUE(EventLines("attribution").empty());
    EXPECT_TRUE(EventLines("app").empty());
}

TEST_F(AnalyticsTest, TheSocialPlatformIsActivatedOncePerLaunchAndNotWithoutItsIds) {
    Launch();
    Frames(20);
    EXPECT_EQ(EventLines("social").size(), 1u);
    EXPECT_EQ(EventLines("social")[0]["event"], "activate_app");
    analyticsSettings.socialClientToken.clear();
    Launch();
    Frames(20);
    // The log outlives a launch, so the count still includes the first launch's line. Staying at 1
    // means that the second launch added nothing.
    EXPECT_EQ(EventLines("social").size(), 1u);
    EXPECT_TRUE(WasLogged("social platform"));
}

// Slow motion and its physics step live through the social platform's own
// screen; game time stands still meanwhile.
TEST_F(AnalyticsTest, HidingTheGameStopsGameTimeAndShowingItBringsBackTheSlowMotion) {
    Launch();
    Frames(10);
    SocialPlatform& social = ServiceRegistry::Of(*scene).socialPlatform();
    ASSERT_TRUE(social.IsInitialized());
    Time::SetTimeScale(0.2f);
    Time::SetFixedDeltaTime(0.02f * 0.2f);
    social.ShowOwnScreen();
    const float hiddenAt = Time::time();
    Frames(10);
    EXPECT_EQ(Time::time(), hiddenAt);
    // The pause is a separate multiplier, so timeScale keeps the slow-motion value while game time
    // stands still, and there is nothing to restore afterwards.
    EXPECT_EQ(Time::timeScale(), 0.2f);
    social.ShowOwnScreen();  // a second screen over the first changes nothing
    // One close is enough after two shows, since the screens are not counted.
    social.CloseOwnScreen();
    EXPECT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    EXPECT_EQ(Time::pauseMultiplier(), 1.0f);
    Frames(1);
    // One frame after closing, game time moves on by a fifth of a frame from exactly where it
    // stopped.
    EXPECT_FLOAT_EQ(Time::time(), hiddenAt + kFrame * 0.2f);
}

}  // namespace
}  // namespace lf::test
