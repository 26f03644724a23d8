/*
 * Assembles the level's JSON tree from the layout, the terrain pieces, the scattered scenery and
 * the coins. The constructor first tells the scatter where the floors, walks and sight lines are;
 * Build then makes the sections and after them the walkways, scenery and backdrop. Components
 * point at objects by path strings such as "#root/Section0/Target", so a name made in one method
 * must match the reference written in another. Positions inside a section are local to its frame,
 * while walkways are laid in the level's space.
 */
#include "tools/level/LevelTemplateBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "tools/level/JsonStyle.h"
#include "tools/level/SectionFloor.h"

namespace lf::tools {

namespace {
using Json = nlohmann::ordered_json;
Json V(Vec3 v) { return TerrainPieces::Vector(v); }
// Degrees in (-180, 180], so a turned-around spawn reads 180.
Json Yaw(float degrees) {
    // remainder gives -180 to 180, both ends included: 270 becomes -90, and 540 becomes -180,
    // which the next line turns into 180.
    float d = std::remainder(degrees, 360.0f);
    if (JsonStyle::Round(d) == -180) d = 180;
    return V({0, d, 0});
}
Vec3 Local(Vec2 at, float high = 0) { return {at.x, high, at.y}; }
std::string Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}
}  // namespace

float LevelTemplateBuilder::FloatHeight(const SpawnDescription& spawn) {
    const bool isBalloonOnly = spawn.kinds.size() == 1 && spawn.kinds[0] == TypeEnemy::Balloon;
    // A height given in the description wins: the float applies only to a spawn with high 0 whose
    // single kind is Balloon. A spawn that mixes kinds stays on the floor.
    return isBalloonOnly && spawn.high == 0 ? LevelLayout::kBalloonFloat : 0.0f;
}

// A trap's plate and the post of its button reach well beyond its place.
float LevelTemplateBuilder::PlaceClearance(const std::string& kind) {
    return kind == "switch" || kind == "trap" ? 2.8f : 1.5f;
}

// The level and look are held by reference and must outlive the builder. Members are built in
// their declared order, so layout_ has to stay declared before scatter_, which takes it. Without a
// "coin" place in the look, the coin placer gets an empty template path and a count of 0.
LevelTemplateBuilder::LevelTemplateBuilder(const LevelDescription& level, const LookDescription& look)
    : level_(level), look_(look), layout_(level), pieces_(look, level.seed), scatter_(look, layout_, level.seed),
      coins_(level, look.places.count("coin") ? look.places.at("coin").templatePath : "",
             look.places.count("coin") ? look.coinsPerLevel : 0) {
    const auto& path = layout_.path();
    // Scenery keeps off every leg of the walk, jumps included.
    for (size_t k = 0; k + 1 < path.size(); ++k) scatter_.KeepClear(path[k].position, path[k + 1].position, 2.0f);
    for (size_t i = 0; i < level_.sections.size(); ++i) {
        const SectionFrame& f = layout_.frames()[i];
        const bool isFinish = i + 1 == level_.sections.size();
        scatter_.AddFloor(f, SectionFloor::Of(level_.sections[i], isFinish), SectionFloor::FightZone(level_.sections[i]));
        // Nothing right beside the player's stand: it would fill the view.
        scatter_.KeepClear(f.origin, f.origin, 3.5f);
        // The strip from the stand to the spawn stays free, so nothing blocks the view of the
        // enemy or its way in.
        for (const SpawnDescription& s : level_.sections[i].spawns) scatter_.KeepClear(f.origin, f.ToWorld(s.at), 1.6f);
        for (const PlaceholderDescription& p : level_.sections[i].placeholders) {
            scatter_.KeepClear(f.ToWorld(p.at), f.ToWorld(p.at), PlaceClearance(p.kind));
            // A gun must see the stand, and the player the gun and its bolts.
            if (p.kind == "gun") scatter_.KeepClear(f.origin, f.ToWorld(p.at), 3.0f);
        }
        if (isFinish) scatter_.KeepClear(f.origin, f.ToWorld({0, LevelLayout::kFinishStand + 4}), 3.0f);
        if (const auto coin = coins_.SpotOf(i)) scatter_.KeepClear(f.ToWorld(*coin), f.ToWorld(*coin), 1.0f);
    }
}

