#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Image;
class LocalAdMediation;
class LocalAdNetwork;
class RectTransform;
class Text;
struct AdCreative;

// Draws what the local ad network shows, over the game: the interstitial
// (full screen, a countdown, then a close button), the rewarded video (an
// animated card with a progress bar, a close button once it may be skipped)
// and the banner strip. The buttons of its layout call the operations below.
class AdOverlay : public Component {
public:
    LF_COMPONENT(AdOverlay)

    Ref<LocalAdMediation> mediation;

    Ref<GameObject> interstitialGo;
    Ref<Image> interstitialBgImage;
    Ref<Image> interstitialIconImage;
    Ref<RectTransform> interstitialArtRt;
    Ref<RectTransform> interstitialRaysRt;
    Ref<Text> interstitialTitleUi;
    Ref<Text> interstitialTaglineUi;
    Ref<Image> interstitialInstallImage;
    Ref<GameObject> countdownGo;
    Ref<Text> countdownTextUi;
    Ref<Image> countdownRingImage;
    Ref<GameObject> interstitialCloseGo;

    Ref<GameObject> videoGo;
    Ref<RectTransform> videoCardRt;
    Ref<Image> videoScreenImage;
    Ref<Image> videoIconImage;
    Ref<RectTransform> videoArtRt;
    std::vector<Ref<RectTransform>> videoSparkRts;
    Ref<Text> videoTitleUi;
    Ref<Text> videoTimeTextUi;
    Ref<Image> videoProgressImage;
    Ref<GameObject> videoCloseGo;
    Ref<GameObject> videoDoneGo;

    Ref<GameObject> bannerGo;
    Ref<Image> bannerIconImage;
    Ref<Image> bannerInstallImage;
    Ref<Text> bannerTitleUi;
    Ref<Text> bannerTaglineUi;

    void LateUpdate() override;

    void CloseInterstitial();
    void CloseRewardedVideo();
    void ClickAd();
    void ClickBanner();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    LocalAdNetwork* Network() const;
    void ShowInterstitial(const LocalAdNetwork& network);
    void ShowVideo(const LocalAdNetwork& network);
    void ShowBanner(const LocalAdNetwork& network);
    void AnimateVideoArt(float seconds);
    static void Dress(const AdCreative* creative, const Ref<Image>& icon, const Ref<Text>& title, const Ref<Text>& tagline);
};

}  // namespace lf
