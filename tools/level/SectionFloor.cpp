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
    f.min -= Vec2(kMargin);
    f.max += Vec2(kMargin);
    f.min.x = std::min(f.min.x, -kHalfWidthMin);
    f.max.x = std::max(f.max.x, kHalfWidthMin);
    return f;
}

}  // namespace lf::tools
