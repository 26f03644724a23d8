#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/ads/AdNetworkSettings.h"
#include "engine/ads/TypeAdOnScreen.h"

namespace lf {

// An ad-mediation service that runs on the device itself, behaving as a
// networked one does: loads take time and may find no advert, an offline
// phone loads nothing, a loaded advert may still fail to show, a video pays
// only when watched to its end, and every advert shown is an impression
// with a revenue figure. Its clock is `Advance` (real seconds, stopped while
// the application is paused); hooks are raised from there, in order, never
// inside the call that asked for the work. What it shows is for an overlay
// to draw (`onScreen()` and the queries below), and the player's taps on
// that overlay come back through `Close...` and `Click...`.
class LocalAdNetwork : public AdMediation {
public:
    explicit LocalAdNetwork(std::shared_ptr<const AdNetworkSettings> settings);

    void Init(const std::string& appKey, const std::vector<TypeAdUnit>& units) override;
    bool isInitialized() const override { return isInitialized_; }
    bool IsInterstitialReady() const override { return interstitial_.state == TypeLoad::Loaded; }
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override { return rewarded_.state == TypeLoad::Loaded; }
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadBanner(TypeBannerSize size, TypeBannerPosition position) override;
    void HideBanner() override;
    void OnApplicationPause(bool isPaused) override { isPaused_ = isPaused; }

    // Moves the network's clock on and raises whatever became due.
    void Advance(float seconds);
    // The phone's connection, switched off and on (the settings give the start).
    void SetOffline(bool isOffline) { isOffline_ = isOffline; }
    bool isOffline() const { return isOffline_; }
    bool isPaused() const { return isPaused_; }

    // What is on screen, for the overlay.
    TypeAdOnScreen onScreen() const { return screen_.type; }
    const AdCreative* screenCreative() const { return screen_.creative; }
    const std::string& screenPlacement() const { return screen_.placement; }
    float screenSeconds() const { return screen_.seconds; }
    // Seconds until the interstitial's close button appears (0: it is there).
    float interstitialCloseIn() const;
    // 0 to 1 along the video; 1 once it has played to its end.
    float videoProgress() const;
    bool isVideoEnded() const { return screen_.isEnded; }
    bool canCloseVideo() const;
    bool isBannerShown() const { return banner_.state == TypeLoad::Loaded; }
    const AdCreative* bannerCreative() const { return banner_.creative; }
    TypeBannerPosition bannerPosition() const { return bannerPosition_; }
    const AdNetworkSettings& settings() const { return *settings_; }

    // The player's taps on the overlay. Closing before the close button
    // shows does nothing.
    void CloseInterstitial();
    void CloseRewardedVideo();
    void ClickAd();
    void ClickBanner();

private:
    enum class TypeLoad { None, Loading, Loaded };
    struct Slot {
        TypeLoad state = TypeLoad::None;
        int generation = 0;  // a load or refresh of an older generation is dropped
        const AdNetworkDemand* network = nullptr;
        const AdCreative* creative = nullptr;
    };
    struct Screen {
        TypeAdOnScreen type = TypeAdOnScreen::None;
        std::string placement;
        float seconds = 0;
        bool isEnded = false;
        const AdNetworkDemand* network = nullptr;
        const AdCreative* creative = nullptr;
    };
    struct Timer {
        double due = 0;
        uint64_t order = 0;
        std::function<void()> run;
    };

    void After(double seconds, std::function<void()> run);
    void Soon(std::function<void()> run) { After(0, std::move(run)); }
    void RunDueTimers();
    float Roll();
    float Latency();
    bool Fills(float rate);
    void Fill(Slot& slot);
    std::optional<AdError> LoadRefusal() const;

    void FinishInterstitialLoad(int generation);
    void StartVideoLoad();
    void FinishVideoLoad(int generation);
    void StartBannerLoad();
    void FinishBannerLoad(int generation);
    void AdvanceScreen(float seconds);
    void Open(TypeAdOnScreen type, const std::string& placement, Slot& slot);
    void RaiseImpression(TypeAdUnit unit, const AdNetworkDemand* network, const std::string& placement);
    AdPlacementInfo PlacementInfo() const;

    std::shared_ptr<const AdNetworkSettings> settings_;
    std::mt19937 random_;
    bool isInitialized_ = false;
    bool isInitRefused_ = false;
    bool isOffline_ = false;
    bool isPaused_ = false;
    double clock_ = 0;
    uint64_t timerOrder_ = 0;
    std::vector<Timer> timers_;
    Slot interstitial_;
    Slot rewarded_;
    Slot banner_;
    TypeBannerPosition bannerPosition_ = TypeBannerPosition::Bottom;
    Screen screen_;
};

}  // namespace lf
