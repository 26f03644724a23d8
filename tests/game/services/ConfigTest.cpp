/*
 * Follows the ads configuration from the defaults in the scene, through the remote service taking
 * them, to fetched values becoming active, including bad values, a failed fetch and missing
 * dependencies. Most tests write a remote document, call Launch, and run frames until a stage is
 * reached, since every stage takes time. Being ready and having fetched values are separate
 * stages, and the first comes before the second. The last two tests build scene content directly
 * and check that invalid settings are refused with the path of the field.
 */
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/TreeBuilder.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/ServicesFixture.h"
#include "game/services/ServicesTypes.h"

namespace lf::test {
namespace {

class ConfigTest : public ServicesFixture {
protected:
    // Takes the parameter's remote name from the scene's own data and asks by that name, so a
    // wrong name in the scene shows up here as well.
    int Int(ConfigParameterInt AdsConfig::*p) const { return config->GetRemoteConfigInt((config->adsConfig.*p).name); }
    bool Flag(ConfigParameterBool AdsConfig::*p) const {
        return config->GetRemoteConfigBool((config->adsConfig.*p).name);
    }
    // Ready, and the fetched values active (the service has answered the activation).
    bool RunUntilActivated() {
        auto& service = *ServiceRegistry::Of(*scene).remoteConfig();
        // Watches a single key, so a document used with this wait must contain int_grace_level or
        // the condition is not met.
        return RunUntil([&] { return service.GetValue("int_grace_level").source() == TypeValueSource::Remote; });
    }
};

TEST_F(ConfigTest, TheSceneDefaultsServeUntilTheServiceHasTakenThemAndTheFetchedValuesAfterActivation) {
    WriteRemoteValues(R"({"int_grace_level": 5, "int_grace_time": 20, "is_int_in_stage": true})");
    Launch();
    EXPECT_FALSE(config->isConfigReady);
    // Not ready yet, so this 3 comes from the scene's default and not from the service.
    EXPECT_EQ(Int(&AdsConfig::intGraceLevel), 3);
    ASSERT_TRUE(RunUntil([&] { return config->isConfigReady; }));
    // Ready and not yet fetched: the service answers with the defaults it was given.
    EXPECT_EQ(Int(&AdsConfig::intGraceLevel), 3);
    EXPECT_FALSE(Flag(&AdsConfig::isIntInStage));
    ASSERT_TRUE(RunUntilActivated());
    EXPECT_EQ(Int(&AdsConfig::intGraceLevel), 5);
    EXPECT_EQ(Int(&AdsConfig::intGraceTime), 20);
    // A key that the document leaves out keeps its default even after activation.
    EXPECT_EQ(Int(&AdsConfig::cooldownBetweenINTs), 45);  // not in the document
    EXPECT_TRUE(Flag(&AdsConfig::isIntInStage));
}

TEST_F(ConfigTest, ABadValueInTheDocumentKeepsItsDefaultAndIsLoggedWithTheFileAndTheField) {
    // One good value stands beside a text for a number, a negative number and a text for a flag. A
    // bad entry costs just its own value: 5 is taken, while 60, 30 and true remain.
    WriteRemoteValues(R"({"int_grace_level": 5, "int_grace_time": "soon", "cooldown_after_rvs": -30,
                          "is_show_int_if_fail": "no"})");
    Launch();
    ASSERT_TRUE(RunUntilActivated());
    EXPECT_EQ(Int(&AdsConfig::intGraceLevel), 5);
    EXPECT_EQ(Int(&AdsConfig::intGraceTime), 60);
    EXPECT_EQ(Int(&AdsConfig::cooldownAfterRVs), 30);
    EXPECT_TRUE(Flag(&AdsConfig::isShowIntIfFail));
    const std::string file = remoteSettings.document;
    EXPECT_TRUE(WasLogged(file + ": int_grace_time:"));
    EXPECT_TRUE(WasLogged(file + ": cooldown_after_rvs:"));
    EXPECT_TRUE(WasLogged(file + ": is_show_int_if_fail:"));
}

TEST_F(ConfigTest, ARemoteIntegerBeyondThirtyTwoBitsKeepsItsLowBits) {
    WriteRemoteValues(R"({"int_grace_level": 4294967303})");  // 2^32 + 7
    Launch();
    ASSERT_TRUE(RunUntilActivated());
    // Taking off 2^32 = 4294967296 leaves 7. The value is neither clamped nor replaced by the
    // default of 3.
    EXPECT_EQ(Int(&AdsConfig::intGraceLevel), 7);
}

TEST_F(ConfigTest, AFailedFetchGoesOnWithTheDefaults) {
    remoteSettings.isOffline = true;
    WriteRemoteValues(R"({"int_grace_level": 5})");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return config->isConfigReady; }));
    // Readiness does not wait for the fetch, so more frames are needed for the failure to arrive.
    Frames(40);
    EXPECT_EQ(ServiceRegistry::Of(*scene).remoteConfig()->Info().lastFetchStatus, TypeFetchStatus::Failure);
    EXPECT_EQ(Int(&AdsConfig::intGraceLevel), 3);
}

