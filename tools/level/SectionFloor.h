#pragma once
#include "engine/core/MathUtil.h"
#include "tools/level/LevelDescription.h"

namespace lf::tools {

// The ground of a section, in the section's frame (x, z): it holds the
// stand, the stage target, the spawns and places at floor level, with a
// margin, so enemies stand a few steps from an edge they can be thrown off.
struct SectionFloor {
    Vec2 min{0};
    Vec2 max{0};

    static SectionFloor Of(const SectionDescription& section, bool isFinish);
    // Where the fight happens: the stand, the spawns and the ground between
    // them, which scenery must leave open to the player's view.
    static SectionFloor FightZone(const SectionDescription& section);

    // How far from `from` (inside) going along `direction` the floor ends.
    float ExitDistance(Vec2 from, Vec2 direction) const;

    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p, float margin = 0) const {
        return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
    }

    static constexpr float kMargin = 1.6f;      // ahead and behind
    static constexpr float kSideMargin = 3.0f;  // room at the sides for scenery
    static constexpr float kHalfWidthMin = 5.0f;
};

}  // namespace lf::tools
