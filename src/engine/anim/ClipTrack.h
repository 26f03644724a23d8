#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/MathUtil.h"

namespace lf {

// What a track of a clip drives on the object its path names.
// LocalRotation is keyed as quaternions (x, y, z, w), as model files key
// their bones; it drives the same binding as LocalEulerAngles.
enum class TypeTrackTarget { LocalPosition, LocalEulerAngles, LocalScale, Active, Field, LocalRotation };

// One animated property of a clip: a curve per channel. Rotations are keyed
// as Euler degrees, so that a key of 360 turns a full circle, and read out as
// a quaternion (x, y, z, w) for blending.
struct ClipTrack {
    std::string path;      // "" for the animated object itself, "Arm/Hand" below it
    std::string property;  // as written in content: "localPosition", "Image.fillAmount", "Image.color.a"
    TypeTrackTarget target = TypeTrackTarget::Field;
    std::string componentType;  // for Field: the component type name
    std::string field;          // for Field: the declared field name
    int channel = -1;           // for Field: one vector component, or -1 for the whole value
    int width = 1;              // number of channels (curves)
    std::vector<AnimationCurve> curves;

    // The value at `time` in the animated property's own form.
    Vec4 Evaluate(float time) const;
    float endTime() const;
};

}  // namespace lf
