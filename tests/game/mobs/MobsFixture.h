/*
 * Builds small physics scenes in code for gtest cases, so mobs and enemies can be tried without
 * loading a level. The MobsTest constructor sets up process-wide state and a playing GameLogic; a
 * test body then adds ground, one-zone mobs or a full EnemyRig. WokenRig takes the longest path:
 * it builds the rig, connects the mob's events to the enemy, then activates and starts it. Time
 * moves on when a test calls Frames or Seconds, whereas Touch and Part call the collision handlers
 * directly, without a physics step.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HitZone.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecordingBackend.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bone.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"

namespace lf::test {

// Counts the kicks that land: the kick clip's event at its start.
class KickCounter final : public Component {
public:
    LF_COMPONENT(KickCounter)
    int kicks = 0;
    void KickLanded() { ++kicks; }
    // The string has to equal the event's function name in the kick clip that Controller() builds,
    // as that name is the link between the two.
    void VisitOperations(OperationVisitor& v) override { v("KickLanded", this, &KickCounter::KickLanded); }
};

// A small enemy built in code: a walking capsule on the root, an animated
// twin of two bones and a ragdoll of two capsule bodies joined at the waist
// (bones[1], the hips, stands for the body), both hit zones on the ragdoll.
struct EnemyRig {
    // These are plain pointers into the scene, null until Rig() fills them and valid no longer
    // than the fixture's scene.
    GameObject* root = nullptr;
    Enemy* enemy = nullptr;
    MobParameter* mob = nullptr;
    Rigidbody* rootRb = nullptr;
    Animator* anim = nullptr;
    KickCounter* kicks = nullptr;
    AimMarker* hips = nullptr;
    AimMarker* chest = nullptr;
    // Both Bone components sit on the ragdoll objects, beside the zones above; their boneMecanimT
    // leads to the animated twin.
    Bone* hipsBone = nullptr;
    Bone* chestBone = nullptr;
    Transform* target = nullptr;
    int ragdollWrites = 0;
    int deaths = 0;
};

// A scene with physics, stepped at 60 frames a second (a physics step every
// 0.02 s), ground tagged "Terrain" 40 units wide with its top at y = 0, and a
// game flow that is playing.
class MobsTest : public ::testing::Test {
protected:
    // Frames and physics steps do not line up: 6 frames last 0.1 s and cover 5 steps of 0.02 s, so
    // a single frame may pass without a step.
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kAimMarkerLayer = 8;
    static constexpr int kTerrainLayer = 10;
    static constexpr int kEnemyLayer = 12;

    MobsTest() {
        Log::SetQuiet(true);
        RegisterGameTypes();
        TypeRegistry::Add<KickCounter>();
        // Settings and layers are global, so they are put into a known state before the test body
        // creates objects that depend on them.
        PhysicsSettings::ResetToDefaults();
        Layers::Define(kAimMarkerLayer, "AimMarker");
        Layers::Define(9, "DynamicObject");
        Layers::Define(kTerrainLayer, "Terrain");
        Layers::Define(kEnemyLayer, "Enemy");
        // The ragdoll bodies on the AimMarker layer sit inside the walking capsule on the Enemy
        // layer. Without this exemption the two would push each other apart.
        Physics::IgnoreLayerCollision(kEnemyLayer, kAimMarkerLayer);
        Haptics::SetBackend(haptics);
        // The flow is present but asleep: it only answers isGame and the section checks.
        GameObject& flow = scene.CreateObject("Flow");
        // Switched off before GameLogic is added, so the component is never attached to an active
        // object.
        flow.SetActive(false);
        logic = &flow.AddComponent<GameLogic>();
        GameLogic::ins = logic;
        logic->isGame = true;
    }
    ~MobsTest() override {
        // This body runs before the members are destroyed and puts the global state back, so the
        // next test does not inherit this one's recorder, layers or physics settings.
        Haptics::SetBackend(nullptr);
        Layers::ResetToDefaults();
        PhysicsSettings::ResetToDefaults();
    }

    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) loop.Frame(seconds);
    }
    // Rounds to the nearest whole frame: 0.3 s gives 18 frames, while 0.02 s is 1.2 frames and
    // runs as one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    GameObject& Ground(const Vec3& centre = {0, -0.5f, 0}) {
        GameObject& g = scene.CreateObject("Ground");
        g.tag = "Terrain";
        g.SetLayer(kTerrainLayer);
        g.transform().SetPosition(centre);
        // The box is 1 unit high, so its top lies at centre.y + 0.5; a test that passes its own
        // centre has to allow for that half unit.
        g.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        return g;
    }

    // A mob of one zone: a capsule body without gravity, the zone taking
    // damage at `damageKof`.
    MobParameter& Mob(const std::string& name, const Vec3& position, int live = 10,
                      TypeMarker type = TypeMarker::Enemy, float damageKof = 1) {
        GameObject& g = scene.CreateObject(name);
        // Every type other than DynamicObject gets the "Enemy" tag, so a test that needs another
        // tag has to set it afterwards.
        g.tag = type == TypeMarker::DynamicObject ? "DynamicObject" : "Enemy";
        g.transform().SetPosition(position);
        MobParameter& mob = g.AddComponent<MobParameter>();
        mob.typeMob = type;
        mob._live = live;
        mob.bodyT = &g.transform();
        AimMarker& zone = Zone(mob, g, damageKof);
        mob.aimMarkers.push_back(&zone);
        return mob;
    }

    // Adds the collider and body before the hit zone, which is handed that body. Both callers here
    // append the returned zone to mob.aimMarkers themselves; a test calling this directly has to
    // do the same if it looks the zone up there.
    AimMarker& Zone(MobParameter& mob, GameObject& g, float damageKof = 1) {
        g.AddComponent<CapsuleCollider>();
        Rigidbody& rb = g.AddComponent<Rigidbody>();
        rb.SetUsingGravity(false);
        return AddHitZone(g, mob, rb, damageKof);
    }

    // A further zone of `mob` on its own object.
    AimMarker& ExtraZone(MobParameter& mob, const std::string& name, const Vec3& position) {
        // Created without a parent, so the zone does not follow the mob's transform; its tie to
        // the mob is the one AddHitZone makes and the list entry below.
        GameObject& g = scene.CreateObject(name);
        g.tag = mob.gameObject().tag;
        g.transform().SetPosition(position);
        AimMarker& zone = Zone(mob, g);
        mob.aimMarkers.push_back(&zone);
        return zone;
    }

    // The enemy stands at `position`; its stage target lies `targetDistance` ahead (+z).
    EnemyRig Rig(const Vec3& position = {0, 0, 0}, float targetDistance = 5) {
        // Builds the parts and fills the fields, but neither listens to the mob's events nor
        // starts the enemy; use WokenRig() for an enemy that is already running.
        EnemyRig r;
        GameObject& root = scene.CreateObject("Enemy");
        root.tag = "Enemy";
        root.SetLayer(kEnemyLayer);
        root.transform().SetPosition(position);
        r.root = &root;
        r.rootRb = &root.AddComponent<Rigidbody>();
        r.rootRb->SetMass(60);
        // Keeps the walking capsule upright; a free dynamic capsule would tip over on contact.
        r.rootRb->SetFreezeRotation(true);
        auto& col = root.AddComponent<CapsuleCollider>();
        col.SetRadius(0.3f);
        col.SetHeight(1.8f);
        // Half the height, 1.8 / 2 = 0.9, so the capsule stands on the root's own position and
        // `position` means the feet.
        col.SetCenter({0, 0.9f, 0});
        r.mob = &root.AddComponent<MobParameter>();
        r.mob->_live = 10;
        r.mob->velocityDamage = 3;  // a body falling over does not hurt itself
        r.mob->bodyT = &root.transform();
        r.anim = &root.AddComponent<Animator>();
        r.anim->controller = Controller();
        r.kicks = &root.AddComponent<KickCounter>();
        r.enemy = &root.AddComponent<Enemy>();

        GameObject& armature = scene.CreateObject("Armature", &root.transform());
        GameObject& animHips = scene.CreateObject("Hips", &armature.transform());
        // The twin's offsets match the ragdoll's below: hips at 1, chest at 1 + 0.4 = 1.4 above
        // the root. Both skeletons therefore start in the same pose, and a change to one needs the
        // same change to the other.
        animHips.transform().SetLocalPosition({0, 1, 0});
        GameObject& animChest = scene.CreateObject("Chest", &animHips.transform());
        animChest.transform().SetLocalPosition({0, 0.4f, 0});

        GameObject& ragdoll = scene.CreateObject("Ragdoll", &root.transform());
        GameObject& hips = RagdollBone("Hips", ragdoll.transform(), {0, 1, 0}, *r.mob);
        GameObject& chest = RagdollBone("Chest", hips.transform(), {0, 0.4f, 0}, *r.mob);
        // The joint is held by the chest and names the hips as the other body, so the hips have to
        // be built first.
        auto& waist = chest.AddComponent<ConeTwistJoint>();
        waist.SetConnectedBody(hips.GetComponent<Rigidbody>());
        waist.SetAxis({0, 1, 0});
        r.hips = hips.GetComponent<AimMarker>();
        r.chest = chest.GetComponent<AimMarker>();
        r.hipsBone = hips.GetComponent<Bone>();
        r.chestBone = chest.GetComponent<Bone>();
        r.hipsBone->boneMecanimT = &animHips.transform();
        r.chestBone->boneMecanimT = &animChest.transform();
        // Zones are listed hips first, whereas e.bones below is chest first; an index into one
        // list does not fit the other.
        r.mob->aimMarkers = {r.hips, r.chest};

        GameObject& target = scene.CreateObject("Target");
        target.transform().SetPosition(position + Vec3(0, 0, targetDistance));
        r.target = &target.transform();

        Enemy& e = *r.enemy;
        e.enemyGo = &root;
        e.enemyT = &root.transform();
        e.enemyRb = r.rootRb;
        e.enemyCol = &col;
        e.enemyAnim = r.anim;
        e.mobParameter = r.mob;
        e.speedMove = 1.6f;
        e.speedRotate = 4;
        // Stage target and player are one object here, so a test that must tell them apart has to
        // replace one of the two.
        e.targetT = r.target;
        e.playerT = r.target;
        e.enemyParameter.isMove = true;
        e.speedAnimLayerWeight = 5;
        e.timeBlendAnim = 0.5f;
        e.delayOutRagdoll = 1;
        // A bit mask, not a layer number: 1 << 10 = 1024 selects the terrain layer alone.
        e.layerMask = 1 << kTerrainLayer;
        // The hips have to stay at index 1, the entry that stands for the body.
        e.bones = {r.chestBone, r.hipsBone};
        return r;
    }

    // Hooks the enemy up to its mob as the template does, and counts the writes.
    void Wire(EnemyRig& r) {
        Enemy* e = r.enemy;
        int* writes = &r.ragdollWrites;
        int* deaths = &r.deaths;
        r.mob->onRagdoll.AddListener([e, writes] {
            ++*writes;
            e->RagdollUpdate();
        });
        r.mob->onDead.AddListener([e, deaths] {
            ++*deaths;
            e->Dead();
        });
    }

    // A rig placed and woken as the level and the flow do.
    EnemyRig WokenRig(const Vec3& position = {0, 0, 0}, float targetDistance = 5) {
        // Wiring comes before Active and StartAction, so an event raised while the enemy wakes
        // already reaches the listeners.
        EnemyRig r = Rig(position, targetDistance);
        Wire(r);
        GameObject& spawn = scene.CreateObject("Spawn");
        spawn.transform().SetPosition(position);
        r.enemy->Active(spawn.transform(), "Enemy_0");
        r.enemy->StartAction();
        return r;
    }

    // `local` is relative to `parent`: the chest hangs under the hips, so its 0.4 puts it at 1.4
    // above the root.
    GameObject& RagdollBone(const char* name, Transform& parent, const Vec3& local, MobParameter& mob) {
        GameObject& g = scene.CreateObject(name, &parent);
        g.tag = "Enemy";
        g.SetLayer(kAimMarkerLayer);
        g.transform().SetLocalPosition(local);
        auto& capsule = g.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.15f);
        capsule.SetHeight(0.4f);
        Rigidbody& rb = g.AddComponent<Rigidbody>();
        rb.SetMass(10);  // dynamic as built: the enemy makes it follow the animation
        Bone& bone = g.AddComponent<Bone>();
        bone.boneRagdollT = &g.transform();
        bone.boneRagdollRb = &rb;
        // Rig() later fetches the AimMarker from this same object. The factor 0.5 is half the
        // default that Zone() passes for simple mobs.
        AddHitZone(g, mob, rb, 0.5f).bone = &bone;
        return g;
    }

    static Asset<AnimatorController> Controller() {
        const char* kick = R"({"name": "kick", "length": 0.5, "tracks": [],
                               "events": [{"time": 0, "function": "KickLanded"}]})";
        // Registered before the controller is parsed, because its Kick state refers to the clip by
        // this very path.
        Assets::Add<AnimationClip>("test/kick.json",
                                   AnimationClipLoader::FromJson(nlohmann::ordered_json::parse(kick), "test/kick.json"));
        // Base waits in Idle until the Kick trigger is set, plays the clip whose event at time 0
        // counts the kick, then returns to Idle. Shield starts at weight 0, so it adds nothing to
        // the pose until its weight is raised.
        const char* controller = R"({
          "parameters": [{"name": "isWalk", "type": "bool"}, {"name": "isBalloon", "type": "bool"},
                         {"name": "isRocketGun", "type": "bool"}, {"name": "isAnimRocketGun", "type": "bool"},
                         {"name": "TypeShieldPose", "type": "int"}, {"name": "AngleAimBalloon", "type": "float"},
                         {"name": "Kick", "type": "trigger"}],
          "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
              {"name": "Idle", "transitions": [{"to": "Kick", "conditions": [{"parameter": "Kick"}]}]},
              {"name": "Kick", "clip": "test/kick.json",
               "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]}]},
            {"name": "Shield", "weight": 0, "states": [{"name": "Hold"}]}]})";
        auto c = AnimatorControllerLoader::FromJson(nlohmann::ordered_json::parse(controller), "test/enemy.json");
        return Asset<AnimatorController>(c, "test/enemy.json");
    }

    // A contact as the physics step hands it over, from `self`'s side.
    static void Touch(AimMarker& self, Collider& other) {
        // The zone's object needs a Collider, as the result is dereferenced at once. The contact
        // itself carries a zero vector and an empty last argument, so a test cannot use it to
        // check effects of impact speed.
        Collider& mine = *self.GetComponent<Collider>();
        self.OnCollisionEnter(Collision(mine, other, Vec3(0), {}));
    }
    static void Part(AimMarker& self, Collider& other) {
        Collider& mine = *self.GetComponent<Collider>();
        self.OnCollisionExit(Collision(mine, other, Vec3(0), {}));
    }

    // Declaration order matters: world and loop are initialised from scene and have to follow it,
    // and on destruction the loop goes before the scene it refers to.
    std::shared_ptr<HapticsRecordingBackend> haptics = std::make_shared<HapticsRecordingBackend>();
    Scene scene;
    PhysicsWorld& world = scene.AddSubsystem<PhysicsWorld>();
    MainLoop loop{scene};
    GameLogic* logic = nullptr;
};

}  // namespace lf::test