std::string LevelTemplateBuilder::SectionName(size_t i) const {
    // Other methods build their "#root/..." references from this name, so it must give the same
    // answer for an object and for what points at it. With three sections the names are Section0,
    // Section1 and Finish.
    return i + 1 == level_.sections.size() ? "Finish" : "Section" + std::to_string(i);
}

// The children named here and the paths in LevelComponent belong together: "Loose" holds nothing
// yet but must exist, as otherParentT refers to it.
Json LevelTemplateBuilder::Build() {
    Json children = Json::array();
    for (size_t i = 0; i < level_.sections.size(); ++i) children.push_back(SectionObject(i));
    children.push_back({{"name", "Walkways"}, {"children", Walkways()}});
    children.push_back({{"name", "Scenery"}, {"children", scatter_.OnFloors()}});
    children.push_back({{"name", "Backdrop"}, {"children", scatter_.Backdrop(look_.base)}});
    children.push_back({{"name", "Loose"}});
    return {{"name", level_.name}, {"components", Json::array({LevelComponent()})}, {"children", children}};
}

Json LevelTemplateBuilder::LevelComponent() const {
    Json sections = Json::array();
    // A reference is an object path, then a colon and the component's type, as in
    // "#root/Section1:Section".
    for (size_t i = 0; i < level_.sections.size(); ++i) sections.push_back("#root/" + SectionName(i) + ":Section");
    Json c = {{"type", "Level"}, {"levelGo", "#root"}, {"sections", sections},
              {"parentTreasure", "#root/Finish/Treasure"}, {"otherParentT", "#root/Loose"}};
    if (level_.isExclusive) c["isExclusive"] = true;
    // The confetti comes first in the list, then the description's own listeners in their given
    // order.
    Json listeners = Json::array({{{"target", "#root/Finish/Confetti:ParticleSystem"}, {"op", "Play"}}});
    for (const ListenerDescription& l : level_.onEndLevel) {
        Json entry = {{"target", l.target}, {"op", l.op}};
        if (l.arg) entry["arg"] = *l.arg;
        listeners.push_back(entry);
    }
    c["onEndLevel"] = listeners;
    return c;
}

// Path points are grouped by section in walking order, so the first match is the section's stand.
// The path's size is returned when no point belongs to the section, which makes the loop in
// StagePoints end at once.
size_t LevelTemplateBuilder::FirstPathIndex(size_t i) const {
    const auto& path = layout_.path();
    for (size_t k = 0; k < path.size(); ++k) {
        if (path[k].section == static_cast<int>(i)) return k;
    }
    return path.size();
}

// The stand gets 0 because the section object already carries the heading, and the path's last
// point has no leg to follow. For other points the heading is taken off the leg's yaw: a leg
// toward +x is 90, which under a heading of 30 gives 60.
float LevelTemplateBuilder::PointYaw(size_t i, size_t pathIndex) const {
    const auto& path = layout_.path();
    if (pathIndex == FirstPathIndex(i) || pathIndex + 1 >= path.size()) return 0;
    const Vec3 d = path[pathIndex + 1].position - path[pathIndex].position;
    return std::remainder(YawOf({d.x, d.z}) - layout_.frames()[i].heading, 360.0f);
}

Json LevelTemplateBuilder::SectionObject(size_t i) {
    const SectionFrame& f = layout_.frames()[i];
    const std::string name = SectionName(i);
    Json children = StagePoints(i);
    children.push_back({{"name", "Target"}, {"position", V(Local({0, LevelLayout::kTargetAhead}))}});
    if (!level_.sections[i].spawns.empty()) children.push_back({{"name", "Spawns"}, {"children", Spawns(i)}});
    if (!level_.sections[i].placeholders.empty()) children.push_back({{"name", "Props"}, {"children", Props(i)}});
    // A section without coins yields null and gets no child for them.
    if (Json coins = coins_.CoinsOf(i); !coins.is_null()) children.push_back(coins);
    children.push_back({{"name", "Terrain"}, {"children", Terrain(i)}});
    if (i + 1 == level_.sections.size()) {
        for (const Json& extra : FinishExtras()) children.push_back(extra);
    }
    Json section = {{"name", name}, {"position", V(f.origin)}};
    // Angles that round to 0 are left out of the template, here and for the stage points.
    if (JsonStyle::Round(f.heading) != 0) section["rotation"] = Yaw(f.heading);
    section["components"] = Json::array({SectionComponent(i)});
    // Null means the section arms no guns, so it needs no entry component.
    if (Json entry = GunsEntry(i); !entry.is_null()) section["components"].push_back(entry);
    section["children"] = children;
    return section;
}

