/*
 * Checks calls delayed by game time and event hooks that run operations on their targets, mostly
 * with a probe that counts. Delayed calls are held by the scene and come due as the loop runs
 * frames, while a hook runs its calls inside Invoke. Both have to cope with a target that is
 * destroyed before its turn.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf::test {
namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    Scene scene;
    MainLoop loop{scene};
    Probe& probe = scene.CreateObject("p").AddComponent<Probe>();
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count. The plain cast could lose a frame where
        // the float quotient falls just below a whole number.
        for (int i = 0; i < static_cast<int>(s / 0.01f + 0.5f); ++i) loop.Frame(0.01f);
    }
};

TEST_F(DelayedCallTest, RunsAfterGameTimeAndReportsPending) {
    probe.Invoke<&Probe::Bump>(0.5f);
    EXPECT_TRUE(probe.IsInvoking<&Probe::Bump>());
    // The checks at 0.45 s and 0.55 s stay five frames clear of the due time, so rounding in the
    // summed frame times cannot tip them.
    Seconds(0.45f);
    EXPECT_EQ(probe.count, 0);
    Seconds(0.1f);
    EXPECT_EQ(probe.count, 1);
    EXPECT_FALSE(probe.IsInvoking<&Probe::Bump>());
}

TEST_F(DelayedCallTest, StandsStillWithTime) {
    Time::SetTimeScale(0);
    probe.Invoke<&Probe::Bump>(0.1f);
    Seconds(1);
    EXPECT_EQ(probe.count, 0);
    // The second spent at scale 0 has not shortened the delay, so the full 0.1 s is still to come.
    // The scale is global and must also be 1 again for later tests.
    Time::SetTimeScale(1);
    Seconds(0.15f);
    EXPECT_EQ(probe.count, 1);
}

TEST_F(DelayedCallTest, CancelByOperationOrAll) {
    probe.Invoke<&Probe::Bump>(0.1f);
    EXPECT_TRUE(probe.Invoke("Bump", 0.1f));
    EXPECT_FALSE(probe.Invoke("NoSuchOperation", 0.1f));
    // Cancelling by member pointer leaves the entry made by name. CancelInvoke without an
    // operation removes that one too.
    probe.CancelInvoke<&Probe::Bump>();
    EXPECT_TRUE(probe.IsInvoking("Bump")) << "the call by name is a different entry";
    probe.CancelInvoke();
    EXPECT_FALSE(probe.IsInvoking());
    Seconds(0.3f);
    EXPECT_EQ(probe.count, 0);
}

TEST_F(DelayedCallTest, DroppedWhenOwnerDies) {
    probe.Invoke<&Probe::Bump>(0.1f);
    // The owner goes at the end of the first frame, well before the call is due, and its entry
    // must go with it.
    scene.Destroy(probe.gameObject());
    Seconds(0.3f);  // must not touch the freed component
    EXPECT_EQ(scene.delayedCalls().Count(), 0u);
}

TEST(EventHookTest, CallsInOrderAndSkipsDeadTargets) {
    Scene scene;
    auto& a = scene.CreateObject("a").AddComponent<Probe>();
    auto& b = scene.CreateObject("b").AddComponent<Probe>();
    EventHook<int> hook;
    EXPECT_EQ(hook.AddPersistent(a, "Add", {}), "");
    EXPECT_EQ(hook.AddPersistent(b, "Bump", {}), "") << "a no-argument operation ignores the hook's argument";
    EXPECT_EQ(hook.AddPersistent(b, "Add", StaticArg{10}), "");
    EXPECT_NE(hook.AddPersistent(a, "Missing", {}), "");
    std::vector<int> order;
    hook.AddListener([&](int v) { order.push_back(v); });
    hook.Invoke(3);
    EXPECT_EQ(a.count, 3);
    // Bump adds 1 and Add takes its fixed 10 in place of the hook's 3, so b gains 11 per Invoke,
    // while a receives the 3.
    EXPECT_EQ(b.count, 11);
    EXPECT_EQ(order, std::vector<int>{3});
    // Destroy would leave a alive until a frame ends, and no loop runs here.
    scene.DestroyImmediate(a.gameObject());
    hook.Invoke(1);  // a is gone: skipped, not crashed
    EXPECT_EQ(b.count, 22);
}

TEST(EventHookTest, ObjectsOfferSetActive) {
    Scene scene;
    auto& g = scene.CreateObject("panel");
    EventHook<> hook;
    EXPECT_EQ(hook.AddPersistent(g, "SetActive", StaticArg{false}), "");
    hook.Invoke();
    EXPECT_FALSE(g.activeSelf());
}

}  // namespace
}  // namespace lf::test
