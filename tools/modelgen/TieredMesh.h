#pragma once
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace lf::tools {

// A mesh built from round parts at a few detail tiers at once, finest
// first: every part goes into each tier with fewer segments and rings the
// coarser the tier. Per coarser tier it keeps the part whose outline strays
// first (the widest for its number of sides), which decides down from what
// screen size that tier may stand in for the finest.
class TieredMesh {
public:
    static constexpr int kTiers = 3;

    Mesh& tier(int t) { return tiers_[t]; }
    // A round part of `diameter` went into tier `t` with `sides` around.
    void Note(int t, float diameter, int sides);
    // Tier 0, with the coarser tiers as its levels; the tiers are left empty.
    std::shared_ptr<Mesh> Take(const std::string& name);

private:
    Mesh tiers_[kTiers];
    float worstDiameter_[kTiers] = {};
    int worstSides_[kTiers] = {};
};

}  // namespace lf::tools
