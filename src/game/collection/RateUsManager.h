#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// The rate prompt offered once after a won level. The star row arrives with
// its screen; opening and closing are here, and closing is what lets the
// end of the level go on (an interstitial, or the treasure).
class RateUsManager : public Component {
public:
    LF_COMPONENT(RateUsManager)

    Ref<GameObject> rateUsPanelGo;
    Ref<GameObject> rateUsGo;
    Ref<GameObject> rateThanksGo;
    int currentRate = 0;
    bool isActive = false;
    bool isClick = false;

    void Active(bool isOpen);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void Open();
    void Close();
};

}  // namespace lf
