/*
 * Searches an object tree for mobs and hit zones and tests each against the references its own
 * flags call for. Mobs are handled first, then zones, and both passes append to the same fault
 * list. A flag that is off switches its group of tests off, so plain mobs and zones may leave
 * those fields unset.
 */
#include "tools/validate/MobRules.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf::tools {

namespace {

// Builds the shared start of each fault, "file: object path:type"; the callers add "/field:
// reason".
std::string Where(const std::string& file, const Component& c, const char* type) {
    return file + ": " + c.gameObject().Path() + ":" + type;
}

void CheckMob(const MobParameter& mob, const std::string& file, std::vector<std::string>& faults) {
    const std::string where = Where(file, mob, "MobParameter");
    // The empty test must come first, since it keeps element 0 from being read out of an empty
    // list.
    if (mob.aimMarkers.empty() || !mob.aimMarkers[0]) {
        faults.push_back(where + "/aimMarkers: a mob needs its main zone as element 0");
    }
    // The two fields below matter only to a shield holder, so other mobs leave here and may have
    // them null.
    if (!mob.IsShield()) return;
    if (!mob.shieldAim) faults.push_back(where + "/shieldAim: a mob holding a shield needs the shield's hit zone");
    if (!mob.shieldGo) faults.push_back(where + "/shieldGo: a mob holding a shield needs the shield");
}

// The flags are tested independently, so a zone that is both armour and a carried object must
// satisfy both groups, and each missing field gets its own fault.
void CheckZone(const AimMarker& zone, const std::string& file, std::vector<std::string>& faults) {
    const std::string where = Where(file, zone, "AimMarker");
    if (!zone.mobParameter) faults.push_back(where + "/mobParameter: a hit zone needs its mob");
    // Only a blade zone that brings out two or more pieces is held to this. With 2 entries in
    // unhideAimMarkers and 1 in hideBonesGo it is a fault; with 1 and 0 it passes.
    if (zone.isBlade && zone.unhideAimMarkers.size() >= 2 && zone.hideBonesGo.size() < 2) {
        faults.push_back(where + "/hideBonesGo: a cut that brings out two pieces needs at least two segments to hide");
    }
    if (zone.isArmor) {
        if (!zone.doArmor) faults.push_back(where + "/doArmor: armour needs the object it comes off as");
        if (!zone.armorGo) faults.push_back(where + "/armorGo: armour needs its worn form");
        if (!zone.armorCollider) faults.push_back(where + "/armorCollider: armour needs the collider it bares");
    }
    if (zone.isDOObject && !zone.doDOObject) {
        faults.push_back(where + "/doDOObject: a carried object needs the object it comes off as");
    }
}

}  // namespace

// Zones are gathered from the whole tree, not through each mob's aimMarkers, so a zone no mob
// lists is tested as well.
void MobRules::Check(const GameObject& root, const std::string& file, std::vector<std::string>& faults) {
    for (const MobParameter* mob : root.GetComponentsInChildren<MobParameter>(true)) CheckMob(*mob, file, faults);
    for (const AimMarker* zone : root.GetComponentsInChildren<AimMarker>(true)) CheckZone(*zone, file, faults);
}

}  // namespace lf::tools
