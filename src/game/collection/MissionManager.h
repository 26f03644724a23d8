#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// The missions. The mission rows arrive with the missions screen; until then
// there is no mission to count for, and the manager only drives its menu
// button.
class MissionManager : public Component {
public:
    LF_COMPONENT(MissionManager)

    Ref<GameObject> panelGo;
    Ref<GameObject> buttonMissionGo;

    void SetIsActive(bool isActive);
    void Initialize() {}
    void AddHeadshot() {}
    void AddViewAds() {}
    void AddKillEnemy() {}

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
