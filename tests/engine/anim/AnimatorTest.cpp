/*
 * Checks the animator from the outside: inline JSON describes clips and a controller, Evaluate or
 * a main loop frame moves time on, and the results are read from the probe, the transforms and the
 * state info. Frame lengths are chosen so that the expected values can be worked out by hand.
 * Covered are event firing, triggers and transitions, layers, blend trees, field and child
 * bindings, and how time scale and disabling affect playback.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lf::test {
namespace {

constexpr const char* kSingleState = R"({"layers": [{"states": [{"name": "Play", "clip": "test/clip.json"}]}]})";

struct EventCase {
    bool isLooping;
    float speed;
    // Seconds passed to each Evaluate call, before the animator's speed is applied.
    float frame;
    int frames;
    int expectedHits;
};

class AnimatorEventTest : public AnimFixture, public ::testing::WithParamInterface<EventCase> {};

// A one-second clip with an event half-way, played at several speeds, with
// small frames and with frames that jump over the event.
TEST_P(AnimatorEventTest, EventFiresOnceEachTimeTheClipPassesIt) {
    const EventCase& c = GetParam();
    AddClip("test/clip.json", c.isLooping ? R"({"length": 1, "loop": true, "events": [{"time": 0.5, "function": "Hit"}]})"
                                          : R"({"length": 1, "events": [{"time": 0.5, "function": "Hit"}]})");
    Animator& a = MakeAnimator(kSingleState);
    a.speed = c.speed;
    // The clip time covered is frames * frame * speed, which is what decides the expected number
    // of hits.
    for (int i = 0; i < c.frames; ++i) a.Evaluate(c.frame);
    EXPECT_EQ(probe->CountOf("Hit"), c.expectedHits);
}

// Without looping, the event at 0.5 fires once however far time runs on, even when a frame of 4 *
// 0.3 = 1.2 seconds leaps over the whole clip. With looping, count the half-way marks passed: 192
// frames at 1/60 cover 3.2 seconds and pass 0.5, 1.5 and 2.5, giving 3; 270 frames at half speed
// cover 2.25 and give 2. A single frame of 2.6 seconds must still report all 3 passes, and speed 0
// passes none.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorEventTest,
                         ::testing::Values(EventCase{false, 1, 1.0f / 60, 120, 1}, EventCase{false, 0.5f, 1.0f / 60, 180, 1},
                                           EventCase{false, 4, 1.0f / 60, 60, 1}, EventCase{false, 1, 0.7f, 3, 1},
                                           EventCase{false, 4, 0.3f, 4, 1}, EventCase{true, 1, 1.0f / 60, 192, 3},
                                           EventCase{true, 4, 1.0f / 60, 60, 4}, EventCase{true, 0.5f, 1.0f / 60, 270, 2},
                                           EventCase{true, 1, 2.6f, 1, 3}, EventCase{true, 0, 1.0f / 60, 60, 0}));

// An event at time 0 has no earlier moment to be crossed from, and one at the clip's length sits
// where a clip that doesn't loop stops. Both are easy to lose or to repeat.
TEST_F(AnimFixture, EventsAtTheEndsFireOnceAndCarryTheirArgument) {
    AddClip("test/clip.json", R"({"length": 1, "events": [{"time": 0, "function": "Count", "arg": 3},
                                                           {"time": 1, "function": "Say", "arg": "done"}]})");
    Animator& a = MakeAnimator(kSingleState);
    // Runs 1.5 seconds, so the clip rests at its end for half a second, during which "Say done"
    // must not fire again.
    for (int i = 0; i < 90; ++i) a.Evaluate(1.0f / 60);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Count 3", "Say done"}));
}

// Idle loops and waits for the trigger; Kick lasts 0.5 seconds and goes back at exitTime 1, its
// full length. The event at time 0 of the kick clip makes the hit count equal to the number of
// kicks started.
TEST_F(AnimFixture, TriggerIsConsumedByTheTransitionItFires) {
    AddClip("test/idle.json", R"({"length": 1, "loop": true})");
    AddClip("test/kick.json", R"({"length": 0.5, "events": [{"time": 0, "function": "Hit"}]})");
    Animator& a = MakeAnimator(R"({"parameters": [{"name": "Kick", "type": "trigger"}],
        "layers": [{"states": [
          {"name": "Idle", "clip": "test/idle.json", "transitions": [{"to": "Kick", "conditions": [{"parameter": "Kick"}]}]},
          {"name": "Kick", "clip": "test/kick.json", "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})");
    a.SetTrigger("Kick");
    // Setting a trigger that is already set adds nothing: it is a flag, not a counter, so only one
    // kick follows.
    a.SetTrigger("Kick");
    a.Evaluate(1.0f / 60);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Kick"));
    // GetBool also reads triggers, which shows here that taking the transition has cleared it.
    EXPECT_FALSE(a.GetBool("Kick"));
    // Two seconds are enough for the half-second kick to end and for a second, unwanted kick to
    // show up in the count if the trigger were still set.
    for (int i = 0; i < 120; ++i) a.Evaluate(1.0f / 60);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(probe->CountOf("Hit"), 1);
    // Set while kicking, where no transition uses it, the trigger waits for
    // the way back to Idle and then fires one more kick.
    a.SetTrigger("Kick");
    a.Evaluate(1.0f / 60);
    a.SetTrigger("Kick");
    a.Evaluate(1.0f / 60);
    EXPECT_TRUE(a.GetBool("Kick"));
    for (int i = 0; i < 120; ++i) a.Evaluate(1.0f / 60);
    // One kick from the first part, one from the trigger set in Idle and one from the trigger that
    // waited: 3 in all.
    EXPECT_EQ(probe->CountOf("Hit"), 3);
    EXPECT_FALSE(a.GetBool("Kick"));
}

// The lower layer writes 0, the upper one 10 and a yaw of 90, so the result is the weight times
// the upper value: at 0.25 that is 2.5 and 22.5 degrees.
TEST_F(AnimFixture, LayerWeightBlendsOverTheLayersBelow) {
    AddClip("test/base.json", R"({"tracks": [{"property": "AnimProbe.amount", "keys": [[0, 0]]},
                                             {"property": "localEulerAngles", "keys": [[0, 0, 0, 0]]},
                                             {"property": "localScale", "keys": [[0, 2, 2, 2]]}]})");
    AddClip("test/over.json", R"({"tracks": [{"property": "AnimProbe.amount", "keys": [[0, 10]]},
                                             {"property": "localEulerAngles", "keys": [[0, 0, 90, 0]]}]})");
    Animator& a = MakeAnimator(R"({"layers": [{"states": [{"name": "A", "clip": "test/base.json"}]},
        {"name": "Upper", "weight": 0.25, "states": [{"name": "B", "clip": "test/over.json"}]}]})");
    EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.25f);
    struct Case {
        float weight;
        float amount;
        float yaw;
    };
    // The weights go up and then down again. A blend that started from the previous frame's result
    // instead of the base layer's pose would miss the later values.
    for (const Case& c : {Case{0.25f, 2.5f, 22.5f}, Case{1, 10, 90}, Case{0, 0, 0}, Case{0.5f, 5, 45}}) {
        a.SetLayerWeight(1, c.weight);
        a.Evaluate(0.01f);
        EXPECT_NEAR(probe->amount, c.amount, 1e-4f) << "weight " << c.weight;
        EXPECT_NEAR(a.transform().localEulerAngles().y, c.yaw, 1e-2f) << "weight " << c.weight;
        // Holds at weight 1 too: a property that the upper clip has no track for keeps the lower
        // layer's value rather than falling back to a default.
        EXPECT_EQ(a.transform().localScale(), Vec3(2)) << "the upper layer does not animate the scale";
    }
}

TEST_F(AnimFixture, PlayByNameRestartsTheState) {
    AddClip("test/clip.json", R"({"length": 1, "loop": true,
        "tracks": [{"property": "AnimProbe.amount", "keys": [[0, 0], [1, 1]]}],
        "events": [{"time": 0, "function": "Hit"}]})");
    Animator& a = MakeAnimator(kSingleState);
    // Starting at time 0 fires the event there, which is the first of the two hits counted below.
    a.Evaluate(0.6f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
    a.Play("Play");
    // Play resets the time at once, without waiting for the next Evaluate.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    a.Evaluate(0.1f);
    // Shows that the frame advanced from 0 and not from 0.6, which would give 0.7.
    EXPECT_NEAR(probe->amount, 0.1f, 1e-5f);
    // Restarting passes time 0 again, so its event fires a second time.
    EXPECT_EQ(probe->CountOf("Hit"), 2);
    // A name that no state has leaves the current state playing.
    a.Play("Nowhere");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Play"));
}

// Hidden holds the amount at 0 and Shown at 1, so during the blend the amount is the transition's
// progress itself.
TEST_F(AnimFixture, TransitionBlendsOverItsDuration) {
    AddClip("test/off.json", R"({"tracks": [{"property": "AnimProbe.amount", "keys": [[0, 0]]}]})");
    AddClip("test/on.json", R"({"tracks": [{"property": "AnimProbe.amount", "keys": [[0, 1]]}]})");
    Animator& a = MakeAnimator(R"({"parameters": [{"name": "isActive", "type": "bool"}],
        "layers": [{"states": [
          {"name": "Hidden", "clip": "test/off.json",
           "transitions": [{"to": "Shown", "conditions": [{"parameter": "isActive"}], "duration": 0.2}]},
          {"name": "Shown", "clip": "test/on.json",
           "transitions": [{"to": "Hidden", "conditions": [{"parameter": "isActive", "mode": "ifNot"}]}]}]}]})");
    a.Evaluate(0.1f);
    EXPECT_EQ(probe->amount, 0);
    a.SetBool("isActive", true);
    EXPECT_TRUE(a.GetBool("isActive"));
    // The transition starts and advances within the same Evaluate: 0.1 of its 0.2 seconds gives
    // the 0.5 expected below. Until it ends, Shown is reported as the next state.
    a.Evaluate(0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_NEAR(probe->amount, 0.5f, 1e-5f);
    // The second 0.1 completes the 0.2, and Shown changes from next to current state.
    a.Evaluate(0.1f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_EQ(probe->amount, 1);
    a.SetBool("isActive", false);
    a.Evaluate(0.01f);
    EXPECT_EQ(probe->amount, 0) << "a transition of no duration switches at once";
}

// Evaluates twice by 0.25 seconds. At 0.25 the alpha is 0.75, the step track still holds 0 and the
// hand is at a quarter of 4, which is 1. At 0.5 the step key is reached and a full turn is half
// done. The track for Arm/Gone names no object here and must not disturb the others.
TEST_F(AnimFixture, FieldChannelsBoolsAndChildTransformsAreAnimated) {
    AddClip("test/clip.json", R"({"length": 1, "tracks": [
        {"property": "AnimProbe.color.a", "keys": [[0, 1], [1, 0]]},
        {"property": "AnimProbe.isLit", "keys": [[0, 0], [0.5, 1]], "interpolation": "step"},
        {"path": "Arm/Hand", "property": "localPosition", "keys": [[0, 0, 0, 0], [1, 0, 4, 0]]},
        {"path": "Arm/Hand", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]},
        {"path": "Arm/Gone", "property": "localPosition", "keys": [[0, 1, 1, 1]]}]})");
    Animator& a = MakeAnimator(kSingleState);
    // Children are named to match the clip's paths, which start below the animator's own object:
    // Arm/Hand, not actor/Arm/Hand.
    GameObject& arm = scene.CreateObject("Arm", &a.transform());
    GameObject& hand = scene.CreateObject("Hand", &arm.transform());
    probe->color = Vec4(0.2f, 0.3f, 0.4f, 1);
    a.Evaluate(0.25f);
    EXPECT_NEAR(probe->color.a, 0.75f, 1e-5f);
    EXPECT_EQ(Vec3(probe->color), Vec3(0.2f, 0.3f, 0.4f)) << "only the alpha channel is keyed";
    EXPECT_FALSE(probe->isLit);
    EXPECT_NEAR(hand.transform().localPosition().y, 1, 1e-5f);
    a.Evaluate(0.25f);
    EXPECT_TRUE(probe->isLit);
    // As rotations, 0 and 360 degrees are the same, so blending quaternions would not turn at all;
    // the angles themselves have to be interpolated.
    EXPECT_NEAR(hand.transform().localEulerAngles().y, 180, 1e-2f) << "Euler keys turn the long way when asked";
}

TEST_F(AnimFixture, UnscaledAnimatorKeepsPlayingWhileTimeIsStopped) {
    AddClip("test/clip.json", R"({"length": 1, "tracks": [{"property": "AnimProbe.amount", "keys": [[0, 0], [1, 1]]}]})");
    Animator& scaled = MakeAnimator(kSingleState);
    // The next MakeAnimator call overwrites probe, so the first object's pointer is kept here.
    AnimProbe* scaledProbe = probe;
    Animator& unscaled = MakeAnimator(kSingleState);
    unscaled.isUnscaledTime = true;
    Time::SetTimeScale(0);
    loop.Frame(0.25f);
    // The time scale is global; it is put back before the checks so that later tests run at normal
    // speed.
    Time::SetTimeScale(1);
    EXPECT_EQ(scaledProbe->amount, 0);
    EXPECT_NEAR(probe->amount, 0.25f, 1e-5f);
    EXPECT_EQ(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

// Three frames of 0.1 run, the middle one with the animator disabled. The amount stays at 0.1 and
// then goes on to 0.2, not 0.3: time spent disabled is not caught up.
TEST_F(AnimFixture, DisabledAnimatorHoldsItsPose) {
    AddClip("test/clip.json", R"({"length": 1, "tracks": [{"property": "AnimProbe.amount", "keys": [[0, 0], [1, 1]]}]})");
    Animator& a = MakeAnimator(kSingleState);
    loop.Frame(0.1f);
    a.SetEnabled(false);
    loop.Frame(0.1f);
    EXPECT_NEAR(probe->amount, 0.1f, 1e-5f);
    a.SetEnabled(true);
    loop.Frame(0.1f);
    EXPECT_NEAR(probe->amount, 0.2f, 1e-5f);
}

// Covers both kinds of mismatch: a parameter that exists with another type, and one that does not
// exist. A setter must neither convert the value nor create the parameter, and reading a missing
// bool gives false.
TEST_F(AnimFixture, UnknownParametersAreRefusedWithoutEffect) {
    AddClip("test/clip.json", R"({"length": 1})");
    Animator& a = MakeAnimator(R"({"parameters": [{"name": "Speed", "type": "float", "default": 2},
        {"name": "Pose", "type": "int", "default": 3}],
        "layers": [{"states": [{"name": "Play", "clip": "test/clip.json"}]}]})");
    a.SetBool("Speed", true);
    a.SetFloat("Missing", 1);
    EXPECT_EQ(a.GetFloat("Speed"), 2);
    EXPECT_EQ(a.GetInteger("Pose"), 3);
    EXPECT_FALSE(a.GetBool("Missing"));
    EXPECT_FALSE(a.HasParameter("Missing"));
}

// At 0.5 between thresholds 0 and 2 the weights are 0.75 and 0.25. The amount is 0.25 * 8 = 2, and
// the state's length blends in the same way: 0.75 * 1 + 0.25 * 3 = 1.5. A value past the last
// threshold gives that child full weight.
TEST_F(AnimFixture, BlendTreeWeighsItsChildrenByTheParameter) {
    AddClip("test/low.json", R"({"length": 1, "loop": true, "tracks": [{"property": "AnimProbe.amount", "keys": [[0, 0]]}]})");
    AddClip("test/high.json", R"({"length": 3, "loop": true, "tracks": [{"property": "AnimProbe.amount", "keys": [[0, 8]]}]})");
    Animator& a = MakeAnimator(R"({"parameters": [{"name": "Length", "type": "float"}],
        "layers": [{"states": [{"name": "Reach", "blendTree": {"parameter": "Length",
          "children": [{"clip": "test/low.json", "threshold": 0}, {"clip": "test/high.json", "threshold": 2}]}}]}]})");
    a.SetFloat("Length", 0.5f);
    a.Evaluate(0.01f);
    EXPECT_NEAR(probe->amount, 2, 1e-4f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).length, 1.5f, 1e-4f);
    a.SetFloat("Length", 5);
    a.Evaluate(0.01f);
    EXPECT_NEAR(probe->amount, 8, 1e-4f);
}

// A pose picked by direction whose children each stretch by length: the
// outer tree's weights multiply the inner ones.
TEST_F(AnimFixture, TwoParameterTreeNestsOneParameterTrees) {
    // Each clip holds one constant value that is also part of its file name, so the blended amount
    // tells which clips took part and how much.
    for (int value : {0, 8, 10, 20}) {
        const std::string clip = R"({"length": 1, "loop": true, "tracks": [{"property": "AnimProbe.amount", "keys": [[0, )" +
                                 std::to_string(value) + "]]}]}";
        AddClip("test/c" + std::to_string(value) + ".json", clip.c_str());
    }
    Animator& a = MakeAnimator(R"({"parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"},
        {"name": "Length", "type": "float"}],
        "layers": [{"states": [{"name": "Hold", "blendTree": {"parameter": "X", "parameterY": "Y", "children": [
          {"position": [0, 0], "blendTree": {"parameter": "Length",
            "children": [{"clip": "test/c0.json", "threshold": 0}, {"clip": "test/c8.json", "threshold": 1}]}},
          {"position": [1, 0], "blendTree": {"parameter": "Length",
            "children": [{"clip": "test/c10.json", "threshold": 0}, {"clip": "test/c20.json", "threshold": 1}]}}
        ]}}]}]})");
    struct Case {
        float x, length, amount;
    };
    const Case cases[] = {
        {0, 0.5f, 4},                   // the centre child alone, halfway along its length
        {1, 0.25f, 12.5f},              // the side child alone
        {0.5f, 0.5f, 0.5f * 4 + 0.5f * 15},  // halfway: each child half, each halfway along
        {0, 3, 8},                      // a length past the last threshold holds the longest clip
    };
    for (const Case& c : cases) {
        // Y is never set and both children lie at y = 0, so X alone picks between them.
        a.SetFloat("X", c.x);
        a.SetFloat("Length", c.length);
        a.Evaluate(0.01f);
        EXPECT_NEAR(probe->amount, c.amount, 1e-4f) << "x " << c.x << " length " << c.length;
    }
}

// With Length 0.8 the weights are 0.2 for near and 0.8 for far. The single frame of 0.6 seconds
// passes 0.5 in both clips, yet only the heavier one's event may fire; otherwise blending similar
// clips would double their events.
TEST_F(AnimFixture, NestedTreeFiresTheEventsOfItsHeaviestClip) {
    AddClip("test/near.json", R"({"length": 1, "events": [{"time": 0.5, "function": "Hit"}]})");
    AddClip("test/far.json", R"({"length": 1, "events": [{"time": 0.5, "function": "Count", "arg": 2}]})");
    Animator& a = MakeAnimator(R"({"parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"},
        {"name": "Length", "type": "float"}],
        "layers": [{"states": [{"name": "Hold", "blendTree": {"parameter": "X", "parameterY": "Y", "children": [
          {"position": [0, 0], "blendTree": {"parameter": "Length",
            "children": [{"clip": "test/near.json", "threshold": 0}, {"clip": "test/far.json", "threshold": 1}]}}
        ]}}]}]})");
    a.SetFloat("Length", 0.8f);
    a.Evaluate(0.6f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Count 2"}));
}

}  // namespace
}  // namespace lf::test
