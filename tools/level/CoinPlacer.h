#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "tools/level/LevelDescription.h"

namespace lf::tools {

// Lays a level's coins: a few of its fighting sections get one each, in the
// open ground between the stand and the spawns, within the whip's reach and
// the view from the stand, clear of every enemy's way to the stage target,
// of the places and platforms and of the walk. Seeded on its own, so the
// scenery stays where it was; the same description lays the same coins.
class CoinPlacer {
public:
    using Json = nlohmann::ordered_json;

    // `perLevel` coins at most, each an instance of `templatePath`.
    CoinPlacer(const LevelDescription& level, std::string templatePath, int perLevel);

    // The "Coins" child of section i (positions in its frame), or null when
    // it gets none.
    Json CoinsOf(size_t i) const;
    // Where section i's coin lies in its frame (x, z), if it gets one.
    std::optional<Vec2> SpotOf(size_t i) const { return i < spots_.size() ? spots_[i] : std::nullopt; }

    // Where coins may lie, in a section's frame: this far from the stand...
    static constexpr float kNearest = 3.0f;
    static constexpr float kFarthest = 8.5f;  // the strike reaches 10 from the eyes
    // ...within this many degrees of the way to the spawns' middle, where the
    // view from the stand turns, so a portrait screen shows it...
    static constexpr float kViewHalfAngle = 12.0f;
    // ...and this far from an enemy's way in or its spawn, a place or the walk.
    static constexpr float kWayClearance = 1.1f;
    static constexpr float kSpawnClearance = 1.5f;
    static constexpr float kPlaceClearance = 1.6f;
    static constexpr float kTrapClearance = 2.8f;
    static constexpr float kWalkClearance = 1.0f;

private:
    bool isFighting(size_t i) const;
    // The way from the stand to the middle of section i's spawns.
    Vec2 ViewOf(size_t i) const;
    std::optional<Vec2> Spot(size_t i, uint64_t salt) const;
    bool isClear(const SectionDescription& s, Vec2 p) const;

    const LevelDescription& level_;
    std::string templatePath_;
    std::vector<bool> isChosen_;
    std::vector<std::optional<Vec2>> spots_;
};

}  // namespace lf::tools
