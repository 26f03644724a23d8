/*
 * Pins down curve and gradient evaluation with values worked out by hand: interpolation between
 * keys, wrapping outside them, key order, and curves with too few or coinciding keys. CurveHolder
 * and Read take the same types through the JSON reader, for good content and for errors. The last
 * test copies an object that has both types as component fields and compares the copy with the
 * original at several times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/ContentError.h"
#include "engine/core/JsonFieldReader.h"

namespace lf::test {
namespace {

struct WrapCase {
    TypeWrapMode mode;
    float time;
    float expected;
};

// A ramp from (1, 0) to (3, 2): the keys do not start at zero, so a wrap that
// forgets the first key's time shows.
AnimationCurve Ramp(TypeWrapMode pre, TypeWrapMode post) {
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 2);
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

TEST(AnimationCurveTest, HermiteMatchesKnownValuesAtAndBetweenKeys) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
    AnimationCurve ramp = AnimationCurve::Linear(1, 0, 3, 2);
    EXPECT_FLOAT_EQ(ramp.Evaluate(1.5f), 0.5f);
    // Tangents are slopes per second: over a two-second segment they count twice.
    AnimationCurve bulge({{0, 0, 0, 2}, {2, 0, 2, 0}});
    // Here s = 0.25, and the two tangent weights are 0.140625 and -0.046875, which add up to
    // 0.09375. Times slope 2 and span 2 this gives 0.375; leaving out the span would give half of
    // that.
    EXPECT_FLOAT_EQ(bulge.Evaluate(0.5f), 0.375f);
}

// On the ramp the value is time minus 1, over a span of 2. Loop at 3.5 is 2.5 past the start and
// wraps to 0.5; at 0.5 it is 0.5 before the start and wraps to 1.5. PingPong runs back instead:
// 2.5 past the start mirrors to 4 - 2.5 = 1.5, and the pattern repeats after 4.
TEST(AnimationCurveTest, OutsideKeysFollowEachWrapMode) {
    const WrapCase cases[] = {
        {TypeWrapMode::Clamp, 4.0f, 2.0f},    {TypeWrapMode::Clamp, -5.0f, 0.0f},
        {TypeWrapMode::Loop, 3.5f, 0.5f},     {TypeWrapMode::Loop, 0.5f, 1.5f},
        {TypeWrapMode::Loop, 7.25f, 0.25f},   {TypeWrapMode::PingPong, 3.5f, 1.5f},
        {TypeWrapMode::PingPong, 0.5f, 0.5f}, {TypeWrapMode::PingPong, 5.5f, 0.5f},
        {TypeWrapMode::PingPong, 4.0f, 1.0f},
    };
    for (const WrapCase& c : cases) {
        AnimationCurve curve = Ramp(c.mode, c.mode);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationCurveTest, PreAndPostWrapAreIndependent) {
    AnimationCurve curve = Ramp(TypeWrapMode::Clamp, TypeWrapMode::Loop);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 0.5f);
}

// An empty curve gives 0 and a single key gives its value at any time, even with Loop, where the
// span to wrap over is zero.
TEST(AnimationCurveTest, DegenerateCurvesStayDefined) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    AnimationCurve one({{2, 7, 0, 0}});
    one.postWrapMode = TypeWrapMode::Loop;
    EXPECT_EQ(one.Evaluate(100), 7);
    // Two keys at the same time: no division by their zero span.
    AnimationCurve flat({{1, 3, 0, 0}, {1, 5, 0, 0}});
    flat.postWrapMode = TypeWrapMode::Loop;
    EXPECT_TRUE(std::isfinite(flat.Evaluate(2)));
    EXPECT_TRUE(std::isfinite(flat.Evaluate(1)));
}

// An infinite outgoing tangent makes the segment a step: the first value holds right up to the
// next key. Put into the usual formula, infinity would not give a usable number.
TEST(AnimationCurveTest, InfiniteTangentHoldsTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

// AddKey returns the index at which the key landed, or -1 when its time is already taken, in which
// case the old value stays. Adding 1 after 2 therefore returns 0 again.
TEST(AnimationCurveTest, KeysStaySortedAndTimesUnique) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(3, 30), 2);
    EXPECT_EQ(c.AddKey(2, 99), -1);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 20);
    // SetKeys takes keys in any order and sorts them, so the start time is 4.
    c.SetKeys({{5, 1, 0, 0}, {4, 0, 0, 0}});
    EXPECT_FLOAT_EQ(c.startTime(), 4);
}

struct CurveHolder {
    AnimationCurve curve;
    Gradient gradient;
    void VisitFields(FieldVisitor& v) {
        v("curve", curve);
        v("gradient", gradient);
    }
};

// Fills the holder from JSON text. The file name given here is the one that
// BadContentNamesFileAndField expects in its errors.
void Read(const char* text, CurveHolder& holder) {
    JsonFieldReader reader("test.json", {});
    RecordAccessOf<CurveHolder> access(holder);
    reader.ReadRecord(nlohmann::ordered_json::parse(text), "", access);
}

TEST(AnimationCurveTest, ReadsFromContent) {
    CurveHolder h;
    // The keys are listed out of order, and mode 2 is PingPong. Sorted, they run from 0 to 1, so
    // time 1.5 mirrors back to 0.5.
    Read(R"({"curve": {"keys": [[1, 2, 0, 0], [0, 0, 0, 0]], "postWrapMode": 2},
             "gradient": {"colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}],
                          "alphaKeys": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 1}]}})",
         h);
    ASSERT_EQ(h.curve.length(), 2);
    EXPECT_EQ(h.curve.startTime(), 0);
    EXPECT_EQ(h.curve.postWrapMode, TypeWrapMode::PingPong);
    EXPECT_FLOAT_EQ(h.curve.Evaluate(1.5f), h.curve.Evaluate(0.5f));
    EXPECT_NEAR(h.gradient.Evaluate(0.5f).b, 0.5f, 1e-5f);
}

// The location is a path from the root of the content down to the bad value, with array indices
// counted from 0.
TEST(AnimationCurveTest, BadContentNamesFileAndField) {
    struct Bad {
        const char* text;
        const char* where;
    };
    const Bad cases[] = {
        {R"({"curve": {"preWrapMode": 7}})", "/curve/preWrapMode"},
        {R"({"curve": {"keys": [[0, 1]]}})", "/curve/keys/0"},
        {R"({"gradient": {"alphaKeys": [{"alpha": 1, "time": 2}]}})", "/gradient/alphaKeys/0/time"},
        {R"({"gradient": {"mode": 3}})", "/gradient/mode"},
    };
    for (const Bad& b : cases) {
        CurveHolder h;
        try {
            Read(b.text, h);
            // Reached only when bad content was read without an exception.
            ADD_FAILURE() << "accepted " << b.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "test.json");
            EXPECT_EQ(e.where(), b.where) << e.what();
        }
    }
}

// The alpha keys have a middle key at 0.5 that the colours lack: alpha holds 1 until there and is
// 0.5 at 0.75. Past the end alpha is 0 although the last colour key carries 1, so alpha comes from
// the alpha keys alone. Times outside the keys take the nearest end.
TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Gradient g({{Vec4(1, 0, 0, 1), 0}, {Vec4(0, 0, 1, 1), 1}}, {{1, 0}, {1, 0.5f}, {0, 1}});
    const Vec4 mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.a, 1.0f, 1e-6f);
    EXPECT_NEAR(g.Evaluate(0.75f).a, 0.5f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-1), Vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2), Vec4(0, 0, 1, 0));
}

// With keys at 0.2 and 0.6, time 0.3 takes the key at 0.6, the one that closes its stretch, and a
// time exactly on a key takes that key. Without alpha keys alpha is 1; without any keys the result
// is opaque white.
TEST(GradientTest, FixedModeHoldsTheKeyEndingEachStretch) {
    Gradient g({{Vec4(1, 0, 0, 1), 0.2f}, {Vec4(0, 1, 0, 1), 0.6f}}, {});
    g.mode = TypeGradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.1f), Vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.3f), Vec4(0, 1, 0, 1));
    EXPECT_EQ(g.Evaluate(0.6f), Vec4(0, 1, 0, 1));
    EXPECT_EQ(Gradient().Evaluate(0.5f), Vec4(1, 1, 1, 1));
}

}  // namespace
}  // namespace lf::test

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace lf::test {
namespace {

class CurveComponent : public Component {
public:
    LF_COMPONENT(CurveComponent)
    AnimationCurve animCurve;
    Gradient colorOverLifetime;
    // Lists both members so that copying an object can carry them over.
    void VisitFields(FieldVisitor& v) override {
        v("animCurve", animCurve);
        v("colorOverLifetime", colorOverLifetime);
    }
};

TEST(AnimationCurveTest, CopiesOfAnObjectKeepItsCurvesAndGradients) {
    TypeRegistry::Add<CurveComponent>();
    Scene scene;
    auto& original = scene.CreateObject("pulse").AddComponent<CurveComponent>();
    const float held = std::numeric_limits<float>::infinity();
    original.animCurve = AnimationCurve({{0, 1, 0, 0}, {0.5f, 1.3f, 0, held}, {1, 1, 0, 0}});
    original.animCurve.postWrapMode = TypeWrapMode::Loop;
    original.colorOverLifetime = Gradient::Between(Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 0));
    original.colorOverLifetime.mode = TypeGradientMode::Fixed;
    auto* copy = Instantiate(original.gameObject()).GetComponent<CurveComponent>();
    ASSERT_NE(copy, nullptr);
    // Time 0.8 lies in the held stretch, and 1.7 loops to 0.7, also held at 1.3. A copy that lost
    // the infinite tangent or the wrap mode would differ there.
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.7f}) {
        EXPECT_FLOAT_EQ(copy->animCurve.Evaluate(t), original.animCurve.Evaluate(t)) << t;
        EXPECT_EQ(copy->colorOverLifetime.Evaluate(t * 0.5f), original.colorOverLifetime.Evaluate(t * 0.5f)) << t;
    }
}

}  // namespace
}  // namespace lf::test
