#pragma once
#include <set>
#include <string>
#include <vector>

namespace lf {
class MissionUnit;
}  // namespace lf

namespace lf::tools {

// What a mission row must hold for the missions to count and pay: a record
// with a name no other mission uses and a target of at least 1, a caption
// for the toast, and rewards the chest screen can open (an amount of money
// in whole decimal digits, or a whip the collection holds; never a hand
// skin, which the chest screen cannot grant). Each fault names the
// template file and the field.
class MissionRules {
public:
    static void Check(const std::vector<const MissionUnit*>& missions, const std::set<std::string>& whips,
                      const std::string& file, std::vector<std::string>& faults);
};

}  // namespace lf::tools
