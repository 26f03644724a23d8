#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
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
    // Told of every count, for whatever watches a run (a scenario's report);
    // code listeners only, so they are no content fields.
    EventHook<> onHeadshotCounted;
    EventHook<> onKillCounted;
    EventHook<> onViewAdsCounted;

    void AddHeadshot() { onHeadshotCounted.Invoke(); }
    void AddViewAds() { onViewAdsCounted.Invoke(); }
    void AddKillEnemy() { onKillCounted.Invoke(); }

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
