#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "tools/level/LevelLayout.h"
#include "tools/level/LookDescription.h"
#include "tools/level/ScatterRandom.h"
#include "tools/level/SectionFloor.h"

namespace lf::tools {

// Places a look's scenery: some on each floor, clear of the walk and of the
// player's sight of every spawn, and a backdrop around the level, off the
// terrain. Seeded: the same description gives the same places.
class SceneryScatter {
public:
    using Json = nlohmann::ordered_json;

    SceneryScatter(const LookDescription& look, const LevelLayout& layout, uint32_t seed);

    // Keeps scenery off the segment a–b (world, x and z) by `clearance`.
    void KeepClear(Vec3 a, Vec3 b, float clearance);
    // A floor to dress, leaving `open` (in the same frame) free.
    void AddFloor(const SectionFrame& frame, const SectionFloor& floor, const SectionFloor& open);

    // The scenery on the floors.
    Json OnFloors();
    // The backdrop around the level; its feet stand at `baseY`.
    Json Backdrop(float baseY);
    // Whether (x, z) lies over one of the floors, widened by `margin`.
    bool isOnAnyFloor(Vec2 p, float margin) const;

private:
    struct Segment {
        Vec2 a, b;
        float clearance;
    };
    struct Floor {
        SectionFrame frame;
        SectionFloor floor;
        SectionFloor open;
    };
    const SceneryChoice& Pick(const std::vector<SceneryChoice>& choices);
    bool isClear(Vec2 p, float extra) const;
    Json Place(const SceneryChoice& choice, const std::string& name, Vec3 at);

    const LookDescription& look_;
    const LevelLayout& layout_;
    ScatterRandom random_;
    std::vector<Segment> clear_;
    std::vector<Floor> floors_;
    int placed_ = 0;
};

}  // namespace lf::tools
