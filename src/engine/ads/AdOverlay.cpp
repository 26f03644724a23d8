/*
 * Copies the state of the local ad network onto the UI objects in each LateUpdate and passes
 * button presses back to it. No advert state is kept here: the creative, the elapsed seconds and
 * the progress are read from the network anew, and the animations are computed from the elapsed
 * seconds alone. LateUpdate first switches the three root objects on or off, then fills those that
 * are visible. Whether a press to close counts is decided by the network, and its effect is drawn
 * by the next LateUpdate. References left unset are skipped.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/ads/LocalAdMediation.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace lf {

namespace {

// Acts on a change alone, so calling it every frame does not activate an object again and again.
void Show(const Ref<GameObject>& go, bool isShown) {
    if (go && go->activeSelf() != isShown) go->SetActive(isShown);
}

void Write(const Ref<Text>& text, const std::string& value) {
    if (text && text->text != value) text->SetText(value);
}

// Replaces the colour but keeps the image's own alpha, so the transparency set in the layout
// survives.
void Tint(const Ref<Image>& image, const Vec4& colour) {
    if (image) image->color = Vec4(Vec3(colour), image->color.a);
}

Vec4 Darker(const Vec4& colour, float f) { return Vec4(Vec3(colour) * f, colour.a); }

// A gentle breathing scale, the way store adverts draw the eye to the button.
void Pulse(const Ref<RectTransform>& rt, float seconds, float amount, float speed) {
    if (!rt) return;
    const float s = 1 + amount * std::sin(seconds * speed);
    rt->transform().SetLocalScale(Vec3(s, s, 1));
}

// Swings the scale around 1: an amount of 0.05 moves it between 0.95 and 1.05. It overwrites the
// local scale, so a scale set in the layout is lost.
void Pulse(const Ref<Image>& image, float seconds, float amount, float speed) {
    if (!image) return;
    const float s = 1 + amount * std::sin(seconds * speed);
    image->transform().SetLocalScale(Vec3(s, s, 1));
}

// Rounds up, so 4.2 reads as 5 and 0.1 as 1, and 0 appears just when the time has run out.
int WholeSecondsLeft(float seconds) { return static_cast<int>(std::ceil(std::max(seconds, 0.0f))); }

}  // namespace

// Null while the mediation is unset or has no network yet, so callers have to check the result.
LocalAdNetwork* AdOverlay::Network() const { return mediation ? mediation->network() : nullptr; }

void AdOverlay::LateUpdate() {
    const LocalAdNetwork* network = Network();
    const TypeAdOnScreen screen = network ? network->onScreen() : TypeAdOnScreen::None;
    Show(interstitialGo, screen == TypeAdOnScreen::Interstitial);
    Show(videoGo, screen == TypeAdOnScreen::RewardedVideo);
    Show(bannerGo, network && network->isBannerShown());
    // The roots are switched before this return, so adverts disappear from the screen when the
    // network goes away.
    if (!network) return;
    if (screen == TypeAdOnScreen::Interstitial) ShowInterstitial(*network);
    if (screen == TypeAdOnScreen::RewardedVideo) ShowVideo(*network);
    // The banner does not depend on the full-screen advert, so both can be drawn in the same
    // frame.
    if (network->isBannerShown()) ShowBanner(*network);
}

// With no creative the previous texts and icon stay as they are.
void AdOverlay::Dress(const AdCreative* creative, const Ref<Image>& icon, const Ref<Text>& title,
                      const Ref<Text>& tagline) {
    if (!creative) return;
    Write(title, creative->title);
    Write(tagline, creative->tagline);
    // Comparing paths first means a sprite is loaded and set when the advert changes, not in every
    // frame.
    if (icon && (!icon->sprite || icon->sprite.path() != creative->icon)) icon->SetSprite(Assets::Load<Sprite>(creative->icon));
}

void AdOverlay::ShowInterstitial(const LocalAdNetwork& network) {
    const AdCreative* creative = network.screenCreative();
    const float t = network.screenSeconds();
    Dress(creative, interstitialIconImage, interstitialTitleUi, interstitialTaglineUi);
    if (creative) {
        Tint(interstitialBgImage, Darker(creative->color, 0.55f));
        Tint(interstitialInstallImage, creative->color);
    }
    // 18 degrees a second make a full turn in 20 seconds.
    if (interstitialRaysRt) interstitialRaysRt->transform().SetLocalEulerAngles(Vec3(0, 0, -t * 18.0f));
    Pulse(interstitialArtRt, t, 0.04f, 2.6f);
    Pulse(interstitialInstallImage, t, 0.05f, 5.0f);
    // The countdown and the close button swap at zero, the same limit at which the network starts
    // to accept the close.
    const float closeIn = network.interstitialCloseIn();
    Show(countdownGo, closeIn > 0);
    Show(interstitialCloseGo, closeIn <= 0);
    Write(countdownTextUi, std::to_string(WholeSecondsLeft(closeIn)));
    const float delay = network.settings().interstitialCloseDelay;
    // The ring shows the share of the delay still left: 3 of 5 seconds fill 0.6 of it. A delay of
    // 0 would divide by zero, hence the test.
    if (countdownRingImage) countdownRingImage->SetFillAmount(delay > 0 ? closeIn / delay : 0);
}

void AdOverlay::ShowVideo(const LocalAdNetwork& network) {
    const AdCreative* creative = network.screenCreative();
    const float t = network.screenSeconds();
    // The card has no tagline, and Write skips the empty reference.
    Dress(creative, videoIconImage, videoTitleUi, Ref<Text>());
    if (creative) Tint(videoScreenImage, Darker(creative->color, 0.7f));
    if (videoProgressImage) videoProgressImage->SetFillAmount(network.videoProgress());
    // Derived from the progress: at 0.2 of a 15-second video, 12 seconds are left. Once the video
    // has ended the result is 0.
    const float left = network.settings().rewardedVideoLength * (1 - network.videoProgress());
    Write(videoTimeTextUi, network.isVideoEnded() ? "已获得奖励！" : "奖励将在 " + std::to_string(WholeSecondsLeft(left)) + " 秒后发放");
    Show(videoCloseGo, network.canCloseVideo());
    Show(videoDoneGo, network.isVideoEnded());
    // The card rises into place over its first third of a second.
    if (videoCardRt) videoCardRt->SetAnchoredPosition(Vec2(0, -240.0f * std::pow(1 - std::min(t / 0.35f, 1.0f), 3.0f)));
    AnimateVideoArt(t);
}

void AdOverlay::AnimateVideoArt(float seconds) {
    if (videoArtRt) {
        // The absolute value turns the sine into a bounce: the art rises up to 26 units and does
        // not drop below its base line.
        videoArtRt->SetAnchoredPosition(Vec2(0, 26.0f * std::abs(std::sin(seconds * 3.2f))));
        videoArtRt->transform().SetLocalEulerAngles(Vec3(0, 0, 8.0f * std::sin(seconds * 1.7f)));
    }
    // Coins rain through the video's frame, each on its own lane and pace.
    for (size_t i = 0; i < videoSparkRts.size(); ++i) {
        RectTransform* rt = videoSparkRts[i].get();
        if (!rt) continue;
        // Spreads the coins from 0 to 1 across the frame: five of them get 0, 0.25, 0.5, 0.75 and
        // 1. The lower limit of 1 keeps a single coin from dividing zero by zero.
        const float lane = static_cast<float>(i) / static_cast<float>(std::max<size_t>(videoSparkRts.size() - 1, 1));
        // Coins fall at 150, 187 or 224 units a second, start 173 units apart and wrap after 620.
        // Coin 1 after 2 seconds has fallen 374 + 173 = 547, which puts it at 310 - 547 = -237.
        const float fall = std::fmod(seconds * (150.0f + 37.0f * static_cast<float>(i % 3)) + 173.0f * static_cast<float>(i), 620.0f);
        rt->SetAnchoredPosition(Vec2(-330.0f + 660.0f * lane, 310.0f - fall));
        rt->transform().SetLocalEulerAngles(Vec3(0, 0, seconds * (90.0f + 40.0f * static_cast<float>(i))));
    }
}

void AdOverlay::ShowBanner(const LocalAdNetwork& network) {
    const AdCreative* creative = network.bannerCreative();
    Dress(creative, bannerIconImage, bannerTitleUi, bannerTaglineUi);
    if (creative) Tint(bannerInstallImage, creative->color);
}

// Needs no check of the countdown, as the network ignores a close that comes too early.
void AdOverlay::CloseInterstitial() {
    if (LocalAdNetwork* network = Network()) network->CloseInterstitial();
}

void AdOverlay::CloseRewardedVideo() {
    if (LocalAdNetwork* network = Network()) network->CloseRewardedVideo();
}

void AdOverlay::ClickAd() {
    if (LocalAdNetwork* network = Network()) network->ClickAd();
}

void AdOverlay::ClickBanner() {
    if (LocalAdNetwork* network = Network()) network->ClickBanner();
}

void AdOverlay::VisitFields(FieldVisitor& v) {
    v("mediation", mediation);
    v("interstitialGo", interstitialGo);
    v("interstitialBgImage", interstitialBgImage);
    v("interstitialIconImage", interstitialIconImage);
    v("interstitialArtRt", interstitialArtRt);
    v("interstitialRaysRt", interstitialRaysRt);
    v("interstitialTitleUi", interstitialTitleUi);
    v("interstitialTaglineUi", interstitialTaglineUi);
    v("interstitialInstallImage", interstitialInstallImage);
    v("countdownGo", countdownGo);
    v("countdownTextUi", countdownTextUi);
    v("countdownRingImage", countdownRingImage);
    v("interstitialCloseGo", interstitialCloseGo);
    v("videoGo", videoGo);
    v("videoCardRt", videoCardRt);
    v("videoScreenImage", videoScreenImage);
    v("videoIconImage", videoIconImage);
    v("videoArtRt", videoArtRt);
    v("videoSparkRts", videoSparkRts);
    v("videoTitleUi", videoTitleUi);
    v("videoTimeTextUi", videoTimeTextUi);
    v("videoProgressImage", videoProgressImage);
    v("videoCloseGo", videoCloseGo);
    v("videoDoneGo", videoDoneGo);
    v("bannerGo", bannerGo);
    v("bannerIconImage", bannerIconImage);
    v("bannerInstallImage", bannerInstallImage);
    v("bannerTitleUi", bannerTitleUi);
    v("bannerTaglineUi", bannerTaglineUi);
}

// Offers the button operations by name, so a layout can refer to them without knowing the class.
void AdOverlay::VisitOperations(OperationVisitor& v) {
    v("CloseInterstitial", this, &AdOverlay::CloseInterstitial);
    v("CloseRewardedVideo", this, &AdOverlay::CloseRewardedVideo);
    v("ClickAd", this, &AdOverlay::ClickAd);
    v("ClickBanner", this, &AdOverlay::ClickBanner);
}

}  // namespace lf
