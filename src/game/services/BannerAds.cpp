/*
 * Requests the bottom banner, shows its backdrop once it has loaded and asks again after a
 * failure. Initialize subscribes to the mediation hooks, and the service's answers come back
 * through the handlers. Loading and both result handlers first check that advertising is active.
 */
#include "game/services/BannerAds.h"

#include "engine/ads/AdMediation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AdsManager.h"

namespace lf {

namespace {

// Seconds before a failed banner is asked for again.
constexpr float kRetrySeconds = 5;

// False as well while no manager is registered, so a banner alone in a scene requests nothing.
bool isAdvertising() { return AdsManager::ins && AdsManager::ins->isActive; }

}  // namespace

void BannerAds::Initialize() {
    AdMediationHooks& hooks = AdMediation::Service().hooks;
    hooks.onBannerLoaded.AddListener(*this, [this] { OnLoaded(); });
    hooks.onBannerLoadFailed.AddListener(*this, [this](const AdError& e) { OnLoadFailed(e); });
    hooks.onBannerClicked.AddListener(*this, [this] { OnClicked(); });
    hooks.onBannerScreenPresented.AddListener(*this, [this] { OnScreenPresented(); });
    hooks.onBannerScreenDismissed.AddListener(*this, [this] { OnScreenDismissed(); });
    hooks.onBannerLeftApplication.AddListener(*this, [this] { OnLeftApplication(); });
    // Comes after the subscriptions, so that even an answer given during the call finds its
    // listeners.
    LoadBaner();
}

void BannerAds::LoadBaner() {
    if (!isAdvertising()) return;
    AdMediation::Service().LoadBanner(TypeBannerSize::Banner, TypeBannerPosition::Bottom);
}

void BannerAds::OnLoaded() {
    // The answer may arrive after advertising was switched off; the banner and its backdrop are
    // then hidden.
    if (!isAdvertising()) {
        Deactive();
        return;
    }
    Log::Info("ads: banner loaded");
    if (banerBgGo && !banerBgGo->activeSelf()) banerBgGo->SetActive(true);
}

void BannerAds::OnLoadFailed(const AdError& error) {
    if (!isAdvertising()) {
        Deactive();
        return;
    }
    // Each failure books one further attempt. LoadBaner checks the advertising state again when
    // the delay ends, so the chain of retries stops once advertising is inactive.
    Invoke<&BannerAds::LoadBaner>(kRetrySeconds);
    Log::Info("ads: banner load failed: {} {}", error.code, error.description);
}

void BannerAds::Deactive() {
    AdMediation::Service().HideBanner();
    if (banerBgGo) banerBgGo->SetActive(false);
}

void BannerAds::OnClicked() { Log::Info("ads: banner clicked"); }

void BannerAds::OnScreenPresented() { Log::Info("ads: banner screen presented"); }

void BannerAds::OnScreenDismissed() { Log::Info("ads: banner screen dismissed"); }

void BannerAds::OnLeftApplication() { Log::Info("ads: banner left the application"); }

void BannerAds::VisitOperations(OperationVisitor& v) {
    v("LoadBaner", this, &BannerAds::LoadBaner);
    v("Deactive", this, &BannerAds::Deactive);
}

}  // namespace lf
