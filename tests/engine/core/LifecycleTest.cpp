/*
 * Checks the order of component hooks from creation through frames, deactivation and destruction,
 * and then the geometry of transforms. Probes write entries of the form label:hook to one static
 * journal, and Hooks hands over what has gathered since it was last called. Expected lists
 * therefore cover just the steps in between, and their order is part of the check.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace lf::test {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is static, so entries from an earlier test would otherwise show up in this one.
    void SetUp() override { Probe::journal.clear(); }
    Scene scene;
    MainLoop loop{scene};
    Probe& Make(const std::string& label, Transform* parent = nullptr) {
        auto& g = scene.CreateObject(label, parent);
        auto& p = g.AddComponent<Probe>();
        p.label = label;
        return p;
    }
    // Returns the entries and leaves the journal empty. A call whose result is dropped simply
    // discards what came before the step under test.
    std::vector<std::string> Hooks() { return std::exchange(Probe::journal, {}); }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    // The label is set after AddComponent, so Awake and OnEnable still carry the default.
    Make("a");
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
    loop.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrame) {
    auto& a = Make("a");
    // A frame of 0.001 s is too short to bring a physics step, so no FixedUpdate appears in the
    // lists that follow.
    loop.Frame(0.001f);
    Hooks();
    a.gameObject().AddComponent<Probe>().label = "late";
    loop.Frame(0.001f);
    auto hooks = Hooks();
    // Awake and OnEnable run inside AddComponent, still with the default label, while Start waits
    // for the next frame. There it comes before any Update, and both Updates come before the first
    // LateUpdate.
    EXPECT_EQ(hooks, (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "late:Start", "a:Update", "late:Update", "a:LateUpdate",
                                               "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndSkipsUpdates) {
    auto& parent = Make("p");
    auto& child = Make("c", &parent.transform());
    loop.Frame(0.001f);
    Hooks();
    parent.gameObject().SetActive(false);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    loop.Frame(0.001f);
    EXPECT_TRUE(Hooks().empty());
    parent.gameObject().SetActive(true);
    // Parent comes before child both ways. Enabling again brings no second Awake.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& g = scene.CreateObject("sleeper");
    g.SetActive(false);
    // On an inactive object Awake is held back, so the label is already set when it runs and the
    // entries read "s" instead of the default.
    g.AddComponent<Probe>().label = "s";
    EXPECT_TRUE(Hooks().empty());
    g.SetActive(true);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& victim = Make("v");
    auto& killer = Make("k");
    // A Ref turns null when its target is destroyed, so it can be tested afterwards, unlike the
    // plain reference victim.
    Ref<Probe> ref(&victim);
    Ref<GameObject> objRef(&victim.gameObject());
    loop.Frame(0.001f);
    Hooks();
    scene.Destroy(victim.gameObject());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    loop.Frame(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(objRef == nullptr);
    auto hooks = Hooks();
    // The doomed object gets no more updates, then its disable and destroy hooks.
    EXPECT_EQ(hooks, (std::vector<std::string>{"k:Update", "k:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
    EXPECT_TRUE(killer.isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneFrameIsSafe) {
    auto& parent = Make("p");
    auto& child = Make("c", &parent.transform());
    Ref<Probe> p(&parent), c(&child);
    // The child is doomed twice, by its own call and through its parent. It must be removed once,
    // leaving no objects behind.
    scene.Destroy(child.gameObject());
    scene.Destroy(parent.gameObject());
    loop.Frame(0.001f);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    auto& v = Make("v");
    Ref<Probe> ref(&v);
    scene.Destroy(v.gameObject(), 0.5f);
    for (int i = 0; i < 20; ++i) loop.Frame(0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    // Six more frames bring the total to 0.52 s, one frame past the 0.5 s delay, which leaves room
    // for rounding.
    for (int i = 0; i < 6; ++i) loop.Frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
    auto& a = scene.CreateObject("a");
    a.transform().SetPosition({1, 2, 3});
    a.transform().SetEulerAngles({0, 90, 0});
    auto& b = scene.CreateObject("b");
    b.transform().SetPosition({-4, 0, 0});
    b.transform().SetEulerAngles({0, 0, 45});
    // The parent is moved and turned, so keeping b's world pose means working out a new local one.
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(-4, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(math::Angle(b.transform().rotation(), math::Euler({0, 0, 45})), 0, 1e-3);
    a.transform().SetPosition({0, 0, 0});
    // Moving a from (1, 2, 3) to the origin shifts b by (-1, -2, -3), from (-4, 0, 0) to (-5, -2,
    // -3). The rotation of a does not change.
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(-5, -2, -3)), 0, 1e-5);
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST(TransformMath, ForwardRightUpFollowYaw) {
    Scene scene;
    auto& g = scene.CreateObject("g");
    g.transform().SetEulerAngles({0, 90, 0});
    // Without rotation forward is +Z and right is +X. A yaw of 90 degrees turns forward to +X and
    // right to -Z.
    EXPECT_NEAR(glm::distance(g.transform().forward(), Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(g.transform().right(), Vec3(0, 0, -1)), 0, 1e-5);
    g.transform().LookAt({0, 0, -10});
    EXPECT_NEAR(glm::distance(g.transform().forward(), Vec3(0, 0, -1)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(g.transform().up(), Vec3(0, 1, 0)), 0, 1e-5);
}

TEST(TransformMath, EulerRoundTrips) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(80, 190, 5), Vec3(300, 45, 270)}) {
        Vec3 back = math::ToEuler(math::Euler(e));
        // Compares the rotations and not the angles, because different triples can describe the
        // same rotation: 300 degrees about an axis equals -60.
        EXPECT_NEAR(math::Angle(math::Euler(back), math::Euler(e)), 0, 1e-2) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
}  // namespace lf::test
