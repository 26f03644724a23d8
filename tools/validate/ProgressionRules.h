#pragma once
#include <string>
#include <vector>

namespace lf {
class ProgressionManager;
}

namespace lf::tools {

// What the progression must hold: at least one world, ten levels in each
// normal world, a bonus world with levels, and an enemy group for every
// kind with at least one template each.
class ProgressionRules {
public:
    static constexpr int kGroups = 7;  // one per enemy kind, Base to None

    static void Check(const ProgressionManager& progression, const std::string& file, std::vector<std::string>& faults);
};

}  // namespace lf::tools
