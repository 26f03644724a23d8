/*
 * Keeps, for each tier, the noted part with the lowest level limit, then packs the tiers into one
 * mesh with levels. Note has to run for the parts before Take reads the results.
 */
#include "tools/modelgen/TieredMesh.h"

#include <algorithm>

#include "engine/render/LevelOfDetail.h"

namespace lf::tools {

void TieredMesh::Note(int t, float diameter, int sides) {
    // Zero sides marks a tier with nothing noted yet, so its first part is accepted without a
    // comparison.
    if (worstSides_[t] != 0 && LevelOfDetail::RoundLevelLimit(sides, diameter) >=
                                   LevelOfDetail::RoundLevelLimit(worstSides_[t], worstDiameter_[t])) {
        return;
    }
    worstDiameter_[t] = diameter;
    worstSides_[t] = sides;
}

std::shared_ptr<Mesh> TieredMesh::Take(const std::string& name) {
    auto m = std::make_shared<Mesh>(std::move(tiers_[0]));
    m->name = name;
    m->RecalculateBounds();
    // The longest side of the finest mesh: a part 0.5 wide in a body 2 high has a share of 0.25.
    const float side = 2 * std::max({m->bounds.extents.x, m->bounds.extents.y, m->bounds.extents.z});
    for (int t = 1; t < kTiers; ++t) {
        auto level = std::make_shared<Mesh>(std::move(tiers_[t]));
        level->name = name + " (level " + std::to_string(t) + ")";
        level->RecalculateBounds();
        // The part whose outline strays most decides where the level may start.
        const float share = side > 0 ? worstDiameter_[t] / side : 1;
        m->levels.push_back({level, LevelOfDetail::RoundLevelLimit(worstSides_[t], share)});
    }
    for (Mesh& t : tiers_) t = Mesh();
    return m;
}

}  // namespace lf::tools
