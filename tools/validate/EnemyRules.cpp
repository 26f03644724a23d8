/*
 * Checks one built enemy template against what the enemy's code relies on, from its ragdoll body
 * to its animator. Check stops if the root has no Enemy; otherwise it runs five groups of tests
 * that do not depend on each other, so a fault in one hides none in the next. They share one
 * location prefix and append to the caller's list, leaving the template unchanged.
 */
#include "tools/validate/EnemyRules.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/mobs/Balloon.h"
#include "game/mobs/Bone.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/mobs/RocketGun.h"

namespace lf::tools {

namespace {

// One animator parameter by name and type, with the type spelled out as a word for the fault text.
struct NeededParameter {
    const char* name;
    TypeParameter type;
    const char* typeName;
};

// The animator parameters the enemy's code writes.
constexpr NeededParameter kParameters[] = {
    {"Kick", TypeParameter::Trigger, "trigger"},      {"isWalk", TypeParameter::Bool, "bool"},
    {"isBalloon", TypeParameter::Bool, "bool"},       {"isRocketGun", TypeParameter::Bool, "bool"},
    {"isAnimRocketGun", TypeParameter::Bool, "bool"}, {"TypeShieldPose", TypeParameter::Int, "int"},
    {"AngleAimBalloon", TypeParameter::Float, "float"},
};

void Fault(std::vector<std::string>& faults, const std::string& where, const std::string& field,
           const std::string& what) {
    faults.push_back(where + "/" + field + ": " + what);
}

// An entry counts only when it targets this very Enemy; the same operation name on another
// component does not satisfy the rule.
bool CallsOperation(const EventHookBase& hook, const Enemy& enemy, const char* operation) {
    return std::any_of(hook.persistent().begin(), hook.persistent().end(), [&](const EventHookBase::Persistent& p) {
        return p.target.get() == &enemy && p.operation == operation;
    });
}

// Looks through the states of all layers, so the event may sit on any clip the controller holds.
// It does not ask whether a transition leads to that state.
bool HasClipEvent(const AnimatorController& controller, const char* function) {
    for (const AnimatorLayer& layer : controller.layers) {
        for (const AnimatorState& state : layer.states) {
            const AnimationClip* clip = state.clip.get();
            if (!clip) continue;
            const auto& events = clip->events;
            if (std::any_of(events.begin(), events.end(), [&](const ClipEvent& e) { return e.function == function; })) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void EnemyRules::Check(const GameObject& root, const std::string& file, std::vector<std::string>& faults) {
    const Enemy* enemy = root.GetComponent<Enemy>();
    if (!enemy) {
        faults.push_back(file + ": /components: a progression group names it as an enemy, but its root has no Enemy");
        return;
    }
    const std::string where = file + ": " + enemy->gameObject().Path() + ":Enemy";
    CheckBones(*enemy, where, faults);
    CheckGround(*enemy, where, faults);
    CheckHooks(*enemy, where, faults);
    CheckAnimator(*enemy, where, faults);
    CheckCarried(*enemy, where, faults);
}

void EnemyRules::CheckBones(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults) {
    const auto& bones = enemy.bones;
    // Size, then the bone, then its ragdoll transform: each test makes the next read possible.
    if (bones.size() >= 2 && bones[1] && bones[1]->boneRagdollT) return;
    Fault(faults, where, "bones",
          "needs at least two bones with element 1, the body, on a ragdoll bone: the ground test casts from it");
}

// The ground test must see the floor: a ray that finds nothing tagged
// "Terrain" kills the enemy where it stands, from its first physics step.
void EnemyRules::CheckGround(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults) {
    const int terrain = Layers::NameToLayer("Terrain");
    const uint32_t mask = static_cast<uint32_t>(enemy.layerMask);
    // The layer index picks one bit of the mask: were "Terrain" layer 8, the test would be mask &
    // 256. A negative index means the layer has no number, and shifting by it would be undefined,
    // so then any mask that is not zero passes.
    const bool isSeen = terrain >= 0 ? (mask & (1u << terrain)) != 0 : mask != 0;
    if (isSeen) return;
    Fault(faults, where, "layerMask", "the ground test's ray must see the \"Terrain\" layer, or the enemy dies where it is placed");
}

void EnemyRules::CheckHooks(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults) {
    const MobParameter* mob = enemy.mobParameter.get();
    // Without a mob there are no hooks to read, so this one fault stands for the whole group.
    if (!mob) return Fault(faults, where, "mobParameter", "names no MobParameter");
    if (!CallsOperation(mob->onRagdoll, enemy, "RagdollUpdate")) {
        Fault(faults, where, "mobParameter/onRagdoll", "must call the enemy's RagdollUpdate, or it never falls nor gets up");
    }
    if (!CallsOperation(mob->onDead, enemy, "Dead")) {
        Fault(faults, where, "mobParameter/onDead", "must call the enemy's Dead, or its section is never cleared");
    }
}

void EnemyRules::CheckAnimator(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults) {
    const Animator* animator = enemy.enemyAnim.get();
    // No animator and an animator without a controller both end as null here, and the same fault
    // covers them.
    const AnimatorController* controller = animator ? animator->controller.get() : nullptr;
    if (!controller) return Fault(faults, where, "enemyAnim", "names no animator with a controller");
    const std::string field = "enemyAnim/controller";
    for (const NeededParameter& p : kParameters) {
        const int i = controller->FindParameter(p.name);
        // The name alone is not enough: a "Kick" stored as a bool is reported like a missing one,
        // and the message gives the type it needs.
        if (i >= 0 && controller->parameters[static_cast<size_t>(i)].type == p.type) continue;
        Fault(faults, where, field, fmt::format("'{}' needs the {} parameter \"{}\"", controller->name, p.typeName, p.name));
    }
    // The empty test comes first so that FindState is not asked about layer 0 of a controller
    // without layers. Such a controller gets this fault and the layer 1 fault below.
    if (controller->layers.empty() || controller->FindState(0, "Idle") < 0) {
        Fault(faults, where, field,
              fmt::format("'{}' needs the state \"Idle\" on its first layer, where a fall returns to", controller->name));
    }
    if (controller->layers.size() < 2) {
        Fault(faults, where, field, fmt::format("'{}' needs layer 1, the shield's", controller->name));
    }
    if (!HasClipEvent(*controller, "PlayerDead")) {
        Fault(faults, where, field,
              fmt::format("'{}' plays no clip with the event \"PlayerDead\": the kick would never land", controller->name));
    }
}

void EnemyRules::CheckCarried(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults) {
    // The rule runs one way: the flag without the object is a fault, the object without the flag
    // is not.
    if (enemy.enemyParameter.isRocketGun && !enemy.rocketGun) {
        Fault(faults, where, "rocketGun", "a kind with isRocketGun needs its gun");
    }
    if (enemy.enemyParameter.isBalloon && !enemy.balloon) {
        Fault(faults, where, "balloon", "a kind with isBalloon needs its balloon");
    }
}

}  // namespace lf::tools
