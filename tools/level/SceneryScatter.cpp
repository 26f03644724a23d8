/*
 * Scatters scenery by drawing random spots and rejecting those that break a rule. A spot that
 * passes becomes a JSON item and is itself added to the clear list, so later items keep away from
 * it. Floors and clear segments must therefore be registered before OnFloors or Backdrop runs.
 * Both share the random source, the clear list and the name counter, so swapping the two calls
 * changes the result.
 */
#include "tools/level/SceneryScatter.h"

#include <algorithm>
#include <cmath>

#include "tools/level/TerrainPieces.h"

namespace lf::tools {

namespace {
// Draws allowed per item; when all of them fail the item is skipped, so a crowded floor gets fewer
// than asked for.
constexpr int kTries = 40;
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }
// A segment whose ends coincide, as placed items register, has no direction; t stays 0 and the
// result is the distance to that point.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}
// The section frame's local point for a world point (x, z).
Vec2 ToLocal(const SectionFrame& f, Vec2 world) {
    // Projects the offset on the frame's two axes, with world z held in d.y. This undoes the
    // frame's rotation as long as the axes are perpendicular unit vectors.
    const Vec2 d = world - Flat(f.origin);
    const Vec3 right = f.ToWorldDirection({1, 0});
    const Vec3 ahead = f.ToWorldDirection({0, 1});
    return {d.x * right.x + d.y * right.z, d.x * ahead.x + d.y * ahead.z};
}
}  // namespace

SceneryScatter::SceneryScatter(const LookDescription& look, const LevelLayout& layout, uint32_t seed)
    : look_(look), layout_(layout), random_(seed) {}

void SceneryScatter::KeepClear(Vec3 a, Vec3 b, float clearance) { clear_.push_back({Flat(a), Flat(b), clearance}); }

void SceneryScatter::AddFloor(const SectionFrame& frame, const SectionFloor& floor, const SectionFloor& open) {
    floors_.push_back({frame, floor, open});
}

bool SceneryScatter::isClear(Vec2 p, float extra) const {
    return std::none_of(clear_.begin(), clear_.end(),
                        [&](const Segment& s) { return DistanceToSegment(p, s.a, s.b) < s.clearance + extra; });
}

bool SceneryScatter::isOnAnyFloor(Vec2 p, float margin) const {
    return std::any_of(floors_.begin(), floors_.end(),
                       [&](const Floor& f) { return f.floor.Contains(ToLocal(f.frame, p), margin); });
}

const SceneryChoice& SceneryScatter::Pick(const std::vector<SceneryChoice>& choices) {
    float total = 0;
    for (const SceneryChoice& c : choices) total += c.weight;
    // With weights 3 and 1 a draw of 3.5 passes the first choice, drops to 0.5 and takes the
    // second.
    float r = random_.Range(0, total);
    for (const SceneryChoice& c : choices) {
        if (r < c.weight) return c;
        r -= c.weight;
    }
    // Rounding can leave r just past the last weight. The list must not be empty, which both
    // callers check first.
    return choices.back();
}

SceneryScatter::Json SceneryScatter::Place(const SceneryChoice& choice, const std::string& name, Vec3 at) {
    const float yaw = std::round(random_.Range(0, 360));
    // Snaps to twentieths of the range: for 0.8 to 1.3 a draw of 0.5 gives 1.05.
    const float scale = choice.scaleMin + std::round(random_.Range(0, 1) * 20) / 20 * (choice.scaleMax - choice.scaleMin);
    Json item = {{"template", choice.templatePath}, {"name", name + std::to_string(placed_++)},
                 {"position", TerrainPieces::Vector(at)}, {"rotation", TerrainPieces::Vector({0, yaw, 0})}};
    if (scale != 1) item["scale"] = TerrainPieces::Vector(Vec3(scale));
    return item;
}

SceneryScatter::Json SceneryScatter::OnFloors() {
    Json items = Json::array();
    if (look_.scenery.empty()) return items;
    for (const Floor& f : floors_) {
        for (int n = 0; n < look_.sceneryPerSection; ++n) {
            for (int t = 0; t < kTries; ++t) {
                // Braced values are evaluated left to right, so x is drawn before z and a seed
                // keeps its meaning.
                const Vec2 local{random_.Range(f.floor.min.x + 0.7f, f.floor.max.x - 0.7f),
                                 random_.Range(f.floor.min.y + 0.7f, f.floor.max.y - 0.7f)};
                const Vec3 world = f.frame.ToWorld(local);
                if (f.open.Contains(local) || !isClear(Flat(world), 0)) continue;
                items.push_back(Place(Pick(look_.scenery), "Prop", world));
                KeepClear(world, world, 1.2f);
                break;
            }
        }
    }
    return items;
}

SceneryScatter::Json SceneryScatter::Backdrop(float baseY) {
    Json items = Json::array();
    if (look_.backdrop.empty() || layout_.path().empty()) return items;
    Vec2 lo = Flat(layout_.path().front().position);
    Vec2 hi = lo;
    for (const PathPoint& p : layout_.path()) {
        lo = glm::min(lo, Flat(p.position));
        hi = glm::max(hi, Flat(p.position));
    }
    lo -= Vec2(28);
    hi += Vec2(28);
    for (int n = 0; n < look_.backdropCount; ++n) {
        for (int t = 0; t < kTries; ++t) {
            const Vec2 p{random_.Range(lo.x, hi.x), random_.Range(lo.y, hi.y)};
            // The extra 5 adds to each clearance, so two backdrop items stand at least 4 + 5 = 9
            // apart.
            if (isOnAnyFloor(p, 6) || !isClear(p, 5)) continue;
            items.push_back(Place(Pick(look_.backdrop), "Backdrop", {p.x, baseY, p.y}));
            KeepClear({p.x, 0, p.y}, {p.x, 0, p.y}, 4);
            break;
        }
    }
    return items;
}

}  // namespace lf::tools
