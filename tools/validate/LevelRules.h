#pragma once
#include <string>
#include <vector>

#include "game/mobs/TypeEnemy.h"

namespace lf {
class Level;
class ProgressionManager;
class Section;
}  // namespace lf

namespace lf::tools {

// What a level template must hold for the game to play it: at least two
// sections, a finish without enemy spawns, a stage point in every section,
// balloon riders within the whip's reach of the stand.
// Each fault names the template file and the field.
class LevelRules {
public:
    // Horizontal distance from a section's stand within which a balloon
    // rider's place must lie: the strike reaches 10, the drift takes up to 1.
    static constexpr float kBalloonReach = 8.5f;

    static void Check(const Level& level, const std::string& file, std::vector<std::string>& faults);
    static void CheckBalloonReach(const Section& section, size_t j, const std::string& file,
                                  std::vector<std::string>& faults);

    // The level that plays first: from its third section on, every spawn must
    // allow a kind that is a candidate there on level 1, or there is nothing
    // to choose from. `progression` gives the unlock table and the groups.
    static void CheckFirstLevel(const Level& level, const ProgressionManager& progression, const std::string& file,
                                std::vector<std::string>& faults);

    // The candidate kinds of section j on level `number`, as the level fills
    // its spawns: kinds unlocked before it, or only the new ones in the last
    // section with enemies of a level that unlocks a kind.
    static std::vector<TypeEnemy> Candidates(const ProgressionManager& progression, int number, int j,
                                             int sectionCount);
    // 1 unlocked before level `number`, 0 at it, -1 later or never.
    static int UnlockState(const ProgressionManager& progression, TypeEnemy kind, int number);
};

}  // namespace lf::tools
