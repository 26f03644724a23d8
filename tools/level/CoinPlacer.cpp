/*
 * Chooses the coin spots of a level once, in the constructor, and hands them out as JSON
 * afterwards. The constructor shuffles the fighting sections and asks Spot for a place in each
 * until enough coins are laid. Spot draws random points and isClear rejects those too close to
 * something. CoinsOf only reads the stored results, so the order in which sections are asked does
 * not matter.
 */
#include "tools/level/CoinPlacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/level/JsonStyle.h"
#include "tools/level/LevelLayout.h"
#include "tools/level/ScatterRandom.h"
#include "tools/level/SectionFloor.h"
#include "tools/level/TerrainPieces.h"

namespace lf::tools {

namespace {

// Draws of the coins' own stream: apart from the scenery's, so adding coins
// to a look moves nothing else.
constexpr uint64_t kCoinSalt = 0xC01Du;
// Bounds the search: a crowded section gives up after 64 points and gets no coin.
constexpr int kTries = 64;

// The clamp keeps the nearest point on the segment: from (0, 0) to (0, 4), p = (3, 6) gives t =
// 24/16, clamped to 1, so the distance is to the end (0, 4). A segment of no length uses a, which
// avoids dividing by zero.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

bool isInsideBlock(const BlockDescription& block, Vec2 p, float margin) {
    const Vec2 half = block.size * 0.5f + Vec2(margin);
    return std::abs(p.x - block.at.x) <= half.x && std::abs(p.y - block.at.y) <= half.y;
}

}  // namespace

CoinPlacer::CoinPlacer(const LevelDescription& level, std::string templatePath, int perLevel)
    : level_(level), templatePath_(std::move(templatePath)), spots_(level.sections.size()) {
    std::vector<size_t> order;
    for (size_t i = 0; i < level_.sections.size(); ++i) {
        if (isFighting(i)) order.push_back(i);
    }
    // A seeded shuffle picks which sections get a coin.
    ScatterRandom random(static_cast<uint64_t>(level_.seed) ^ kCoinSalt);
    for (size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[random.Next() % k]);
    int laid = 0;
    // A section without a clear spot does not count, so the next in the shuffled order gets its
    // chance. Each one tried takes a single draw here, so the number of points it tests does not
    // shift the later sections.
    for (size_t i : order) {
        if (laid >= perLevel) break;
        spots_[i] = Spot(i, random.Next());
        if (spots_[i]) ++laid;
    }
}

bool CoinPlacer::isFighting(size_t i) const {
    // Leaves out the last section. Writing i + 1 avoids the wrap that size() - 1 would have on an
    // empty list.
    return i + 1 < level_.sections.size() && !level_.sections[i].spawns.empty();
}

Vec2 CoinPlacer::ViewOf(size_t i) const {
    Vec2 middle{0};
    for (const SpawnDescription& spawn : level_.sections[i].spawns) middle += spawn.at;
    // The sum points the same way as the average, so no division is needed. A sum of zero has no
    // direction and falls back to straight ahead.
    return glm::length(middle) > 0 ? glm::normalize(middle) : Vec2(0, 1);
}

std::optional<Vec2> CoinPlacer::Spot(size_t i, uint64_t salt) const {
    const SectionDescription& s = level_.sections[i];
    // Angles run from the z axis towards x, hence atan2(x, z) here and sin for x, cos for z below.
    const float view = std::atan2(ViewOf(i).x, ViewOf(i).y);
    ScatterRandom random(salt);
    for (int n = 0; n < kTries; ++n) {
        const float distance = random.Range(kNearest, kFarthest);
        const float angle = view + glm::radians(random.Range(-kViewHalfAngle, kViewHalfAngle));
        // Rounded before the test, so the point checked is the one written.
        const Vec2 p{JsonStyle::Round(distance * std::sin(angle)), JsonStyle::Round(distance * std::cos(angle))};
        if (isClear(s, p)) return p;
    }
    return std::nullopt;
}

bool CoinPlacer::isClear(const SectionDescription& s, Vec2 p) const {
    if (!SectionFloor::Of(s, false).Contains(p, -1.0f)) return false;
    const Vec2 target{0, LevelLayout::kTargetAhead};
    for (const SpawnDescription& spawn : s.spawns) {
        if (DistanceToSegment(p, spawn.at, target) < kWayClearance) return false;
        if (glm::length(p - spawn.at) < kSpawnClearance) return false;
    }
    for (const PlaceholderDescription& place : s.placeholders) {
        const bool isTrap = place.kind == "switch" || place.kind == "trap";
        if (glm::length(p - place.at) < (isTrap ? kTrapClearance : kPlaceClearance)) return false;
    }
    for (const BlockDescription& block : s.blocks) {
        if (isInsideBlock(block, p, 0.6f)) return false;
    }
    // Follows the walk leg by leg, from the stand at the origin through each waypoint.
    Vec2 from{0, 0};
    for (const WaypointDescription& via : s.waypoints) {
        if (DistanceToSegment(p, from, via.at) < kWalkClearance) return false;
        from = via.at;
    }
    return true;
}

CoinPlacer::Json CoinPlacer::CoinsOf(size_t i) const {
    const std::optional<Vec2> spot = SpotOf(i);
    if (!spot) return nullptr;
    const Vec2 at = *spot;
    Json coin = {{"template", templatePath_}, {"name", "Coin0"}, {"position", TerrainPieces::Vector({at.x, 0, at.y})}};
    return {{"name", "Coins"}, {"children", Json::array({coin})}};
}

}  // namespace lf::tools
