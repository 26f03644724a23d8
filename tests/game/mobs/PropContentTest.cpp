/*
 * Runs the shipped prop templates in the physics scene of MobsTest and checks how each reacts to
 * being struck or held. The fixture points the asset system at the real content, loads its physics
 * settings and lays a floor. Each test then places a prop, lets it settle, acts on a hit zone or
 * the mob itself and runs time on to see the result. Templates are looked up by object path, so
 * renaming a child such as "Live" or "Button" in the content breaks these tests.
 */
#include <memory>
#include <string>
#include <vector>

#include "MobsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/mobs/Barrel.h"
#include "game/mobs/ChickenDO.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/SwitchFire.h"
#include "game/mobs/SwitchThorn.h"

namespace lf::test {
namespace {

// The shipped props, as a level places them on a floor.
class PropContentTest : public MobsTest {
protected:
    // The base constructor has already set default physics settings; the shipped ones replace them
    // here, once the content root is in place.
    PropContentTest() {
        previous = Assets::ContentRoot();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        PhysicsSettings::LoadFromContent();
        for (const char* name : {"hit", "hit_heavy", "crate_break", "barrel_blast", "chicken_cluck", "chicken_squawk",
                                 "fire_loop", "thorns", "switch_clunk", "electric_loop", "cry_pain_1", "cry_pain_2",
                                 "cry_pain_3", "cry_dead", "timer_beep", "body_impact", "body_impact_dead",
                                 "balloon_pop"}) {
            // Silent clips under the shipped sound paths: 441 samples at 44100 Hz make 0.01 s on
            // one channel.
            Assets::Add<AudioClip>(std::string("sounds/") + name + ".wav",
                                   std::make_shared<AudioClip>(name, std::vector<float>(441, 0.0f), 1, 44100));
        }
        GameObject& ground = Ground();
        // Looked up by name after the shipped settings are loaded, so the floor does not depend on
        // the fixed layer number Ground() uses.
        ground.SetLayer(Layers::NameToLayer("Terrain"));
    }
    ~PropContentTest() override {
        // Drops the clips and templates cached by this test before the earlier content root
        // returns; the base destructor then resets the physics settings.
        Assets::ClearCache();
        Assets::SetContentRoot(previous);
    }

    GameObject& Place(const std::string& path, const Vec3& at) {
        GameObject& root = Instantiate(*Assets::Load<Template>(path));
        root.transform().SetPosition(at);
        return root;
    }
    // `path` is relative to the prop's root and has to lead to an object with a MobParameter, as
    // both lookups are dereferenced at once.
    static MobParameter& MobAt(GameObject& root, const std::string& path) {
        return *root.transform().Find(path)->gameObject().GetComponent<MobParameter>();
    }