// Gives one object per path point of the section, in walking order, which SectionComponent relies
// on. Edges and vias are numbered apart, so a run-up between two waypoints gives Stand, Via0,
// Edge0, Via1. In the finish the first point is the Gate and the last one the Stand, with any vias
// between.
Json LevelTemplateBuilder::StagePoints(size_t i) const {
    const auto& path = layout_.path();
    const SectionFrame& f = layout_.frames()[i];
    Json points = Json::array();
    int via = 0;
    int edge = 0;
    for (size_t k = FirstPathIndex(i); k < path.size() && path[k].section == static_cast<int>(i); ++k) {
        const bool isStand = k == FirstPathIndex(i);
        const bool isFinishStop = i + 1 == level_.sections.size() && k + 1 == path.size();
        std::string name = isStand ? (i + 1 == level_.sections.size() ? "Gate" : "Stand")
                           : isFinishStop      ? "Stand"
                           : path[k].isRunUp   ? "Edge" + std::to_string(edge++)
                                               : "Via" + std::to_string(via++);
        const Vec3 d = path[k].position - f.origin;
        // Projecting on the frame's own axes undoes ToWorld. Height can be dropped, since the
        // points of a section lie level with its origin.
        const Vec2 local{glm::dot(d, f.ToWorldDirection({1, 0})), glm::dot(d, f.ToWorldDirection({0, 1}))};
        Json point = {{"name", name}, {"position", V(Local(local))}};
        const float yaw = PointYaw(i, k);
        if (JsonStyle::Round(yaw) != 0) point["rotation"] = Yaw(yaw);
        points.push_back(point);
    }
    return points;
}

Json LevelTemplateBuilder::SectionComponent(size_t i) const {
    const std::string base = "#root/" + SectionName(i);
    const auto& path = layout_.path();
    Json stagePoints = Json::array();
    // The names are taken from the objects themselves, so the references cannot drift from them.
    // The index k moves in step with the list, as StagePoints starts at the same path index and
    // skips no point.
    const Json objects = StagePoints(i);
    size_t k = FirstPathIndex(i);
    for (const Json& o : objects) {
        Json p = {{"pointT", base + "/" + o["name"].get<std::string>()}};
        if (path[k++].isJump) p["isJump"] = true;
        stagePoints.push_back(p);
    }
    Json c = {{"type", "Section"}, {"typeSection", static_cast<int>(level_.sections[i].typeSection)},
              {"sectionGo", base}, {"sectionT", base}, {"stagePoints", stagePoints}};
    Json spawns = Json::array();
    for (size_t s = 0; s < level_.sections[i].spawns.size(); ++s) {
        Json kinds = Json::array();
        for (TypeEnemy kind : level_.sections[i].spawns[s].kinds) kinds.push_back(static_cast<int>(kind));
        // Spawns numbers its objects by the same list index, so Spawn0 here is Spawn0 there.
        spawns.push_back({{"spawnPoint", base + "/Spawns/Spawn" + std::to_string(s)}, {"typeEnemies", kinds}});
    }
    if (!spawns.empty()) c["enemySpawns"] = spawns;
    c["stageTarget"] = base + "/Target";
    if (const Json guns = ArmedGuns(i); !guns.empty()) c["rocketGuns"] = guns;
    return c;
}

