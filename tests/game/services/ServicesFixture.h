#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/RemoteConfigSettings.h"

namespace lf {
class AdRevenueListener;
class AdsManager;
class Config;
class InterstitialAds;
class SDK;
}  // namespace lf

namespace lf::test {

// The service side of a launch built in code: the platform services over
// a data directory and a remote document of the test's own, then Config,
// the analytics start-up and the revenue listener, in the game's order.
class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    ServicesFixture();
    ~ServicesFixture() override;

    // The remote document holds `values` (a JSON object's text).
    void WriteRemoteValues(const std::string& values);
    void Launch();
    void Frames(int count);
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 200);
    // Every line of the event log, parsed.
    std::vector<nlohmann::ordered_json> EventLines() const;
    std::vector<nlohmann::ordered_json> EventLines(const std::string& service) const;
    bool WasLogged(const std::string& part) const;

    std::filesystem::path folder;
    RemoteConfigSettings remoteSettings;
    AnalyticsSettings analyticsSettings;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<MainLoop> loop;
    Config* config = nullptr;
    SDK* sdk = nullptr;
    AdRevenueListener* revenue = nullptr;
    AdsManager* ads = nullptr;
    InterstitialAds* interstitial = nullptr;
    std::vector<std::string> logged;
};

}  // namespace lf::test
