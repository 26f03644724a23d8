#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/ui/Sprite.h"
#include "game/collection/StoreSettings.h"

namespace lf {

class Image;
class RateStar;

// The rate prompt offered once after a won level from level 2 on. A rating
// of four or five sends the player to the game's store page; one to three
// show a thank-you view. Closing it sets the save's isRateUs for good and
// lets the end of the level go on (an interstitial, or the treasure).
class RateUsManager : public Component {
public:
    LF_COMPONENT(RateUsManager)

    static constexpr int kMaxRate = 5;
    static constexpr int kStoreRate = 4;        // from here on the store page opens
    static constexpr float kRateDelay = 0.5f;   // the lit stars show before the answer

    Ref<GameObject> rateUsPanelGo;
    Ref<GameObject> rateUsGo;
    Ref<GameObject> rateThanksGo;
    Ref<Image> rateUsIm;
    Ref<Image> rateThanksIm;
    std::vector<Asset<Sprite>> emojis;  // indexed by the rating, 0 to 5
    std::vector<Vec4> onCol;
    std::vector<Vec4> offCol;
    std::vector<Ref<Image>> buttonIms;
    std::vector<Ref<RateStar>> rateStars;
    int currentRate = 0;
    bool isActive = false;
    bool isClick = false;
    Asset<StoreSettings> storeSettings;

    RateUsManager() { SkipFrameHooks(); }
    void Awake() override;

    void Active(bool isOpen);
    void SetRate(int rate);
    void ClickRate();
    void Rate();
    void SetActiveButton(bool value);
    // The store page of this application; none when the platform's
    // identifier or the store's address fails its check.
    std::optional<std::string> StoreUrl() const;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void Open();
    void Close();
    void UpdateLook(int rate);
    void OpenStorePage();
};

}  // namespace lf