Json LevelTemplateBuilder::Spawns(size_t i) const {
    Json spawns = Json::array();
    const auto& list = level_.sections[i].spawns;
    for (size_t s = 0; s < list.size(); ++s) {
        // Each enemy faces the player's stand; a balloon rider floats above its place.
        spawns.push_back({{"name", "Spawn" + std::to_string(s)},
                          {"position", V(Local(list[s].at, list[s].high + FloatHeight(list[s])))},
                          {"rotation", Yaw(JsonStyle::Round(YawOf(-list[s].at)))}});
    }
    return spawns;
}

std::string LevelTemplateBuilder::PlaceName(const std::string& kind, int index) {
    return Capitalised(kind) + std::to_string(index);
}

Json LevelTemplateBuilder::Props(size_t i) const {
    Json props = Json::array();
    // Numbers run per kind: a gun, a barrel and a gun become Gun0, Barrel0 and Gun1. ArmedGuns
    // counts guns in the same order and depends on this.
    std::map<std::string, int> counts;
    for (const PlaceholderDescription& p : level_.sections[i].placeholders) {
        Json place;
        // A kind the look has no template for still gets its named, placed object, only an empty
        // one.
        if (auto it = look_.places.find(p.kind); it != look_.places.end()) place["template"] = it->second.templatePath;
        place["name"] = PlaceName(p.kind, counts[p.kind]++);
        place["position"] = V(Local(p.at, p.high));
        place["rotation"] = Yaw(JsonStyle::Round(YawOf(-p.at)));
        props.push_back(place);
    }
    return props;
}

Json LevelTemplateBuilder::ArmedGuns(size_t i) const {
    Json guns = Json::array();
    const auto it = look_.places.find("gun");
    // Guns are referred to only when the look gives them both a template entry and a component
    // name; otherwise the list stays empty and SectionObject adds no SectionEntry.
    if (it == look_.places.end() || it->second.armedComponent.empty()) return guns;
    int n = 0;
    for (const PlaceholderDescription& p : level_.sections[i].placeholders) {
        if (p.kind != "gun") continue;
        guns.push_back("#root/" + SectionName(i) + "/Props/" + PlaceName("gun", n++) + ":" + it->second.armedComponent);
    }
    return guns;
}

// A section's guns are armed while the player stands there to fight, and
// fall silent once he walks on, so none shoots him in the back.
Json LevelTemplateBuilder::GunsEntry(size_t i) const {
    const Json guns = ArmedGuns(i);
    if (guns.empty()) return nullptr;
    const std::string section = "#root/" + SectionName(i) + ":Section";
    Json leave = Json::array();
    // Leaving names each gun separately, while entering is one call on the section, which has the
    // same guns in its rocketGuns.
    for (const Json& gun : guns) leave.push_back({{"target", gun}, {"op", "SetIsActive"}, {"arg", false}});
    return {{"type", "SectionEntry"},
            {"section", section},
            {"onEnter", Json::array({{{"target", section}, {"op", "ActiveRocketGun"}}})},
            {"onLeave", leave}};
}

// Pieces reach 3 below the base so that their undersides stay hidden. With base -3 a top at 0 is 6
// deep; a top more than 1 below the base gets the least depth of 2.
float LevelTemplateBuilder::DepthUnder(float topY) const { return std::max(2.0f, topY - look_.base + 3.0f); }

