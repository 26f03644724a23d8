#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/levels/TypeSection.h"
#include "game/mobs/TypeEnemy.h"

namespace lf::tools {

// A level as a designer writes it (a `.level` file): sections chained one
// after another, each in its own frame (x to the right of the way the
// section faces, z ahead of the player's stand, y up from its floor).
struct SpawnDescription {
    Vec2 at{0};          // x, z in the section's frame
    float high = 0;      // stands on a pillar this high above the floor
    std::vector<TypeEnemy> kinds;
    int line = 0;
};

struct WaypointDescription {
    Vec2 at{0};
    bool isJump = false;  // the leg that ends here is a jump
    int line = 0;
};

// An extra terrain piece: a platform of `size` (x, z) whose top is `high`
// above the floor.
struct BlockDescription {
    Vec2 at{0};
    Vec2 size{2};
    float high = 0;
    int line = 0;
};

// An empty, named place kept for what later stands there: a section gun,
// a crate, a barrel, a balloon, a chicken, a trap switch.
struct PlaceholderDescription {
    std::string kind;
    Vec2 at{0};
    float high = 0;
    int line = 0;
};

// The kinds of place a level names after `prop` (guns have their own
// statement); a look fills each kind with one template.
inline const std::vector<std::string>& PropKinds() {
    static const std::vector<std::string> kinds = {"crate", "barrel", "balloon", "chicken", "switch", "trap", "money"};
    return kinds;
}

struct SectionDescription {
    TypeSection typeSection = TypeSection::Middle;
    float go = 3;       // open ground between the previous floor and this one
    float turn = 0;     // degrees the heading turns before going; right is positive
    float rise = 0;     // this floor's height above the previous one
    bool isJump = false;  // the leg onto this stand is a jump over a gap
    std::vector<SpawnDescription> spawns;
    std::vector<WaypointDescription> waypoints;
    std::vector<BlockDescription> blocks;
    std::vector<PlaceholderDescription> placeholders;
    int line = 0;
};

struct ListenerDescription {
    std::string target;
    std::string op;
    std::optional<nlohmann::ordered_json> arg;
};

struct LevelDescription {
    std::string file;  // as shown in messages
    std::string name;
    std::string look;  // content path of the look file
    uint32_t seed = 1;
    bool isExclusive = false;
    std::vector<ListenerDescription> onEndLevel;
    std::vector<SectionDescription> sections;
};

}  // namespace lf::tools