TEST_F(ConfigTest, WithoutTheAnalyticsDependenciesConfigurationNeverStartsAndAppEventsStayDropped) {
    analyticsSettings.isDependencyAvailable = false;
    Launch();
    // There is no condition to wait for when something must not happen, so a fixed number of
    // frames runs instead.
    Frames(60);
    EXPECT_FALSE(config->isConfigReady);
    EXPECT_TRUE(WasLogged("UnavailableOther"));
    Analytics::AppEvent("show_int", "placement", std::string("endLevel"));
    Analytics::DesignEvent("ads:interstitial:show:endLevel");
    EXPECT_TRUE(EventLines("app").empty());
    // Design events do not depend on the configuration, so this one is written while the app event
    // is dropped.
    EXPECT_EQ(EventLines("design").size(), 1u);
}

// Readiness cuts a running countdown longer than the grace time, and leaves a shorter one.
TEST_F(ConfigTest, ReadinessCutsARunningInterstitialCountdownToTheGraceTime) {
    for (const auto& [running, expected] : {std::pair{500.0f, 60.0f}, std::pair{30.0f, 30.0f}}) {
        SCOPED_TRACE(running);
        Launch();
        ads->isActive = true;
        interstitial->isTimerAds = true;
        // Set between Launch and readiness, since the cut happens at the moment of becoming ready.
        // The grace time is the default 60, so 500 becomes 60 and 30 stays.
        interstitial->currentTimerAds = running;
        ASSERT_TRUE(RunUntil([&] { return config->isConfigReady; }));
        EXPECT_EQ(interstitial->currentTimerAds, expected);
    }
}

TEST(ConfigContentTest, AMissingSharedOrNegativeDefaultIsNamedWithItsField) {
    RegisterServicesTypes();
    struct Case {
        int graceTime;
        std::string last;
        const char* field;
    };
    // The first case shares the name a with intGraceLevel, the second has an empty name, the third
    // leaves the parameter out, and the fourth has a unique name but a negative grace time.
    const Case cases[] = {
        {60, R"(, "isIntInStage": {"name": "a", "defaultValue": false})", "/adsConfig/isIntInStage/name"},
        {60, R"(, "isIntInStage": {"name": "", "defaultValue": false})", "/adsConfig/isIntInStage/name"},
        {60, "", "/adsConfig/isIntInStage/name"},
        {-60, R"(, "isIntInStage": {"name": "f", "defaultValue": false})", "/adsConfig/intGraceTime/defaultValue"},
    };
    for (const Case& c : cases) {
        const std::string text = R"({"name": "C", "components": [{"type": "Config", "adsConfig": {)"
                                 R"("intGraceLevel": {"name": "a", "defaultValue": 3}, "intGraceTime": {"name": "b", "defaultValue": )" +
                                 std::to_string(c.graceTime) +
                                 R"(}, "cooldownBetweenINTs": {"name": "c", "defaultValue": 45}, )"
                                 R"("cooldownAfterRVs": {"name": "d", "defaultValue": 30}, )"
                                 R"("isShowIntIfFail": {"name": "e", "defaultValue": true})" +
                                 c.last + "}}]}";
        Scene other;
        TreeBuilder builder(other, "game.json");
        try {
            builder.Build(nlohmann::ordered_json::parse(text), nullptr);
            // Reached just when Build throws nothing, which is the failure here.
            ADD_FAILURE() << "accepted " << c.graceTime << c.last;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("game.json: /components/0") + c.field), std::string::npos) << e.what();
        }
    }
}

TEST(ConfigContentTest, ACountdownTickThatWouldNeverEndIsRefused) {
    RegisterServicesTypes();
    // The empty string leaves the field out, and that is refused too, so the content has to state
    // a tick above zero.
    for (const char* tick : {R"(, "timeStepLoadAds": 0)", R"(, "timeStepLoadAds": -1)", ""}) {
        const std::string text = std::string(R"({"name": "I", "components": [{"type": "InterstitialAds")") + tick + "}]}";
        Scene other;
        TreeBuilder builder(other, "game.json");
        try {
            builder.Build(nlohmann::ordered_json::parse(text), nullptr);
            ADD_FAILURE() << "accepted '" << tick << "'";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("game.json: /components/0/timeStepLoadAds"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lf::test
