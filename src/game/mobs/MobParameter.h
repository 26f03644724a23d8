#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "game/mobs/TypeDO.h"
#include "game/mobs/TypeMarker.h"

namespace lf {

class AimMarker;

// The state of anything a whip can hit: its life and the ragdoll flag. The
// shocks, lifts, blasts and shields of mobs hang on this component too, and
// arrive with the mob subsystem.
class MobParameter : public Component {
public:
    LF_COMPONENT(MobParameter)

    TypeMarker typeMob = TypeMarker::Enemy;
    TypeDO typeDO = TypeDO::None;
    int _live = 0;
    int bufLive = 0;  // life as the setter last left it: tells the moment of death
    bool _isRagdoll = false;
    bool isTerrainArea = false;  // an enemy stands above terrain
    bool isGround = false;       // a hit zone touched terrain since the last drag ended
    bool isDelay = false;        // out of ragdoll, waiting to blend back to animation
    bool isAim = false;          // a whip holds the mob as its target
    Ref<Transform> camTargetT;   // where the player's view looks at this mob
    Ref<Transform> bodyT;
    std::vector<Ref<AimMarker>> aimMarkers;  // element 0 is the main zone
    bool isBallon = false;                   // hangs from a balloon
    EventHook<> onRagdoll;                   // every write of isRagdoll
    EventHook<> onDead;                      // once per passage from alive to dead

    int live() const { return _live; }
    // Never below 0; raises onDead when a living mob reaches 0.
    void SetLive(int value);
    bool isLive() const { return _live > 0; }
    bool isRagdoll() const { return _isRagdoll; }
    void SetRagdoll(bool isRagdoll);

    void Start() override { bufLive = _live; }
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
