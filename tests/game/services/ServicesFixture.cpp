/*
 * Gives each test a temporary data directory and a small scene of service components, steps it
 * frame by frame and reads back what was logged. The constructor prepares the directory and
 * default settings, and Launch hands those settings to the scene's registry, so a test changes
 * them before Launch. Log lines gather in memory from construction on, while analytics events are
 * read from a file in the directory.
 */
#include "game/services/ServicesFixture.h"

#include <fstream>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/AdRevenueListener.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/SDK.h"

namespace lf::test {

ServicesFixture::ServicesFixture() {
    Log::SetQuiet(true);
    Log::SetListener([this](std::string_view line) { logged.emplace_back(line); });
    // mkdtemp overwrites the six X characters in place, so the path needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "lashfall-game-services-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    AppInfo::SetPersistentDataPath(folder);
    remoteSettings.document = (folder / "remote_values.json").string();
    remoteSettings.latency = 0.2f;
    remoteSettings.fetchLatency = 0.5f;
    analyticsSettings.designGameKey = "game-key";
    analyticsSettings.designSecretKey = "secret-key";
    analyticsSettings.appAnalyticsAppId = "app-id";
    analyticsSettings.attributionAppToken = "app-token";
    analyticsSettings.socialAppId = "social-id";
    analyticsSettings.socialClientToken = "social-token";
    analyticsSettings.dependencyLatency = 0.3f;
    analyticsSettings.socialLatency = 0.1f;
    WriteRemoteValues("{}");
    Analytics::Clear();
}

ServicesFixture::~ServicesFixture() {
    // The loop refers to the scene, so it goes first, and both go while the data directory and the
    // log listener are still in place.
    loop.reset();
    scene.reset();
    Time::SetPauseMultiplier(1);
    Log::SetListener({});
    AppInfo::ResetPersistentDataPath();
    // This overload reports a failure through ec, since an exception leaving a destructor would
    // end the process.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void ServicesFixture::WriteRemoteValues(const std::string& values) {
    std::ofstream(folder / "remote_values.json") << values;
}

void ServicesFixture::Launch() {
    scene = std::make_unique<Scene>();
    loop = std::make_unique<MainLoop>(*scene);
    ServiceRegistry& registry = ServiceRegistry::Of(*scene);
    registry.SetRemoteConfigSettings(remoteSettings);
    registry.SetAnalyticsSettings(analyticsSettings);
    scene->BeginBuild();
    config = &scene->CreateObject("Config").AddComponent<Config>();
    config->adsConfig.intGraceLevel = {"int_grace_level", 3};
    config->adsConfig.intGraceTime = {"int_grace_time", 60};
    config->adsConfig.cooldownBetweenINTs = {"cooldown_between_ints", 45};
    config->adsConfig.cooldownAfterRVs = {"cooldown_after_rvs", 30};
    config->adsConfig.isShowIntIfFail = {"is_show_int_if_fail", true};
    config->adsConfig.isIntInStage = {"is_int_in_stage", false};
    GameObject& analytics = scene->CreateObject("Analytics");
    sdk = &analytics.AddComponent<SDK>();
    revenue = &analytics.AddComponent<AdRevenueListener>();
    GameObject& adsGo = scene->CreateObject("Ads");
    ads = &adsGo.AddComponent<AdsManager>();
    interstitial = &adsGo.AddComponent<InterstitialAds>();
    ads->interstitialAds = interstitial;
    scene->EndBuild();
    // The loop walks a copy of the root list, so objects created while waking cannot invalidate
    // it.
    const std::vector<GameObject*> roots = scene->roots();
    for (GameObject* root : roots) scene->WakeTree(*root);
}

void ServicesFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) loop->Frame(kFrame);
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame. The default 200 frames of 0.05 make 10 seconds.
bool ServicesFixture::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        loop->Frame(kFrame);
    }
    return done();
}

std::vector<nlohmann::ordered_json> ServicesFixture::EventLines() const {
    std::vector<nlohmann::ordered_json> lines;
    // A log that does not exist yet gives an empty result, while a malformed line makes parse
    // throw.
    std::ifstream in(folder / analyticsSettings.eventLog);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

std::vector<nlohmann::ordered_json> ServicesFixture::EventLines(const std::string& service) const {
    std::vector<nlohmann::ordered_json> lines;
    for (auto& line : EventLines()) {
        // A line without a service key yields null here, which equals no string, so it is left
        // out.
        if (line["service"] == service) lines.push_back(line);
    }
    return lines;
}

bool ServicesFixture::WasLogged(const std::string& part) const {
    for (const auto& line : logged) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace lf::test
