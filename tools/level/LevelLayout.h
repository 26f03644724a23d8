#pragma once
#include <vector>

#include "engine/core/MathUtil.h"
#include "tools/level/LevelDescription.h"

namespace lf::tools {

// Where one section lies in the level: its stand (the frame's origin, on
// its floor) and the way it faces.
struct SectionFrame {
    Vec3 origin{0};
    float heading = 0;  // degrees about y; 0 faces +z, positive turns right

    Vec3 ToWorld(Vec2 local, float high = 0) const;
    Vec3 ToWorldDirection(Vec2 local) const;
};

// A point of the player's walk, in the level's space.
struct PathPoint {
    Vec3 position{0};
    bool isJump = false;
    int section = 0;
    bool isRunUp = false;  // added before a jump, at the edge it leaps from
};

// Chains the sections of a description: after turning by `turn`, each floor
// begins `go` beyond the edge of the previous one, `rise` higher, and its
// stand a margin in from its own edge. Before a jump the walk runs up to the
// edge it leaps from.
class LevelLayout {
public:
    explicit LevelLayout(const LevelDescription& level);

    const std::vector<SectionFrame>& frames() const { return frames_; }
    // Every stage point in walking order: each section's stand, then its
    // waypoints; the finish adds the place where the player stops.
    const std::vector<PathPoint>& path() const { return path_; }

    // The finish: the player walks through the gate to a stand this far in.
    static constexpr float kFinishStand = 3.5f;
    // Where the enemies of a section walk to: just in front of the stand.
    static constexpr float kTargetAhead = 1.2f;
    // A spawn that only balloon riders fill lies this far above its floor.
    static constexpr float kBalloonFloat = 1.5f;
    // Half the side of the pad under a waypoint off the floor.
    static constexpr float kPadHalf = 1.7f;
    // How far inside the edge the player stands before a jump.
    static constexpr float kRunUpBack = 0.6f;

private:
    // How far the floor of section i runs on from the path's last point, going `way`.
    float Reach(const SectionDescription& s, size_t i, Vec3 way) const;

    std::vector<SectionFrame> frames_;
    std::vector<PathPoint> path_;
};

// Degrees about y that turn +z toward `direction` (x, z).
float YawOf(Vec2 direction);

}  // namespace lf::tools
