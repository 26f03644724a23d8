/*
 * Checks a progression from the top down: its normal worlds, the bonus world and that world's
 * levels, the level template, then the enemy groups. Every finding is appended to the caller's
 * list and the walk goes on, with null tests guarding the reads that follow them. Whether a bonus
 * level is marked is read from its template's JSON, not from a built object.
 */
#include "tools/validate/ProgressionRules.h"

#include <fmt/format.h>

#include "game/levels/ProgressionManager.h"
#include "engine/core/Template.h"
#include "game/levels/World.h"

namespace lf::tools {

namespace {
// Looks through the template root's own components and lets the first one of type "Level" decide.
// A missing component list, Level or isExclusive key counts as not marked. value() falls back only
// when the key is absent; a key holding the wrong type throws.
bool IsMarkedExclusive(const nlohmann::ordered_json& root) {
    for (const auto& c : root.value("components", nlohmann::ordered_json::array())) {
        if (c.value("type", "") == "Level") return c.value("isExclusive", false);
    }
    return false;
}
}  // namespace

void ProgressionRules::Check(const ProgressionManager& p, const std::string& file, std::vector<std::string>& faults) {
    const std::string where = file + ": " + p.gameObject().Path() + ":ProgressionManager";
    if (p.worlds.empty()) faults.push_back(where + ": worlds: the progression has no world");
    for (size_t w = 0; w < p.worlds.size(); ++w) {
        const World* world = p.worlds[w].get();
        if (!world) {
            faults.push_back(fmt::format("{}: worlds/{}: names no world", where, w));
            // The checks below read through the pointer, so an empty slot ends here with its one
            // fault.
            continue;
        }
        // The count must match exactly: one level too many is reported just like one too few. The
        // cast keeps the comparison between signed numbers.
        if (static_cast<int>(world->levels.size()) != ProgressionManager::kLevelsPerWorld) {
            faults.push_back(fmt::format("{}: worlds/{} ({}): levels: a world plays {} levels, it lists {}", where, w,
                                         world->gameObject().name, ProgressionManager::kLevelsPerWorld,
                                         world->levels.size()));
        }
        if (!world->worldGo) faults.push_back(fmt::format("{}: worlds/{}: worldGo: the world has no scenery", where, w));
    }
    // A missing bonus world and one with an empty level list share this fault. The null test must
    // stay on the left, because the right side reads through the pointer.
    if (!p.exclusiveWorld || p.exclusiveWorld->levels.empty()) {
        faults.push_back(where + ": exclusiveWorld: the bonus world is missing or has no level");
    }
    // Needed again because the fault above does not end the check, and a null world can still
    // arrive here.
    if (p.exclusiveWorld) {
        for (size_t i = 0; i < p.exclusiveWorld->levels.size(); ++i) {
            const auto& level = p.exclusiveWorld->levels[i];
            if (level && !IsMarkedExclusive(level->root())) {
                faults.push_back(fmt::format("{}: exclusiveWorld/levels/{} ({}): isExclusive: a bonus level must be "
                                             "marked isExclusive",
                                             where, i, level.path()));
            }
        }
    }
    if (!p.addLevel) faults.push_back(where + ": addLevel: no template is named");
    if (static_cast<int>(p.enemiesGroup.size()) != kGroups) {
        faults.push_back(fmt::format("{}: enemiesGroup: needs {} groups, one per enemy kind, has {}", where, kGroups,
                                     p.enemiesGroup.size()));
    }
    // Runs over the groups actually present, not up to kGroups, so a wrong count cannot lead to a
    // read past the end. With 5 groups, one of them empty, the list gets the count fault and one
    // for the empty group.
    for (size_t g = 0; g < p.enemiesGroup.size(); ++g) {
        if (p.enemiesGroup[g].enemys.empty()) {
            faults.push_back(fmt::format("{}: enemiesGroup/{}/enemys: an enemy group holds no template", where, g));
        }
    }
}

}  // namespace lf::tools
