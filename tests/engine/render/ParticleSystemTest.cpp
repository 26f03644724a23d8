/*
 * Runs particle systems frame by frame and checks how many particles live, where they are and what
 * state the system reports. Make gives a silent system that neither plays by itself nor emits, so
 * a test switches on just the modules it needs. Play starts emission over time, Emit adds
 * particles at once, and Run moves the main loop on in fixed steps. The last test builds a system
 * from content and checks that bad values are refused with their place.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

namespace lf::test {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The random state outlives a single test, so it is set anew to make results independent of
    // which tests ran before.
    void SetUp() override { Random::InitState(7); }
    ParticleSystem& Make(const std::string& name = "fx", Transform* parent = nullptr) {
        auto& g = scene.CreateObject(name, parent);
        // A system added to an active object starts playing at once, so the object stays inactive
        // until playing on awake has been turned off.
        g.SetActive(false);
        auto& ps = g.AddComponent<ParticleSystem>();
        ps.main.isPlayOnAwake = false;
        // Longer than a test runs without setting its own lifetime, so no particle dies unnoticed
        // and changes a count.
        ps.main.startLifetime = 10;
        ps.emission.rateOverTime = 0;
        g.SetActive(true);
        return ps;
    }
    // Frames of 1/8 s keep the sums exact.
    void Run(float seconds) {
        // An eighth has an exact binary form, so Run(1) is exactly eight frames. A time between
        // steps is rounded up: Run(0.3f) would run three frames.
        for (float t = 0; t < seconds; t += kFrame) loop.Frame(kFrame);
    }
    static constexpr float kFrame = 0.125f;
    Scene scene;
    MainLoop loop{scene};
};

TEST_F(ParticleSystemTest, RateZeroEmitsNothing) {
    ParticleSystem& ps = Make();
    ps.Play();
    Run(3);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecond) {
    ParticleSystem& ps = Make();
    ps.emission.rateOverTime = 12;
    ps.Play();
    Run(1);
    // Twelve per second is 1.5 per frame, so the half must be carried over to the next frame.
    // Dropping it would leave 8 after eight frames.
    EXPECT_EQ(ps.particleCount(), 12);
    ps.emission.rateOverTime = 200;  // the game tunes rates while playing
    Run(0.5f);
    // The new rate adds 200 * 0.5 = 100 to the 12 that are still alive.
    EXPECT_EQ(ps.particleCount(), 112);
}

TEST_F(ParticleSystemTest, GradientColoursParticlesByAge) {
    ParticleSystem& ps = Make();
    ps.main.startLifetime = 1;
    ps.main.startColor = {1, 1, 1, 0.5f};
    ps.colorOverLifetime.isEnabled = true;
    ps.colorOverLifetime.color = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 0});
    // Emit works without Play, and its particles age all the same.
    ps.Emit(1);
    Run(0.25f);
    ps.Emit(1);
    Run(0.5f);
    ASSERT_EQ(ps.particleCount(), 2);
    // Ages 0.75 and 0.5 of a one-second life: the colour is the gradient
    // there, times the start colour (alpha 0.5).
    for (const auto& [p, age] : {std::pair{ps.particles()[0], 0.75f}, std::pair{ps.particles()[1], 0.5f}}) {
        EXPECT_NEAR(p.normalizedAge(), age, 1e-5);
        EXPECT_NEAR(p.color.r, 1 - age, 1e-5) << age;
        EXPECT_NEAR(p.color.b, age, 1e-5) << age;
        // Both alphas are multiplied. At age 0.75 the gradient gives 0.25, and times 0.5 that is
        // 0.125.
        EXPECT_NEAR(p.color.a, 0.5f * (1 - age), 1e-5) << age;
    }
    // The first particle reaches exactly its lifetime of 1 here, which already counts as dead; the
    // second is at 0.75.
    Run(0.25f);
    EXPECT_EQ(ps.particleCount(), 1) << "the first one's life is over";
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeEachCycle) {
    ParticleSystem& ps = Make();
    ps.main.duration = 1;
    // The values are time, count, cycles, interval and probability. The second burst gives 3 at
    // 0.5 and, as it has two cycles 0.25 apart, 3 more at 0.75.
    ps.emission.bursts = {{0, 5, 1, 0.01f, 1}, {0.5f, 3, 2, 0.25f, 1}};
    ps.Play();
    Run(0.125f);
    EXPECT_EQ(ps.particleCount(), 5);
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), 8) << "the second burst's first cycle at 0.5";
    // The clock now stands at exactly 1, yet the next cycle's burst is not counted. A burst due at
    // the end of a frame belongs to the frame that starts there.
    Run(0.375f);
    EXPECT_EQ(ps.particleCount(), 11) << "its repeat at 0.75";
    Run(0.125f);
    EXPECT_EQ(ps.particleCount(), 16) << "the next cycle's burst at 0";
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsEmittingAndStopsWhenTheLastParticleDies) {
    ParticleSystem& ps = Make();
    ps.main.isLooping = false;
    ps.main.duration = 1;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 8;
    ps.Play();
    Run(1);
    // Emission has ended, but particles from the last half second are alive and keep the system
    // playing.
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    const int left = ps.particleCount();
    EXPECT_GT(left, 0);
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutUnlessToldToClear) {
    ParticleSystem& ps = Make();
    ps.emission.rateOverTime = 16;
    ps.Play();
    Run(0.5f);
    ps.Stop();
    // An explicit Stop ends playing at once, even with particles alive, unlike a system that runs
    // out by itself. IsAlive is the question to ask about what is left.
    EXPECT_FALSE(ps.isPlaying());
    const int out = ps.particleCount();
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), out) << "no new ones, none lost";
    EXPECT_TRUE(ps.IsAlive());
    ps.Play();
    // The first argument includes child systems, the second also removes the living particles.
    ps.Stop(true, TypeParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem& parent = Make("parent");
    ParticleSystem& child = Make("child", &parent.transform());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    // With false the call stops at this system and the child goes on.
    parent.Stop(false);
    EXPECT_TRUE(child.isPlaying());
    // The parent has stopped already, but the call must still be passed on to the child.
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleSystemTest, PauseFreezesParticlesAndPlayResumes) {
    ParticleSystem& ps = Make();
    ps.main.startSpeed = 1;
    // Without a shape the particle starts at the origin and flies along z, so at speed 1 its z
    // equals the time it has lived unpaused.
    ps.shape.isEnabled = false;
    ps.Emit(1);
    ps.Play();
    Run(0.5f);
    ps.Pause();
    EXPECT_FALSE(ps.isPlaying());
    Run(1);
    EXPECT_NEAR(ps.particles()[0].position.z, 0.5f, 1e-5);
    // Play continues after a pause and does not start over: 0.5 before it and 0.25 after it make
    // 0.75.
    ps.Play();
    Run(0.25f);
    EXPECT_NEAR(ps.particles()[0].position.z, 0.75f, 1e-5);
}

TEST_F(ParticleSystemTest, RunsOnScaledTime) {
    ParticleSystem& ps = Make();
    ps.emission.rateOverTime = 8;
    ps.Play();
    Time::SetTimeScale(0.5f);
    Run(1);
    // The scale is shared by the whole process and must be put back, or later tests would run at
    // half speed. Here it made one second count as half, so 8 per second gave 4.
    Time::SetTimeScale(1);
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingSystemLocalOnesFollow) {
    for (auto space : {TypeSimulationSpace::World, TypeSimulationSpace::Local}) {
        ParticleSystem& ps = Make();
        ps.main.simulationSpace = space;
        ps.main.startSpeed = 0;
        ps.shape.isEnabled = false;
        ps.transform().SetPosition({1, 0, 0});
        ps.Emit(1);
        // Moved after the emission. A world particle keeps x = 1, while a local one is stored
        // relative to the system and is carried to x = 5.
        ps.transform().SetPosition({5, 0, 0});
        Run(0.125f);
        const float x = ps.WorldPosition(ps.particles()[0]).x;
        EXPECT_FLOAT_EQ(x, space == TypeSimulationSpace::World ? 1.0f : 5.0f);
    }
}

TEST_F(ParticleSystemTest, GravityPullsDownInWorldSpaceWhateverTheSystemsTurn) {
    ParticleSystem& ps = Make();
    ps.main.startSpeed = 0;
    ps.main.gravityModifier = 1;
    ps.shape.isEnabled = false;
    // Turned a quarter about z, the system's own down points sideways. Gravity applied in local
    // space would therefore show up in x.
    ps.transform().SetEulerAngles({0, 0, 90});
    ps.Emit(1);
    Run(1);
    const Vec3 fallen = ps.WorldPosition(ps.particles()[0]);
    // With ordinary gravity the exact fall in one second is about 4.9. The looser bound leaves
    // room for the error of stepping in frames.
    EXPECT_LT(fallen.y, -4);
    EXPECT_NEAR(fallen.x, 0, 1e-4);
}

TEST_F(ParticleSystemTest, ShapesPutParticlesWhereTheyBelong) {
    ParticleSystem& ps = Make();
    ps.main.startSpeed = 1;
    struct Case {
        TypeParticleShape type;
        bool isVolume;
    };
    for (Case c : {Case{TypeParticleShape::Sphere, true}, Case{TypeParticleShape::Cone, false},
                   Case{TypeParticleShape::Cone, true}, Case{TypeParticleShape::Edge, false}}) {
        // The system is used again for each case, so particles left from the last shape would be
        // judged by the rules of the next.
        ps.Clear();
        ps.shape.shapeType = c.type;
        ps.shape.isEmitFromVolume = c.isVolume;
        ps.shape.radius = 2;
        ps.shape.angle = 30;
        ps.shape.length = 3;
        ps.Emit(200);
        for (const Particle& p : ps.particles()) {
            const Vec3 dir = glm::normalize(p.velocity);
            if (c.type == TypeParticleShape::Sphere) {
                EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
                EXPECT_GT(glm::dot(dir, p.position), -1e-4f) << "flies outwards";
            } else if (c.type == TypeParticleShape::Cone) {
                // Directions are unit length, so z is the cosine of the angle to the axis, and
                // within 30 degrees it is at least 0.866.
                EXPECT_GE(dir.z, std::cos(glm::radians(30.0f)) - 1e-4f) << "within the cone's angle";
                // A cone that does not fill its volume emits from its base at z = 0; otherwise
                // starts are spread up to the length of 3.
                EXPECT_LE(p.position.z, c.isVolume ? 3 + 1e-4f : 1e-6f);
                // The cone widens with z: at z = 3 it reaches 2 + 3 * 0.577 = 3.73 from the axis.
                const float widest = 2 + p.position.z * std::tan(glm::radians(30.0f));
                EXPECT_LE(glm::length(Vec2(p.position)), widest + 1e-4f);
            } else {
                // An edge is a line along z from 0 to the length, and its particles fly straight
                // up.
                EXPECT_NEAR(p.position.x, 0, 1e-6);
                EXPECT_GE(p.position.z, 0);
                EXPECT_LE(p.position.z, 3);
                EXPECT_FLOAT_EQ(dir.y, 1);
            }
        }
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto positions = [&] {
        // Seeding again inside the function starts both calls from the same state; otherwise the
        // second would go on where the first left off. The positions can then be compared exactly.
        Random::InitState(42);
        ParticleSystem& ps = Make();
        ps.shape.shapeType = TypeParticleShape::Sphere;
        ps.Emit(20);
        std::vector<Vec3> out;
        for (auto& p : ps.particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(), positions());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& ps = Make();
    ps.main.maxParticles = 3;
    ps.Emit(10);
    // The seven above the limit are not made, and asking for them is not an error.
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeWhenEnabledAndDeactivatingClears) {
    auto& g = scene.CreateObject("auto");
    // Made without the helper on purpose, since that turns off playing on awake. The defaults must
    // emit by themselves for the count below to rise.
    auto& ps = g.AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps.isPlaying());
    Run(0.5f);
    EXPECT_GT(ps.particleCount(), 0);
    g.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_FALSE(ps.isPlaying()) << "an inactive system does not play";
}

TEST_F(ParticleSystemTest, TrailsKeepRecentPointsOnly) {
    ParticleSystem& ps = Make();
    ps.shape.isEnabled = false;
    ps.main.startSpeed = 1;
    ps.main.startLifetime = 4;
    ps.trails.isEnabled = true;
    ps.trails.lifetime = 0.25f;  // one second of a four-second life
    ps.trails.minVertexDistance = 0.1f;
    ps.Emit(1);
    ps.Play();
    Run(2);
    const Particle& p = ps.particles()[0];
    ASSERT_FALSE(p.trail.empty());
    // A trail point keeps the age its particle had when it was laid, oldest first. At age 2 with
    // one second of trail, nothing older than age 1 may remain.
    EXPECT_GE(p.trail.front().age, p.age() - 1 - 1e-5f);
    // The newest point sits at the particle itself, so the trail has no gap at its head.
    EXPECT_NEAR(p.trail.back().position.z, p.position.z, 1e-5);
}

TEST_F(ParticleSystemTest, ContentSetsModulesAndRefusesBadValues) {
    // The tree builder looks up components by their type name, and this fixture does not register
    // them in SetUp.
    RegisterRenderTypes();
    using Json = nlohmann::ordered_json;
    Json node = Json::parse(R"({"name": "spark", "components": [{"type": "ParticleSystem",
        "main": {"duration": 2, "isLooping": false, "startLifetime": 0.4, "simulationSpace": 1},
        "emission": {"rateOverTime": 50, "bursts": [{"time": 0.1, "count": 4}]},
        "shape": {"shapeType": 2, "length": 0.5},
        "colorOverLifetime": {"isEnabled": true, "color": {"colorKeys": [{"color": "#FF0000", "time": 0}]}}}]})");
    GameObject& g = TreeBuilder(scene, "effects/spark.json").Build(node, nullptr);
    auto* ps = g.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->main.duration, 2);
    EXPECT_EQ(ps->main.simulationSpace, TypeSimulationSpace::World);
    EXPECT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->shape.shapeType, TypeParticleShape::Edge);
    // The single colour key is pure red, so green stays 0 at whatever time is asked.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f).g, 0);

    struct Case {
        const char* module;
        Json fields;
        const char* where;
    };
    // Zero is a valid rate but not a valid duration, and a probability may not exceed 1. The extra
    // braces around the burst make it a list of one, hence the 0 in its place.
    const Case cases[] = {
        {"emission", {{"rateOverTime", -1}}, "/emission/rateOverTime"},
        {"shape", {{"shapeType", 7}}, "/shape/shapeType"},
        {"main", {{"duration", 0}}, "/main/duration"},
        {"main", {{"maxParticles", -2}}, "/main/maxParticles"},
        {"emission", {{"bursts", {{{"probability", 2}}}}}, "/emission/bursts/0/probability"},
    };
    for (const Case& c : cases) {
        Json bad = {{"name", "bad"}, {"components", {{{"type", "ParticleSystem"}, {c.module, c.fields}}}}};
        try {
            TreeBuilder(scene, "effects/bad.json").Build(bad, nullptr);
            ADD_FAILURE() << c.where << " accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("effects/bad.json"), std::string::npos) << e.what();
            // Looks for the place anywhere in the message, so text in front of the module's part
            // does not matter.
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lf::test
