/*
 * Turns a handful of key poses into the humanoid's animation clips. A pose maps bones to Euler
 * angles and is layered with With, mostly on top of Relaxed; Clip converts a list of timed poses
 * into one position track for the hips and one rotation track per bone. Each track is smoothed
 * first and sampled into dense keys afterwards, because the sampling reads the slopes that the
 * smoothing sets. The bone paths and the hips height must agree with the skeleton that the model
 * builder creates from the same description.
 */
#include "tools/modelgen/HumanoidClips.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tools/modelgen/HumanoidBones.h"

namespace lf::tools {

namespace {

using B = TypeBone;

// One key: Euler degrees per bone (absent: the rest pose) and the hips' lift.
struct Key {
    // Seconds from the clip's start. Keys are listed in ascending time, since the slopes divide by
    // time differences and the last key sets the clip's length.
    float time = 0;
    std::map<B, Vec3> turn;
    // Metres added to the description's hips height: 0 is standing, negative sinks the body.
    float lift = 0;
    // Metres along +z, the way the humanoid faces.
    float forward = 0;
};

// Spells out the node chain from Rig to the bone. It must follow the parents and names of the
// model's skeleton: moving or renaming a bone there means changing each path that runs through it
// here.
std::string PathOf(B b) {
    switch (b) {
        case B::Hips: return "Rig/Hips";
        case B::Spine: return "Rig/Hips/Spine";
        case B::Head: return "Rig/Hips/Spine/Head";
        case B::LeftArm: return "Rig/Hips/Spine/LeftArm";
        case B::LeftForeArm: return "Rig/Hips/Spine/LeftArm/LeftForeArm";
        case B::RightArm: return "Rig/Hips/Spine/RightArm";
        case B::RightForeArm: return "Rig/Hips/Spine/RightArm/RightForeArm";
        case B::LeftUpLeg: return "Rig/Hips/LeftUpLeg";
        case B::LeftLeg: return "Rig/Hips/LeftUpLeg/LeftLeg";
        case B::LeftFoot: return "Rig/Hips/LeftUpLeg/LeftLeg/LeftFoot";
        case B::RightUpLeg: return "Rig/Hips/RightUpLeg";
        case B::RightLeg: return "Rig/Hips/RightUpLeg/RightLeg";
        case B::RightFoot: return "Rig/Hips/RightUpLeg/RightLeg/RightFoot";
        default: return "";
    }
}

// Arms down at the sides, elbows soft: the pose most keys start from.
std::map<B, Vec3> Relaxed() {
    // The rest pose holds the arms straight out, so a z turn of 72 out of 90 degrees brings them
    // most of the way down. The right side negates y and z to mirror the left.
    return {{B::LeftArm, {0, 8, 72}}, {B::RightArm, {0, -8, -72}}, {B::LeftForeArm, {0, 18, 0}},
            {B::RightForeArm, {0, -18, 0}}};
}

// An entry in `over` replaces the bone's whole angle triple instead of adding to it: idle's {0,
// 10, 68} for the left arm discards the relaxed {0, 8, 72}. Bones that `over` leaves out keep
// their base angles.
std::map<B, Vec3> With(std::map<B, Vec3> base, const std::map<B, Vec3>& over) {
    for (const auto& [b, v] : over) base[b] = v;
    return base;
}

// Writes a key for the bone at every key time, with the identity rotation where a pose doesn't
// mention it, so a bone left out of a pose returns to rest there instead of keeping its previous
// turn.
ClipTrack RotationTrack(B bone, const std::vector<Key>& keys, bool isLooping) {
    ClipTrack t;
    t.path = PathOf(bone);
    t.property = "localRotation";
    t.target = TypeTrackTarget::LocalRotation;
    t.width = 4;
    std::vector<Keyframe> channel[4];
    Quat previous(1, 0, 0, 0);
    for (size_t k = 0; k < keys.size(); ++k) {
        auto it = keys[k].turn.find(bone);
        Quat q = it == keys[k].turn.end() ? Quat(1, 0, 0, 0) : math::Euler(it->second);
        // q and -q are the same rotation, but the components are interpolated one by one. Picking
        // the sign nearer to the previous key keeps the curves from swinging the long way round
        // through zero.
        if (k > 0 && glm::dot(q, previous) < 0) q = -q;
        previous = q;
        const float v[4] = {q.x, q.y, q.z, q.w};
        for (int c = 0; c < 4; ++c) channel[c].push_back({keys[k].time, v[c], 0, 0});
    }
    (void)isLooping;
    for (auto& ch : channel) t.curves.emplace_back(ch);
    return t;
}

// The track sets the hips' local position outright, so the standing height is part of every key:
// with the default 0.93 m and a lift of -0.03, y is 0.90.
ClipTrack HipsTrack(const std::vector<Key>& keys, const HumanoidDescription& d) {
    ClipTrack t;
    t.path = PathOf(B::Hips);
    t.property = "localPosition";
    t.target = TypeTrackTarget::LocalPosition;
    t.width = 3;
    std::vector<Keyframe> channel[3];
    for (const Key& k : keys) {
        channel[0].push_back({k.time, 0, 0, 0});
        channel[1].push_back({k.time, d.hipsHeight + k.lift, 0, 0});
        channel[2].push_back({k.time, k.forward, 0, 0});
    }
    for (auto& ch : channel) t.curves.emplace_back(ch);
    return t;
}

// Smooth keys (Catmull-Rom slopes, flat at the ends; a loop's ends share a slope).
void Smooth(ClipTrack& t, bool isLooping) {
    for (AnimationCurve& c : t.curves) {
        std::vector<Keyframe> k = c.keys();
        const size_t n = k.size();
        for (size_t i = 0; i < n; ++i) {
            float slope = 0;
            // An inner key takes the slope between its two neighbours. For the kick's forward
            // motion at 0.45 s that is (0.02 - 0) / (0.62 - 0.25), about 0.054 m/s.
            if (i > 0 && i + 1 < n) {
                slope = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
            } else if (isLooping && n > 2) {
                // Both ends of a loop get the slope from the last inner key across the seam to the
                // second key, so the motion passes the wrap without a jerk. This relies on the
                // first and last keys holding the same pose. A loop of two keys has no inner key
                // and stays flat.
                slope = (k[1].value - k[n - 2].value) / ((k[1].time - k[0].time) + (k[n - 1].time - k[n - 2].time));
            }
            k[i].inTangent = slope;
            k[i].outTangent = slope;
        }
        c.SetKeys(k);
    }
}

// Keys every thirtieth of a second along the smooth curves: the model file
// keys linearly, so the motion an artist sees in Blender is the one played.
void Resample(ClipTrack& t, float length) {
    // Rounds up, so samples are never further apart than a thirtieth of a second: 0.9 s gives 27
    // steps and 28 keys. The small subtraction stops float error in the product from adding a
    // step.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 30 - 1e-4f)));
    for (AnimationCurve& c : t.curves) {
        // Collected separately because the curve is still being evaluated; its keys are replaced
        // once all samples are taken.
        std::vector<Keyframe> keys;
        for (int i = 0; i <= steps; ++i) {
            const float time = length * static_cast<float>(i) / static_cast<float>(steps);
            keys.push_back({time, c.Evaluate(time), 0, 0});
        }
        c.SetKeys(keys);
    }
}

// Needs at least one key, as the last one supplies the length. The result holds 14 tracks: the
// hips' position, then one rotation for each of the 13 bones.
std::shared_ptr<AnimationClip> Clip(const std::string& name, bool isLooping, const std::vector<Key>& keys,
                                    const HumanoidDescription& d) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->isLooping = isLooping;
    clip->length = keys.back().time;
    clip->tracks.push_back(HipsTrack(keys, d));
    for (int b = 0; b < kBoneCount; ++b) clip->tracks.push_back(RotationTrack(static_cast<B>(b), keys, isLooping));
    for (ClipTrack& t : clip->tracks) {
        Smooth(t, isLooping);
        Resample(t, clip->length);
    }
    return clip;
}

std::shared_ptr<AnimationClip> Idle(const HumanoidDescription& d) {
    const auto in = With(Relaxed(), {{B::Spine, {-1, 0, 0}}, {B::Head, {2, 0, 0}}});
    const auto out = With(Relaxed(), {{B::Spine, {2, 0, 0}}, {B::Head, {-1, 3, 0}}, {B::LeftArm, {0, 10, 68}},
                                      {B::RightArm, {0, -10, -68}}});
    const std::map<B, Vec3> legs = {{B::LeftUpLeg, {0, 0, -3}}, {B::RightUpLeg, {0, 0, 3}}};
    // The last key repeats the first pose so that the loop closes.
    return Clip("idle", true,
                {{0, With(in, legs), 0, 0}, {1, With(out, legs), -0.012f, 0}, {2, With(in, legs), 0, 0}}, d);
}

std::shared_ptr<AnimationClip> Walk(const HumanoidDescription& d) {
    // Left foot forward at 0, right foot forward at 0.5.
    auto step = [](float s) {  // s = +1: left leg forward
        // A negative x turn swings a thigh forward and a positive one bends the knee. Both arms
        // take the same y sign because they point to opposite sides: the same turn sends one back
        // and the other forward, against the legs.
        return With(Relaxed(), {{B::LeftUpLeg, {-28 * s, 0, 0}},
                                {B::RightUpLeg, {28 * s, 0, 0}},
                                {B::LeftLeg, {s > 0 ? 6.0f : 22.0f, 0, 0}},
                                {B::RightLeg, {s > 0 ? 22.0f : 6.0f, 0, 0}},
                                {B::LeftFoot, {s > 0 ? 10.0f : -12.0f, 0, 0}},
                                {B::RightFoot, {s > 0 ? -12.0f : 10.0f, 0, 0}},
                                {B::LeftArm, {0, -22 * s, 74}},
                                {B::RightArm, {0, -22 * s, -74}},
                                {B::Spine, {6, 5 * s, 0}},
                                {B::Hips, {0, -6 * s, 0}}});
    };
    auto pass = [](float s) {  // the swinging leg passes under the body, knee high
        // With s = 1 the left leg, forward in the preceding step, now carries the body nearly
        // straight, while the right comes through with its knee bent 55 degrees. Feet and hips are
        // not listed, so they pass through rest.
        return With(Relaxed(), {{B::LeftUpLeg, {s > 0 ? 8.0f : -22.0f, 0, 0}},
                                {B::RightUpLeg, {s > 0 ? -22.0f : 8.0f, 0, 0}},
                                {B::LeftLeg, {s > 0 ? 8.0f : 55.0f, 0, 0}},
                                {B::RightLeg, {s > 0 ? 55.0f : 8.0f, 0, 0}},
                                {B::Spine, {7, 0, 0}}});
    };
    return Clip("walk", true,
                {{0, step(1), -0.03f, 0},
                 {0.25f, pass(1), 0.01f, 0},
                 {0.5f, step(-1), -0.03f, 0},
                 {0.75f, pass(-1), 0.01f, 0},
                 {1, step(1), -0.03f, 0}},
                d);
}

std::shared_ptr<AnimationClip> Kick(const HumanoidDescription& d) {
    const auto guard = With(Relaxed(), {{B::LeftArm, {0, 45, 40}},
                                        {B::RightArm, {0, -45, -40}},
                                        {B::LeftForeArm, {0, 95, 0}},
                                        {B::RightForeArm, {0, -95, 0}}});
    const auto chamber = With(guard, {{B::RightUpLeg, {-70, 0, 0}}, {B::RightLeg, {95, 0, 0}}, {B::Spine, {-6, 0, 0}},
                                      {B::LeftLeg, {12, 0, 0}}, {B::LeftUpLeg, {-8, 0, 0}}});
    // Thigh and knee turn about the same axis, so their angles add up: -70 + 95 leaves the
    // chambered shin 25 degrees behind vertical, while -95 + 5 = -90 puts it level, pointing
    // ahead.
    const auto strike = With(guard, {{B::RightUpLeg, {-95, 0, 0}}, {B::RightLeg, {5, 0, 0}}, {B::RightFoot, {-20, 0, 0}},
                                     {B::Spine, {-16, 0, 0}}, {B::Head, {10, 0, 0}}, {B::LeftLeg, {10, 0, 0}},
                                     {B::LeftUpLeg, {-6, 0, 0}}});
    // The chamber pose comes back after the strike so the leg folds before it lowers. kKickImpact
    // has to stay between 0.25 and 0.62 to keep the keys in order.
    return Clip("kick", false,
                {{0, Relaxed(), 0, 0},
                 {0.25f, chamber, -0.03f, 0},
                 {HumanoidClips::kKickImpact, strike, 0.0f, 0.06f},
                 {0.62f, chamber, -0.03f, 0.02f},
                 {0.9f, Relaxed(), 0, 0}},
                d);
}

std::shared_ptr<AnimationClip> GetUp(const HumanoidDescription& d) {
    const auto kneel = With(Relaxed(), {{B::LeftUpLeg, {-85, 0, 0}}, {B::LeftLeg, {90, 0, 0}},
                                        {B::RightUpLeg, {5, 0, 0}}, {B::RightLeg, {100, 0, 0}},
                                        {B::RightFoot, {-30, 0, 0}}, {B::Spine, {28, 0, 0}},
                                        {B::Head, {-15, 0, 0}}, {B::LeftArm, {0, 40, 60}},
                                        {B::RightArm, {0, -30, -70}}, {B::LeftForeArm, {0, 40, 0}}});
    const auto rise = With(Relaxed(), {{B::LeftUpLeg, {-45, 0, 0}}, {B::LeftLeg, {45, 0, 0}},
                                       {B::RightUpLeg, {-5, 0, 0}}, {B::RightLeg, {40, 0, 0}},
                                       {B::Spine, {18, 0, 0}}, {B::Head, {-8, 0, 0}}});
    // Puts the right knee near the ground: with default proportions the hip joint ends up at 0.93
    // - 0.47 - 0.06 = 0.40 m, about one thigh length (0.41) up. It is a fixed distance and doesn't
    // follow changes to the description.
    const float kneelLift = -0.47f;
    return Clip("getup", false,
                {{0, kneel, kneelLift, 0},
                 {0.9f, kneel, kneelLift, 0},
                 {1.4f, rise, -0.18f, 0},
                 {1.75f, With(Relaxed(), {{B::Spine, {4, 0, 0}}}), -0.01f, 0},
                 {2.0f, Relaxed(), 0, 0}},
                d);
}

std::shared_ptr<AnimationClip> ShieldPose(const char* name, const Vec3& arm, const Vec3& fore,
                                          const HumanoidDescription& d) {
    const auto pose = With(Relaxed(), {{B::LeftArm, arm}, {B::LeftForeArm, fore}});
    // A held pose still needs two keys to have a length; both are equal, so every sample is the
    // same.
    return Clip(name, true, {{0, pose, 0, 0}, {0.5f, pose, 0, 0}}, d);
}

std::shared_ptr<AnimationClip> Balloon(const HumanoidDescription& d) {
    auto hang = [](float s) {
        // Built without Relaxed, since the arms go the other way: the z signs are reversed, which
        // raises them overhead.
        return std::map<B, Vec3>{{B::LeftArm, {0, 10, -78}},   {B::RightArm, {0, -10, 78}},
                                 {B::LeftForeArm, {0, 8, 0}},  {B::RightForeArm, {0, -8, 0}},
                                 {B::LeftUpLeg, {-12 * s, 0, -4}}, {B::RightUpLeg, {12 * s, 0, 4}},
                                 {B::LeftLeg, {18, 0, 0}},     {B::RightLeg, {22, 0, 0}},
                                 {B::LeftFoot, {25, 0, 0}},    {B::RightFoot, {25, 0, 0}},
                                 {B::Head, {-12, 0, 0}},       {B::Spine, {-4, 0, 0}}};
    };
    return Clip("balloon", true, {{0, hang(1), 0, 0}, {1, hang(-1), 0, 0}, {2, hang(1), 0, 0}}, d);
}

// The gunner standing its ground, breathing as in idle: the gun held ready
// across the body, and the arm raised at shoulder height pointing it ahead
// (the root turns the whole body at the player), with a slow sway so the aim
// looks held by a hand rather than a mount.
std::shared_ptr<AnimationClip> GunStance(const char* name, const std::map<B, Vec3>& arm, const HumanoidDescription& d) {
    const std::map<B, Vec3> legs = {{B::LeftUpLeg, {0, 0, -5}}, {B::RightUpLeg, {0, 0, 5}}};
    const auto in = With(With(Relaxed(), {{B::Spine, {-1, 0, 0}}, {B::Head, {2, 0, 0}}}), legs);
    const auto out = With(With(Relaxed(), {{B::Spine, {2, 0, 0}}, {B::Head, {-1, 2, 0}}, {B::LeftArm, {0, 10, 68}}}), legs);
    auto sway = [&arm](float s) {
        std::map<B, Vec3> a = arm;
        // Added to the caller's angles, unlike With. For gun_aim the arm moves between {0, -82,
        // -2.5} and {0, -86, -5.5}. An `arm` without a RightArm entry would sway around the rest
        // pose.
        a[B::RightArm] += Vec3(0, 2 * s, 1.5f * s);
        return a;
    };
    return Clip(name, true, {{0, With(in, sway(1)), 0, 0}, {1, With(out, sway(-1)), -0.01f, 0}, {2, With(in, sway(1)), 0, 0}}, d);
}

}  // namespace

// The shield clips differ only in the left arm, whose z turn drops from 55 through 18 to -35 and
// so lifts the shield from low to above shoulder height.
std::vector<std::shared_ptr<AnimationClip>> HumanoidClips::Build(const HumanoidDescription& d) {
    return {Idle(d),
            Walk(d),
            Kick(d),
            GetUp(d),
            ShieldPose("shield_low", {0, 55, 55}, {0, 75, 0}, d),
            ShieldPose("shield_middle", {0, 62, 18}, {0, 95, 0}, d),
            ShieldPose("shield_high", {0, 48, -35}, {0, 90, 0}, d),
            Balloon(d),
            GunStance("gun_hold", {{B::RightArm, {0, -38, -62}}, {B::RightForeArm, {0, -72, 0}}}, d),
            GunStance("gun_aim", {{B::RightArm, {0, -84, -4}}, {B::RightForeArm, {0, -3, 0}}}, d)};
}

}  // namespace lf::tools
