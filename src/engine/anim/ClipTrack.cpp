#include "engine/anim/ClipTrack.h"

#include <algorithm>

namespace lf {

Vec4 ClipTrack::Evaluate(float time) const {
    Vec4 out(0);
    const int n = std::min<int>(width, static_cast<int>(curves.size()));
    for (int i = 0; i < n; ++i) out[i] = curves[static_cast<size_t>(i)].Evaluate(time);
    if (target == TypeTrackTarget::LocalRotation) {
        // Component-wise keys between close quaternions, normalised: the
        // normalised lerp that model clips sampled densely need.
        const float len = glm::length(out);
        return len > 1e-6f ? out / len : Vec4(0, 0, 0, 1);
    }
    if (target != TypeTrackTarget::LocalEulerAngles) return out;
    const Quat q = math::Euler(Vec3(out));
    return Vec4(q.x, q.y, q.z, q.w);
}

float ClipTrack::endTime() const {
    float end = 0;
    for (const AnimationCurve& c : curves) end = std::max(end, c.endTime());
    return end;
}

}  // namespace lf