    std::filesystem::path previous;
};

TEST_F(PropContentTest, ACrateStruckToPiecesBreaksIntoItsSixPanels) {
    GameObject& crate = Place("props/crate.json", {0, 0, 0});
    Seconds(0.5f);
    MobParameter& intact = MobAt(crate, "Live");
    intact.aimMarkers[0]->Damage(Vec3(0), 10);
    DOManager& manager = *crate.GetComponent<DOManager>();
    EXPECT_FALSE(manager.objectLiveGo->activeSelf());
    // An assertion that stops the test, since the checks below make sense only for a full set of
    // panels.
    ASSERT_EQ(manager.objectDeadMobParameters.size(), 6u);
    Seconds(0.3f);
    for (const auto& panel : manager.objectDeadMobParameters) {
        EXPECT_TRUE(panel->gameObject().activeInHierarchy()) << panel->gameObject().name;
        EXPECT_FALSE(panel->aimMarkers[0]->objectRb->isKinematic()) << panel->gameObject().name;
    }
    EXPECT_GT(MobAt(manager.objectDeadParentT->gameObject(), "Top").transform().position().y, 0.9f)
        << "the lid flies up";
}

TEST_F(PropContentTest, ABarrelStruckOnceBlowsUpAndKillsTheEnemyBesideIt) {
    GameObject& barrel = Place("props/barrel.json", {0, 0, 0});
    // The two enemies bracket the blast's reach: 1.5 units away has to be inside it, 6 units away
    // outside.
    EnemyRig near = WokenRig({1.5f, 0, 0});
    EnemyRig far = WokenRig({6, 0, 0});
    Seconds(0.5f);
    MobAt(barrel, "Live").aimMarkers[0]->Damage(Vec3(0), 1);
    // No frame runs between the strike and these checks, so the blast has to take effect within
    // the Damage call itself.
    EXPECT_FALSE(barrel.transform().Find("Live")->gameObject().activeSelf());
    EXPECT_FALSE(near.mob->isLive()) << "within the blast";
    EXPECT_TRUE(far.mob->isLive()) << "beyond it";
    Seconds(0.3f);
    const Barrel& b = *barrel.GetComponent<Barrel>();
    int flying = 0;
    // Counts staves faster than 1 unit a second; asking for five leaves room for some that have
    // been stopped by then.
    for (const auto& stave : b.barrelDeadMobParameters) {
        if (glm::length(stave->aimMarkers[0]->objectRb->velocity()) > 1) ++flying;
    }
    EXPECT_GE(flying, 5) << "the staves fly apart";
}

TEST_F(PropContentTest, AStrikeAtAFireTrapsButtonLightsItAndItSetsAnEnemyAlight) {
    GameObject& trap = Place("props/fire_trap.json", {0, 0, 0});
    SwitchFire& fire = *trap.GetComponent<SwitchFire>();
    Seconds(0.2f);
    MobAt(trap, "Button").aimMarkers[0]->Damage(Vec3(0), 1);
    EXPECT_TRUE(fire.isActive);
    EXPECT_TRUE(fire.fires[0]->isPlaying());
    Seconds(0.6f);
    EnemyRig walker = WokenRig({0, 0, 0.2f});
    // The rig starts with 10 lives; both values are raised so that the burning does not kill the
    // walker before the check.
    walker.mob->_live = 100;
    walker.mob->bufLive = 100;
    Seconds(0.3f);
    EXPECT_TRUE(walker.mob->isFlameShock) << "caught in the flames";
    // The rig has two hit zones, hips and chest, yet the fire is expected to hold one entry for
    // it.
    EXPECT_EQ(fire.aimMarkers.size(), 1u);
    // With the 0.6 s and 0.3 s already run, 0.9 s more than timeActive has passed since the
    // strike.
    Seconds(fire.timeActive);
    EXPECT_FALSE(fire.isActive);
}

TEST_F(PropContentTest, AStrikeAtAThornTrapsButtonDrivesTheThornsUpAndTheyKill) {
    GameObject& trap = Place("props/thorn_trap.json", {0, 0, 0});
    SwitchThorn& thorns = *trap.GetComponent<SwitchThorn>();
    Transform& spikes = *trap.transform().Find("Thorns/Spikes");
    // Mob() bodies have no gravity, so the victim stays at this height instead of settling, and
    // only the thorns' rise brings them together.
    MobParameter& victim = Mob("Victim", {0.4f, 1.01f, 0.4f}, 40);  // a body standing on the plate
    Seconds(0.3f);
    // The resting height, taken before the strike, serves both the rise and the return check.
    const float down = spikes.position().y;
    EXPECT_TRUE(victim.isLive()) << "the thorns wait below the plate";
    MobAt(trap, "Button").aimMarkers[0]->Damage(Vec3(0), 1);
    EXPECT_TRUE(thorns.isActive);
    Seconds(0.3f);
    EXPECT_GT(spikes.position().y, down + 0.5f);
    EXPECT_FALSE(victim.isLive()) << "a thorn kills what it touches";
    // Together with the 0.3 s above this makes timeActive + 1 s since the strike, which leaves the
    // spikes time to sink.
    Seconds(thorns.timeActive + 0.7f);
    EXPECT_FALSE(thorns.isActive);
    EXPECT_NEAR(spikes.position().y, down, 0.01f) << "back down";
}

TEST_F(PropContentTest, AChickenStandsOnTheFloorAndFlapsWhenHeld) {
    GameObject& chicken = Place("props/chicken.json", {0, 0, 0});
    ChickenDO& c = *chicken.transform().Find("Live")->gameObject().GetComponent<ChickenDO>();
    Seconds(0.5f);
    EXPECT_FALSE(c.isAir);
    c.mobParameter->SetDrag(true);
    // A single frame has to be enough for the hold to show in isAir.
    Frames(1);
    EXPECT_TRUE(c.isAir);
    EXPECT_FALSE(c.chickenAnim->GetBool("to_landing"));
}

}  // namespace
}  // namespace lf::test
