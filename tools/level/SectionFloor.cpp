/*
 * Works out two rectangles in a section's frame, the whole floor and the part where the fight
 * happens, by growing a small starting box around the section's points. ExitDistance then measures
 * from a point inside a floor to its edge.
 */
#include "tools/level/SectionFloor.h"

#include <algorithm>

#include "tools/level/LevelLayout.h"

namespace lf::tools {

SectionFloor SectionFloor::Of(const SectionDescription& section, bool isFinish) {
    SectionFloor f{{0, 0}, {0, LevelLayout::kTargetAhead}};
    auto add = [&](Vec2 p) {
        f.min = glm::min(f.min, p);
        f.max = glm::max(f.max, p);
    };
    for (const SpawnDescription& s : section.spawns) {
        if (s.high == 0) add(s.at);
    }
    for (const PlaceholderDescription& p : section.placeholders) {
        if (p.high == 0) add(p.at);
    }
    if (isFinish) {
        add({-3, 0});
        add({3, LevelLayout::kFinishStand + 4});
    }
    f.min -= Vec2(kSideMargin, kMargin);
    f.max += Vec2(kSideMargin, kMargin);
    // The margins alone may be too narrow: with everything at x = 0 they reach -3, and this widens
    // it to -5.
    f.min.x = std::min(f.min.x, -kHalfWidthMin);
    f.max.x = std::max(f.max.x, kHalfWidthMin);
    return f;
}

float SectionFloor::ExitDistance(Vec2 from, Vec2 direction) const {
    // The nearest side crossed wins. The result counts lengths of `direction`, so it is a distance
    // only for a unit vector.
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        const float d = direction[axis];
        if (d > 1e-6f) t = std::min(t, (max[axis] - from[axis]) / d);
        if (d < -1e-6f) t = std::min(t, (min[axis] - from[axis]) / d);
    }
    return std::max(0.0f, t);
}

SectionFloor SectionFloor::FightZone(const SectionDescription& section) {
    SectionFloor z{{-1.2f, -1.5f}, {1.2f, LevelLayout::kTargetAhead + 1}};
    for (const SpawnDescription& s : section.spawns) {
        z.min.x = std::min(z.min.x, s.at.x - 1.2f);
        z.max.x = std::max(z.max.x, s.at.x + 1.2f);
        z.max.y = std::max(z.max.y, s.at.y + 1.0f);
    }
    return z;
}

}  // namespace lf::tools
