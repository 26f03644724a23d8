#include "tools/level/LevelLayout.h"

#include <cmath>

#include "tools/level/SectionFloor.h"

namespace lf::tools {

namespace {
constexpr float kDeg = 57.29577951308232f;
}

float YawOf(Vec2 direction) { return std::atan2(direction.x, direction.y) * kDeg; }

Vec3 SectionFrame::ToWorldDirection(Vec2 local) const {
    const float h = heading / kDeg;
    const float c = std::cos(h);
    const float s = std::sin(h);
    // +z turns toward +x for a positive heading (the engine's yaw).
    return {local.x * c + local.y * s, 0, -local.x * s + local.y * c};
}

Vec3 SectionFrame::ToWorld(Vec2 local, float high) const {
    return origin + ToWorldDirection(local) + Vec3(0, high, 0);
}

LevelLayout::LevelLayout(const LevelDescription& level) {
    Vec3 last{0};
    float heading = 0;
    float reach = 0;  // how far the previous floor runs on past its last point
    for (size_t i = 0; i < level.sections.size(); ++i) {
        const SectionDescription& s = level.sections[i];
        const bool isFinish = i + 1 == level.sections.size();
        heading = i > 0 ? heading + s.turn : s.turn;
        SectionFrame f;
        f.heading = heading;
        if (i > 0) {
            // `go` is the open ground between the two floors: water, lava or
            // a chasm, crossed by a walkway or a jump.
            const float ahead = reach + s.go + SectionFloor::kMargin;
            f.origin = last + SectionFrame{Vec3(0), heading}.ToWorldDirection({0, ahead}) + Vec3(0, s.rise, 0);
        }
        frames_.push_back(f);
        path_.push_back({f.origin, i > 0 && s.isJump, static_cast<int>(i)});
        Vec2 lastLocal{0};
        for (const WaypointDescription& w : s.waypoints) {
            path_.push_back({f.ToWorld(w.at), w.isJump, static_cast<int>(i)});
            lastLocal = w.at;
        }
        if (isFinish) path_.push_back({f.ToWorld({0, kFinishStand}), false, static_cast<int>(i)});
        last = path_.back().position;
        const SectionFloor floor = SectionFloor::Of(s, isFinish);
        reach = floor.Contains(lastLocal) ? floor.max.y - lastLocal.y : kPadHalf;
    }
}

}  // namespace lf::tools