Json LevelTemplateBuilder::Terrain(size_t i) {
    const SectionDescription& s = level_.sections[i];
    const SectionFrame& f = layout_.frames()[i];
    // The constructor gives the scatter this same floor, so scenery and terrain agree on where the
    // ground is.
    const SectionFloor floor = SectionFloor::Of(s, i + 1 == level_.sections.size());
    const float depth = DepthUnder(f.origin.y);
    Json pieces = Json::array();
    pieces.push_back(pieces_.Platform("Floor", Local(floor.centre()), floor.size(), depth, 0));
    for (size_t b = 0; b < s.blocks.size(); ++b) {
        const BlockDescription& block = s.blocks[b];
        pieces.push_back(pieces_.Platform("Block" + std::to_string(b), Local(block.at, block.high), block.size,
                                          DepthUnder(f.origin.y + block.high), 0));
    }
    for (size_t k = 0; k < s.spawns.size(); ++k) {
        // Pillars keep the index of their spawn, so the numbers may have gaps: if only Spawn2 is
        // raised, the single pillar is Pillar2.
        if (s.spawns[k].high <= 0) continue;
        pieces.push_back(pieces_.Pillar("Pillar" + std::to_string(k), Local(s.spawns[k].at, s.spawns[k].high),
                                        DepthUnder(f.origin.y + s.spawns[k].high)));
    }
    // A raised gun stands on a column of its own, as a raised spawn does.
    int guns = 0;
    for (const PlaceholderDescription& p : s.placeholders) {
        if (p.kind != "gun") continue;
        // The count moves on for guns on the floor too, so GunPillar1 stands under Gun1 even when
        // Gun0 has no pillar.
        const int n = guns++;
        if (p.high <= 0) continue;
        pieces.push_back(pieces_.Pillar("GunPillar" + std::to_string(n), Local(p.at, p.high),
                                        DepthUnder(f.origin.y + p.high)));
    }
    for (size_t w = 0; w < s.waypoints.size(); ++w) {
        // A waypoint the floor already carries needs no pad. Others get a square 3.4 wide at floor
        // height, which is why it shares the floor's depth.
        if (floor.Contains(s.waypoints[w].at, -1.5f)) continue;
        pieces.push_back(pieces_.Platform("Pad" + std::to_string(w), Local(s.waypoints[w].at), Vec2(LevelLayout::kPadHalf * 2),
                                          depth, 0));
    }
    return pieces;
}

// The treasure stands at 6.5, which is 3 beyond the player's last stop, and is turned 180 to face
// back toward him. LevelComponent refers to Treasure and Confetti by these names.
Json LevelTemplateBuilder::FinishExtras() const {
    const float treasure = LevelLayout::kFinishStand + 3;
    return Json::array({{{"template", look_.finishTemplate}, {"name", "FinishGate"}, {"position", V({0, 0, 1.5f})}},
                        {{"name", "Treasure"}, {"position", V({0, 0, treasure})}, {"rotation", Yaw(180)}},
                        {{"template", "effects/confetti.json"}, {"name", "Confetti"},
                         {"position", V({0, 2.5f, treasure})}}});
}

Json LevelTemplateBuilder::Walkways() const {
    Json walks = Json::array();
    const auto& path = layout_.path();
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const PathPoint& a = path[k];
        const PathPoint& b = path[k + 1];
        // A jump leaves the gap open: that is the edge enemies go over.
        if (b.isJump || glm::length(b.position - a.position) < 0.5f) continue;
        walks.push_back(pieces_.Walkway("Walk" + std::to_string(k), a.position, b.position));
        // Over open ground the walkway is a bridge: it gets rails there.
        constexpr int kSamples = 48;
        int open = -1;
        // Finds the stretches of the leg that lie off the floors by sampling 49 points. On a leg
        // of 24 the samples are 0.5 apart, and open ground from sample 10 up to sample 20 gives
        // rails of length 5.
        for (int n = 0; n <= kSamples; ++n) {
            const Vec3 p = glm::mix(a.position, b.position, static_cast<float>(n) / kSamples);
            // The last sample counts as closed, so a stretch still open at the leg's end is
            // finished there instead of being lost.
            const bool isOpen = n < kSamples && !scatter_.isOnAnyFloor({p.x, p.z}, -0.3f);
            if (isOpen && open < 0) open = n;
            if (isOpen || open < 0) continue;
            const Vec3 from = glm::mix(a.position, b.position, static_cast<float>(open) / kSamples);
            const Vec3 to = glm::mix(a.position, b.position, static_cast<float>(n) / kSamples);
            // Stretches of 1 or less get no rails. The name carries the leg and the first open
            // sample, as in Bridge3_10, so several bridges on one leg stay distinct.
            if (glm::length(to - from) > 1.0f) {
                walks.push_back(pieces_.Rails("Bridge" + std::to_string(k) + "_" + std::to_string(open), from, to));
            }
            open = -1;
        }
    }
    return walks;
}

}  // namespace lf::tools
