/*
 * Checks one built bullet template and appends a line to the caller's list for each rule it
 * breaks. Two gaps end the check early, a root without a Bullet and a Bullet without a mob,
 * because the later tests read through those pointers. The other faults are gathered side by side
 * in one pass.
 */
#include "tools/validate/BulletRules.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bullet.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/MobParameter.h"

namespace lf::tools {

namespace {

// Matches the target's address as well as the operation's name, so a hook that calls "Dead" on
// some other component does not count.
bool CallsOperation(const EventHookBase& hook, const Bullet& bullet, const char* operation) {
    return std::any_of(hook.persistent().begin(), hook.persistent().end(), [&](const EventHookBase::Persistent& p) {
        return p.target.get() == &bullet && p.operation == operation;
    });
}

}  // namespace

void BulletRules::Check(const GameObject& root, const std::string& file, std::vector<std::string>& faults) {
    const Bullet* bullet = root.GetComponent<Bullet>();
    if (!bullet) {
        faults.push_back(file + ": /components: a gun names it as its bullet, but its root has no Bullet");
        return;
    }
    const std::string where = file + ": " + root.Path() + ":Bullet/";
    if (!bullet->dOManager || !bullet->dOManager->objectLiveT) {
        faults.push_back(where + "dOManager: names no DOManager with its flying body in objectLiveT");
    }
    const MobParameter* mob = bullet->mobParameter.get();
    if (!mob) {
        faults.push_back(where + "mobParameter: names no MobParameter");
        return;
    }
    if (mob->typeDO != TypeDO::Bullet) faults.push_back(where + "mobParameter/typeDO: a bullet's mob must be a Bullet (1)");
    // The size test comes first, since element 0 of an empty list must not be read.
    if (mob->aimMarkers.empty() || !mob->aimMarkers[0]) {
        faults.push_back(where + "mobParameter/aimMarkers: the mob needs its main zone, the one the player strikes");
    }
    if (!CallsOperation(mob->onRagdoll, *bullet, "RefreshRagdol")) {
        faults.push_back(where + "mobParameter/onRagdoll: must call the Bullet's RefreshRagdol, or a grip never sends it back");
    }
    if (!CallsOperation(mob->onDead, *bullet, "Dead")) {
        faults.push_back(where + "mobParameter/onDead: must call the Bullet's Dead, or a dead bullet stays a target");
    }
}

}  // namespace lf::tools
