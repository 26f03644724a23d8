// Cost of the mob and enemy logic beside the physics it drives: a section of
// 8 enemies with 11-capsule ragdolls, walking toward the player, then all
// knocked into ragdoll, then released to lie, blend back and walk again.
// One run through the main loop, one physics step per frame. The enemy
// logic is timed around the enemies' physics-step and late-update hooks
// (walk, turn, ground ray, pose step); the physics around the world's step.
// Processor time of this thread. The last line is
// `enemy logic per frame: X us, physics per frame: Y us`.
#include "ThreadCpuClock.h"
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bone.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"

namespace {

using namespace lf;

double CpuSeconds() { return bench::ThreadCpuSeconds(); }

constexpr int kEnemies = 8;
constexpr int kPhaseFrames = 400;  // 8 s of each phase at 0.02 s a frame
// One physics step fits in this frame time. A longer frame could hold several, and the per-frame
// figures would then mean something else.
constexpr float kFrame = 0.02f;
constexpr int kAimMarkerLayer = 8;
constexpr int kTerrainLayer = 10;
constexpr int kEnemyLayer = 12;

// Running totals in seconds. The single mark serves both the logic and the physics pair, which
// works only while their spans follow one another: a nested span would overwrite the start of the
// outer one.
struct Clock {
    double logic = 0;
    double physics = 0;
    double mark = 0;
};

Clock& TheClock() {
    static Clock c;
    return c;
}

// First and last in every component pass: what lies between is the enemies' work.
class LogicOpen final : public Component {
public:
    LF_COMPONENT(LogicOpen)
    void FixedUpdate() override { TheClock().mark = CpuSeconds(); }
    // Starts a second span within the same frame. The fixed-update span has already been added to
    // the total by LogicClose, so overwriting the mark loses nothing.
    void LateUpdate() override { TheClock().mark = CpuSeconds(); }
};

// Depends on hooks running in the order in which the components were created, which is why its
// object is made after the last enemy.
class LogicClose final : public Component {
public:
    LF_COMPONENT(LogicClose)
    void FixedUpdate() override { TheClock().logic += CpuSeconds() - TheClock().mark; }
    void LateUpdate() override { TheClock().logic += CpuSeconds() - TheClock().mark; }
};

// Added before and after the physics world: what lies between is its step.
class PhysicsOpen final : public Subsystem {
public:
    void PhysicsStep(float) override { TheClock().mark = CpuSeconds(); }
};

// Must be added after the physics world, as PhysicsOpen must be added before it, or the step falls
// outside the measured span.
class PhysicsClose final : public Subsystem {
public:
    void PhysicsStep(float) override { TheClock().physics += CpuSeconds() - TheClock().mark; }
};

// The offset is relative to the parent, so heights add up down a chain: pelvis 1, left hip 0.95,
// knee 0.5, foot 0.08 above the skeleton's root. This function shares its name with the component,
// hence the explicit lf::Bone in AddEnemy.
Transform& Bone(Scene& scene, const char* name, Transform& parent, const Vec3& local) {
    GameObject& g = scene.CreateObject(name, &parent);
    g.transform().SetLocalPosition(local);
    return g.transform();
}

// A humanoid skeleton; the ragdoll one gets its capsules and joints.
RagdollBuilder& Skeleton(Scene& scene, const char* name, Transform& root) {
    GameObject& g = scene.CreateObject(name, &root);
    auto& b = g.AddComponent<RagdollBuilder>();
    // The bones are assigned only below, after the component exists, so building waits for an
    // explicit Build call. AddEnemy makes that call for the ragdoll skeleton and leaves the
    // animated one without bodies.
    b.isBuildOnAwake = false;
    Transform& pelvis = Bone(scene, "Pelvis", g.transform(), {0, 1, 0});
    b.pelvis = &pelvis;
    b.leftHips = &Bone(scene, "LeftHips", pelvis, {-0.1f, -0.05f, 0});
    b.leftKnee = &Bone(scene, "LeftKnee", *b.leftHips, {0, -0.45f, 0});
    b.leftFoot = &Bone(scene, "LeftFoot", *b.leftKnee, {0, -0.42f, 0});
    b.rightHips = &Bone(scene, "RightHips", pelvis, {0.1f, -0.05f, 0});
    b.rightKnee = &Bone(scene, "RightKnee", *b.rightHips, {0, -0.45f, 0});
    b.rightFoot = &Bone(scene, "RightFoot", *b.rightKnee, {0, -0.42f, 0});
    b.middleSpine = &Bone(scene, "Spine", pelvis, {0, 0.25f, 0});
    b.head = &Bone(scene, "Head", *b.middleSpine, {0, 0.32f, 0});
    b.leftArm = &Bone(scene, "LeftArm", *b.middleSpine, {-0.18f, 0.26f, 0});
    b.leftElbow = &Bone(scene, "LeftElbow", *b.leftArm, {-0.28f, 0, 0});
    b.rightArm = &Bone(scene, "RightArm", *b.middleSpine, {0.18f, 0.26f, 0});
    b.rightElbow = &Bone(scene, "RightElbow", *b.rightArm, {0.28f, 0, 0});
    return b;
}

// Joins the names from just below root down to t, as in "Pelvis/LeftHips/LeftKnee". The root's own
// name is left out so that the path can be looked up under another skeleton. If root is not an
// ancestor of t, the walk runs to the top of the hierarchy.
std::string PathBelow(const Transform& root, const Transform& t) {
    std::string path = t.gameObject().name;
    for (const Transform* p = t.parent(); p && p != &root; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

class EnemySection {
public:
    EnemySection() {
        GameObject& flow = scene_.CreateObject("Flow");
        // Deactivated before GameLogic is added. The section sets by hand the state it needs from
        // it: the shared pointer and isGame.
        flow.SetActive(false);
        GameLogic& logic = flow.AddComponent<GameLogic>();
        GameLogic::ins = &logic;
        logic.isGame = true;
        scene_.CreateObject("LogicOpen").AddComponent<LogicOpen>();
        GameObject& ground = scene_.CreateObject("Ground");
        ground.tag = "Terrain";
        ground.SetLayer(kTerrainLayer);
        // The box is 1 high and centred at -0.5, so its top lies at height 0, where the enemies
        // are placed.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        GameObject& target = scene_.CreateObject("StageTarget");
        target.transform().SetPosition({0, 0, 60});
        // Two rows of four: enemy 6 is in column 2 of the second row, at x = 1, z = -3.
        for (int i = 0; i < kEnemies; ++i) AddEnemy({static_cast<float>(i % 4) * 2.5f - 4, 0, -static_cast<float>(i / 4) * 3}, target.transform());
        scene_.CreateObject("LogicClose").AddComponent<LogicClose>();
    }

    void Frame() { loop_.Frame(kFrame); }
    void AllRagdoll(bool isRagdoll) {
        for (MobParameter* mob : mobs_) mob->SetRagdoll(isRagdoll);
    }
    int Walking() const {
        int n = 0;
        // Counts an enemy only when it is fully back under animation (blend 0) and its body moves
        // toward the target, which lies along +z, at more than 0.5.
        for (Enemy* e : enemies_) n += e->currentBlendRagdollMecanim == 0 && e->enemyRb->velocity().z > 0.5f ? 1 : 0;
        return n;
    }

private:
    // Builds a walking capsule body with two skeletons of identical names below it, one animated
    // and one made of physics bodies, and then ties each ragdoll bone to its animated twin.
    void AddEnemy(const Vec3& at, Transform& target) {
        GameObject& root = scene_.CreateObject("Enemy");
        root.tag = "Enemy";
        root.SetLayer(kEnemyLayer);
        root.transform().SetPosition(at);
        Rigidbody& rb = root.AddComponent<Rigidbody>();
        rb.SetMass(60);
        rb.SetFreezeRotation(true);
        auto& col = root.AddComponent<CapsuleCollider>();
        col.SetRadius(0.3f);
        col.SetHeight(1.8f);
        // Half the height of 1.8, so the capsule's lower end rests at the root's origin.
        col.SetCenter({0, 0.9f, 0});
        MobParameter& mob = root.AddComponent<MobParameter>();
        mob._live = 10;
        mob.velocityDamage = 3;
        Enemy& e = root.AddComponent<Enemy>();
        Skeleton(scene_, "Armature", root.transform());
        RagdollBuilder& ragdoll = Skeleton(scene_, "Ragdoll", root.transform());
        ragdoll.Build();
        Transform& animatedRoot = *root.transform().Find("Armature");
        // Build has to come first, as it creates the bodies gathered here. Searching below the
        // ragdoll object, not the enemy, keeps the walking body out of the list.
        for (Rigidbody* body : ragdoll.gameObject().GetComponentsInChildren<Rigidbody>()) {
            GameObject& g = body->gameObject();
            g.tag = "Enemy";
            // On a layer of its own because main turns off collisions between it and the enemy
            // layer. Otherwise the ragdoll's capsules would collide with the walking capsule that
            // encloses them.
            g.SetLayer(kAimMarkerLayer);
            lf::Bone& bone = g.AddComponent<lf::Bone>();
            bone.boneRagdollT = &g.transform();
            // Both skeletons come from the same function, so a path below one names the matching
            // bone below the other.
            bone.boneMecanimT = animatedRoot.Find(PathBelow(ragdoll.transform(), g.transform()));
            bone.boneRagdollRb = body;
            AimMarker& zone = g.AddComponent<AimMarker>();
            zone.objectT = &g.transform();
            zone.objectRb = body;
            zone.bone = &bone;
            zone.mobParameter = &mob;
            // Heavier parts count for more: a mass of 5 gives 0.25.
            zone.damageKof = body->mass() / 20;
            mob.aimMarkers.emplace_back(&zone);
            e.bones.emplace_back(&bone);
        }
        // Relies on the pelvis being the first body found and on there being at least two bodies.
        std::swap(e.bones[0], e.bones[1]);  // bones[1], the pelvis, stands for the body
        // The capture refers to the component itself, not to a local of this function, so it stays
        // valid for as long as the component lives.
        mob.onRagdoll.AddListener([&e] { e.RagdollUpdate(); });
        e.enemyGo = &root;
        e.enemyT = &root.transform();
        e.enemyRb = &rb;
        e.enemyCol = &col;
        e.mobParameter = &mob;
        e.speedMove = 1.6f;
        e.speedRotate = 4;
        e.targetT = &target;
        e.playerT = &target;
        e.enemyParameter.isMove = true;
        e.timeBlendAnim = 0.5f;
        e.delayOutRagdoll = 1;
        // A bit mask with only the terrain bit set, 1 << 10 = 1024, so the enemies' own colliders
        // are not in it.
        e.layerMask = 1 << kTerrainLayer;
        e.StartAction();
        enemies_.push_back(&e);
        mobs_.push_back(&mob);
    }

    // The order of these members matters. The scene comes first because the others are built on
    // it, and the three subsystems are added in declaration order, which puts the world's step
    // between the two clock hooks.
    Scene scene_;
    PhysicsOpen& open_ = scene_.AddSubsystem<PhysicsOpen>();
    PhysicsWorld& world_ = scene_.AddSubsystem<PhysicsWorld>();
    PhysicsClose& close_ = scene_.AddSubsystem<PhysicsClose>();
    MainLoop loop_{scene_};
    std::vector<Enemy*> enemies_;
    std::vector<MobParameter*> mobs_;
};

// The clock is never reset between phases, so a phase's cost is the difference of two snapshots:
// 0.02 s more over 400 frames is 50 us a frame.
void Report(const char* phase, const Clock& before, const Clock& after, int frames) {
    std::printf("%-22s enemy logic %7.1f us/frame, physics %7.1f us/frame\n", phase,
                (after.logic - before.logic) * 1e6 / frames, (after.physics - before.physics) * 1e6 / frames);
}

}  // namespace

int main() {
    Log::SetQuiet(true);
    RegisterGameTypes();
    PhysicsSettings::ResetToDefaults();
    Layers::Define(kAimMarkerLayer, "AimMarker");
    Layers::Define(kTerrainLayer, "Terrain");
    Layers::Define(kEnemyLayer, "Enemy");
    Physics::IgnoreLayerCollision(kEnemyLayer, kAimMarkerLayer);
    EnemySection section;
    for (int i = 0; i < 10; ++i) section.Frame();  // settle and wake before the clock starts
    // Drops what the settling frames added, so the totals cover just the three measured phases.
    TheClock() = {};
    const char* phases[] = {"walking", "all in ragdoll", "released: lie, blend"};
    Clock last = TheClock();
    for (int p = 0; p < 3; ++p) {
        // The switch happens between frames, outside the timed hooks, so the call itself is not
        // counted. Only its consequences in the following frames are.
        if (p == 1) section.AllRagdoll(true);
        if (p == 2) section.AllRagdoll(false);
        for (int i = 0; i < kPhaseFrames; ++i) section.Frame();
        Report(phases[p], last, TheClock(), kPhaseFrames);
        last = TheClock();
    }
    std::printf("walking again at the end: %d of %d\n", section.Walking(), kEnemies);
    const int frames = 3 * kPhaseFrames;
    std::printf("enemy logic per frame: %.1f us, physics per frame: %.1f us\n", TheClock().logic * 1e6 / frames,
                TheClock().physics * 1e6 / frames);
    return 0;
}
