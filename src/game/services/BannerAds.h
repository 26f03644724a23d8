#pragma once
#include "engine/ads/AdError.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// Keeps a banner at the bottom of the screen: requested when advertising
// starts, retried every 5 seconds after a failure, with its backdrop shown
// behind it once one has loaded.
class BannerAds : public Component {
public:
    LF_COMPONENT(BannerAds)

    Ref<GameObject> banerBgGo;  // the backdrop behind the banner

    void Initialize();
    void LoadBaner();
    void Deactive();

    // The service's hooks.
    void OnLoaded();
    void OnLoadFailed(const AdError& error);
    void OnClicked();
    void OnScreenPresented();
    void OnScreenDismissed();
    void OnLeftApplication();

    void VisitFields(FieldVisitor& v) override { v("banerBgGo", banerBgGo); }
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
