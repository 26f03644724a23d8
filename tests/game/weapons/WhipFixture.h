/*
 * Builds a small playable scene for whip tests, with helpers to place targets, strike them and
 * count the outcome. SetUp makes the logic, the player, the ground and the whip; a test then adds
 * targets with Mob or Zone, turns a world point into a touch with ScreenOf and strikes with Tap or
 * Hold. Started and Played count the sounds and haptics that recording backends have gathered.
 * SetUp may run again within one test, which discards the previous scene and leaves pointers into
 * it invalid.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../GameContent.h"
#include "../SceneLoopFixture.h"
#include "../mobs/HitZone.h"
#include "../player/PlayerObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecordingBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/collection/MissionManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Sound.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"
#include "game/weapons/Whip.h"

namespace lf::test {

// One hit zone of a small fixture mob: a floating ball on the "AimMarker"
// layer with its own body and a hidden grip ring.
struct FixtureZone {
    // The scene owns what these point to, so the struct can be copied freely but is useless once
    // the scene is reset. Zones of one body share mob and have their own zone, rb and ring.
    MobParameter* mob = nullptr;
    AimMarker* zone = nullptr;
    Rigidbody* rb = nullptr;
    GameObject* ring = nullptr;
};

// The game flow's few pieces a strike reaches (the play flag, the effects'
// parent, the terrain sound, slow motion, the missions), a player whose
// camera stands 1.6 above the origin looking along +z, flat terrain, and the
// real base whip equipped from its content template, with its animations.
class WhipFixture : public SceneLoopFixture {
protected:
    WhipFixture() : SceneLoopFixture(120) {}

    void SetUp() override {
        // The loop refers to the scene, so it is dropped first. Tests that run several cases call
        // SetUp for each one and start from an empty world.
        loop.reset();
        scene.reset();
        // A new recorder for each scene makes Played count from zero.
        haptics = std::make_shared<HapticsRecordingBackend>();
        headshots = 0;
        LoadGameContent({"whoosh", "crack", "hit", "zap_swing", "zap", "fire_swing", "fire_hit", "warp_swing",
                         "warp_hit", "bubble_swing", "bubble_pop", "blade_swing", "blade_cut", "blast_crack",
                         "chain_swing", "sting", "sting_throw"});
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        Haptics::SetBackend(haptics);
        Haptics::SetEnabled(true);
        Sound::isSound = true;
        Time::SetTimeScale(1);
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        scene->AddSubsystem<PhysicsWorld>();
        // BuildPlayer stores the player in logic, and EquipWhip needs the player's hand, so these
        // calls keep this order.
        BuildLogic();
        BuildPlayer();
        BuildTerrain();
        EquipWhip();
    }

    void TearDown() override {
        loop.reset();
        // Objects built from cached templates and clips go before the cache itself is emptied.
        scene.reset();
        Sound::isSound = false;
        Time::SetTimeScale(1);
        Assets::ClearCache();
    }

    void BuildLogic() {
        GameObject& g = scene->CreateObject("Logic");
        logic = &g.AddComponent<GameLogic>();
        logic->SetEnabled(false);  // its level flow stays out of these scenes
        logic->isGame = true;
        logic->slowMo = 0.2f;
        logic->slowMoSpeed = 8;
        logic->timeSlowMo = 0.6f;
        logic->terrainAs = &g.AddComponent<AudioSource>();
        logic->impactTerrainAc = Assets::Load<AudioClip>("sounds/hit.wav");
        logic->missionManager = &g.AddComponent<MissionManager>();
        logic->missionManager->onHeadshotCounted.AddListener([this] { ++headshots; });
        effects = &scene->CreateObject("Effects");
        logic->effectHitParentT = &effects->transform();
    }

    void BuildPlayer() {
        player = &MakePlayer(*scene);
        GameObject& cam = scene->CreateObject("Camera", &player->transform());
        cam.transform().SetLocalPosition({0, 1.6f, 0});
        camera = &cam.AddComponent<Camera>();
        camera->nearClipPlane = 0.1f;
        player->playerCamera = camera;
        player->playerCameraT = &cam.transform();
        // The hand hangs from the camera, so turning the view carries the whip along.
        GameObject& hand = scene->CreateObject("Hand", &cam.transform());
        hand.transform().SetLocalPosition({0.1f, -0.16f, 0.5f});
        player->weaponParent = &hand.transform();
        player->layerMask = {"Default", "AimMarker", "DynamicObject", "Terrain"};
        player->timeCheckBug = 100;  // the stuck-strike watch stays out of the way unless a test asks
        player->isLive = true;
        logic->player = player;
    }

    void BuildTerrain() {
        GameObject& g = scene->CreateObject("Ground");
        g.tag = "Terrain";
        g.SetLayer(Layers::NameToLayer("Terrain"));
        // The box is 1 high and centred at -0.5, so its top face lies at height 0; it reaches 20
        // to each side of the origin.
        g.transform().SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    }

    // The whip of `file` (a whip template of the content) in the player's hand.
    void EquipWhip(const std::string& file = "weapons/whip/whip_base.json") {
        // The template's copy sits under an inactive parent, so it serves only as the source for
        // SetWeapon; the whip that strikes is the player's gameWeapon. Equipping again replaces
        // whip, so a test holding a cast pointer to the old one must fetch it anew.
        GameObject& prefabs = scene->CreateObject("Prefabs");
        prefabs.SetActive(false);
        GameObject& copy = Instantiate(*Assets::Load<Template>(file), &prefabs.transform());
        prefab = copy.GetComponent<Whip>();
        player->SetWeapon(*prefab);
        whip = dynamic_cast<Whip*>(player->gameWeapon.get());
        ASSERT_NE(whip, nullptr);
    }

    // Without a mob the zone gets a MobParameter of its own; with one it joins that body. Life,
    // kind and body transform are not set here, so a caller that passes no mob sets those it
    // needs, as Mob does.
    FixtureZone Zone(const std::string& name, Vec3 position, MobParameter* mob = nullptr) {
        GameObject& g = scene->CreateObject(name);
        g.tag = "Enemy";
        g.SetLayer(Layers::NameToLayer("AimMarker"));
        g.transform().SetPosition(position);
        FixtureZone z;
        z.rb = &g.AddComponent<Rigidbody>();
        z.rb->SetUsingGravity(false);
        g.AddComponent<SphereCollider>().SetRadius(0.4f);
        z.mob = mob ? mob : &g.AddComponent<MobParameter>();
        z.zone = &AddHitZone(g, *z.mob, *z.rb, 1);
        z.ring = &scene->CreateObject("Ring", &g.transform());
        z.ring->SetActive(false);
        z.zone->whipCircleGo = z.ring;
        z.zone->whipCircleT = &z.ring->transform();
        // Call order fixes the zone order: a Mob followed by a Zone for the same mob gives the
        // body first and the new zone second. The explosion whip's tests depend on which zones
        // come first and second.
        z.mob->aimMarkers.push_back(z.zone);
        return z;
    }

    // The single zone doubles as body and camera target. Each object made here is named "Mob", so
    // tests that need distinct names build their own enemies.
    FixtureZone Mob(Vec3 position, int live = 3, TypeMarker type = TypeMarker::Enemy) {
        FixtureZone z = Zone("Mob", position);
        z.mob->typeMob = type;
        z.mob->_live = live;
        z.mob->bodyT = &z.zone->transform();
        z.mob->camTargetT = z.mob->bodyT;
        return z;
    }

    // Drops the depth and uses the camera's pose and screen size of the moment, so compute it
    // again after either changes. On the 1080 by 1920 screen, a point straight ahead of the camera
    // lands at (540, 960).
    Vec2 ScreenOf(Vec3 world) const { return Vec2(camera->WorldToScreenPoint(world)); }
    Vec3 CameraPosition() const { return player->playerCameraT->position(); }

    // A strike started as the touch area's bindings start one.
    void Tap(Vec2 at) {
        player->SetSingleAttack();
        player->StartAttack(at);
    }
    // The strike stays held until the test calls EndAttack on the player; DragAttack moves the
    // finger meanwhile.
    void Hold(Vec2 at) {
        player->SetDragAttack();
        player->StartAttack(at);
    }

    int Started(const std::string& clip) const {
        // The reference cast throws std::bad_cast if the scene's mixer is not the null backend, so
        // a wrong setup cannot pass as zero sounds.
        auto& mixer = dynamic_cast<NullAudioBackend&>(AudioSystem::For(*scene).mixer());
        int n = 0;
        for (const std::string& name : mixer.startedClipNames()) n += name == clip ? 1 : 0;
        return n;
    }
    int Played(TypeHaptic type) const {
        int n = 0;
        for (TypeHaptic t : haptics->played()) n += t == type ? 1 : 0;
        return n;
    }

    // The scene owns these objects, so the pointers hold from SetUp until the scene is reset.
    GameLogic* logic = nullptr;
    GameObject* effects = nullptr;
    Player* player = nullptr;
    Camera* camera = nullptr;
    Whip* prefab = nullptr;
    Whip* whip = nullptr;
    int headshots = 0;
};

}  // namespace lf::test
