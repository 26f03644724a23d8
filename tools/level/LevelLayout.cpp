/*
 * Walks once through the sections and places each frame from the path point before it, adding the
 * player's points as it goes. The end of the growing path is the state the steps share: Reach
 * measures from it, and the next origin is counted from it. A section's frame must therefore be
 * stored before its waypoints are handled, and its waypoints before the next section.
 */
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
    for (size_t i = 0; i < level.sections.size(); ++i) {
        const SectionDescription& s = level.sections[i];
        const bool isFinish = i + 1 == level.sections.size();
        SectionFrame f;
        f.heading = s.turn;
        if (i > 0) {
            // Turns add up: two sections with turn 30 leave the second heading 30 degrees beyond
            // the first.
            f.heading += frames_.back().heading;
            const Vec3 way = SectionFrame{Vec3(0), f.heading}.ToWorldDirection({0, 1});
            // Before a jump the player runs up to the edge of the floor.
            const float reach = Reach(level.sections[i - 1], i - 1, way);
            // The run-up point splits the distance but keeps its sum. With reach 5 and go 3 the
            // player runs 4.4 to the edge point, and the stand lies 0.6 + 3 + kMargin beyond it.
            if (s.isJump && reach > kRunUpBack) {
                path_.push_back({path_.back().position + way * (reach - kRunUpBack), false, static_cast<int>(i - 1), true});
            }
            // `go` is the open ground between the two floors: water, lava or
            // a chasm, crossed by a walkway or a jump.
            const float ahead = (s.isJump && reach > kRunUpBack ? kRunUpBack : reach) + s.go + SectionFloor::kMargin;
            f.origin = path_.back().position + way * ahead + Vec3(0, s.rise, 0);
        }
        frames_.push_back(f);
        path_.push_back({f.origin, i > 0 && s.isJump, static_cast<int>(i)});
        for (const WaypointDescription& w : s.waypoints) {
            const Vec3 target = f.ToWorld(w.at);
            const Vec3 leg = target - path_.back().position;
            // The length test keeps normalize away from a zero vector when a waypoint repeats the
            // last point.
            if (w.isJump && glm::length(leg) > 0.01f) {
                const Vec3 way = glm::normalize(leg);
                const float reach = Reach(s, i, way);
                // A target nearer than the floor's edge is a jump within the floor and gets no
                // run-up.
                if (reach > kRunUpBack && reach < glm::length(leg)) {
                    path_.push_back({path_.back().position + way * (reach - kRunUpBack), false, static_cast<int>(i), true});
                }
            }
            path_.push_back({target, w.isJump, static_cast<int>(i)});
        }
        if (isFinish) path_.push_back({f.ToWorld({0, kFinishStand}), false, static_cast<int>(i)});
    }
}

float LevelLayout::Reach(const SectionDescription& s, size_t i, Vec3 way) const {
    const SectionFrame& f = frames_[i];
    const Vec3 d = path_.back().position - f.origin;
    const Vec3 right = f.ToWorldDirection({1, 0});
    const Vec3 ahead = f.ToWorldDirection({0, 1});
    const Vec2 from{glm::dot(d, right), glm::dot(d, ahead)};
    const SectionFloor floor = SectionFloor::Of(s, false);
    // A point off the floor stands on a pad, so the ground ends half a pad away.
    if (!floor.Contains(from)) return kPadHalf;
    return floor.ExitDistance(from, {glm::dot(way, right), glm::dot(way, ahead)});
}

}  // namespace lf::tools
