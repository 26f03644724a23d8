#include "game/mobs/Balloon.h"

#include "engine/physics/Rigidbody.h"
#include "game/mobs/Bone.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void Balloon::VisitFields(FieldVisitor& v) {
    v("balloonGo", balloonGo);
    v("balloonT", balloonT);
    v("mobParameter", mobParameter);
    v("moveT", moveT);
    v("moveRb", moveRb);
    v("moveBone", moveBone);
    v("noiseKof", noiseKof);
    v("speedNoise", speedNoise);
    v("isActive", isActive);
    v("nextPosition", nextPosition);
    v("spawnPos", spawnPos);
    v("onDead", onDead);
}

}  // namespace lf
