#include "game/mobs/MobParameter.h"

#include <algorithm>

#include "game/flow/EnumField.h"
#include "game/mobs/AimMarker.h"

namespace lf {

void MobParameter::SetLive(int value) {
    _live = std::max(value, 0);
    const bool isKilled = bufLive >= 1 && value <= 0;
    bufLive = _live;
    if (isKilled) onDead.Invoke();
}

void MobParameter::SetRagdoll(bool isRagdoll) {
    _isRagdoll = isRagdoll;
    onRagdoll.Invoke();
}

void MobParameter::VisitFields(FieldVisitor& v) {
    VisitEnum(v, "typeMob", typeMob, TypeMarker::DynamicObject);
    VisitEnum(v, "typeDO", typeDO, TypeDO::Rocket);
    v("_live", _live);
    if (_live < 0) {
        v.Reject("_live", "life cannot be negative");
        _live = 0;
    }
    v("bufLive", bufLive);
    v("_isRagdoll", _isRagdoll);
    v("isTerrainArea", isTerrainArea);
    v("isGround", isGround);
    v("isDelay", isDelay);
    v("isAim", isAim);
    v("camTargetT", camTargetT);
    v("bodyT", bodyT);
    v("aimMarkers", aimMarkers);
    v("isBallon", isBallon);
    v("onRagdoll", onRagdoll);
    v("onDead", onDead);
}

void MobParameter::VisitOperations(OperationVisitor& v) {
    v("SetLive", this, &MobParameter::SetLive);
    v("SetRagdoll", this, &MobParameter::SetRagdoll);
}

}  // namespace lf
