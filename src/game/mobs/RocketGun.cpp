#include "game/mobs/RocketGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/levels/Level.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bullet.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"

namespace lf {

namespace {

// Guns that no enemy names (the ones standing in a section) take a name of
// their own, so that bullets of two such guns never share a name: the
// player's aim zone tells its targets apart by name.
int unnamedGuns = 0;

}  // namespace

void RocketGun::SetIsActive(bool value) {
    isActive = value;
    if (value) currentTimeReolad = static_cast<float>(Random::Range(1, 5));
}

// The carrier must live, be free of the whip and still hold the gun. A gun
// without a carrier stands on its own and always counts.
bool RocketGun::isCounting() const {
    GameLogic* logic = GameLogic::ins.get();
    if (!logic || !logic->isGame) return false;
    const MobParameter* mob = mobParameter.get();
    if (!mob) return true;
    if (!mob->isLive() || mob->isAim) return false;
    const AimMarker* main = mob->aimMarkers.empty() ? nullptr : mob->aimMarkers[0].get();
    return main && main->isDOObject;
}

bool RocketGun::isReady() const {
    const Bullet* last = bufBulet.get();
    if (!last || isAutoShoot) return true;
    const MobParameter* mob = last->mobParameter.get();
    return !mob || !mob->isLive() || last->isOneReverse;
}

void RocketGun::Update() {
    if (!isActive) {
        if (currentTimeReolad > 0) currentTimeReolad = 0;
        return;
    }
    if (!isCounting()) return;
    currentTimeReolad += Time::deltaTime() * Time::timeScale();
    if (currentTimeReolad > timeReolad && isReady()) Shoot();
}

Transform* RocketGun::Target() const {
    if (target) return target.get();
    GameLogic* logic = GameLogic::ins.get();
    Player* player = logic ? logic->player.get() : nullptr;
    return player ? player->playerCameraT.get() : nullptr;
}

void RocketGun::ClaimName() {
    if (!name.empty()) return;
    name = "Gun" + std::to_string(++unnamedGuns);
}

void RocketGun::Shoot() {
    currentTimeReolad = 0;
    GameLogic* logic = GameLogic::ins.get();
    Transform* aimAt = Target();
    if (!bulet || !aimAt) return;
    Transform* parent = logic && logic->gameLevel ? logic->gameLevel->otherParentT.get() : nullptr;
    GameObject& copy = Instantiate(*bulet, parent);
    Bullet* bullet = copy.GetComponent<Bullet>();
    if (!bullet) return;
    bufBulet = bullet;
    ++id;
    ClaimName();
    const Vec3 muzzle = rocketGunT ? rocketGunT->position() : transform().position();
    bullet->Active(muzzle, *aimAt, name + "_" + std::to_string(id));
    if (shootEffect) shootEffect->Play();
    if (rocketGunAs) Sound::Play(rocketGunAs.get(), shootAc);
    Haptics::Light();
}

void RocketGun::VisitFields(FieldVisitor& v) {
    v("rocketGunGo", rocketGunGo);
    v("rocketGunT", rocketGunT);
    v("mobParameter", mobParameter);
    v("shootEffect", shootEffect);
    v("bulet", bulet);
    v("rocketGunAs", rocketGunAs);
    v("shootAc", shootAc);
    v("isActive", isActive);
    v("timeReolad", timeReolad);
    v("currentTimeReolad", currentTimeReolad);
    v("isAutoShoot", isAutoShoot);
    v("bufBulet", bufBulet);
    v("name", name);
    v("target", target);
    v("id", id);
}

// Content arms and disarms a standing gun (a section's, as the player comes
// and goes).
void RocketGun::VisitOperations(OperationVisitor& v) { v("SetIsActive", this, &RocketGun::SetIsActive); }

}  // namespace lf
