#pragma once
#include <string>
#include <vector>

namespace lf {
class GameObject;
}  // namespace lf

namespace lf::tools {

// What a template's mobs and hit zones must hold for the strikes, kills,
// cuts and take-offs to reach them: every mob its main zone (element 0 of
// aimMarkers), a mob that holds a shield its shield zone and shield, every
// hit zone its mob, a zone cut into two loose pieces at least two segments
// to hide, armour its carrier, worn form and collider, a carried object its
// carrier. The game passes a missing one by, so without these checks a
// broken enemy or prop plays as one that cannot be killed, cut or stripped.
// Each fault names the template file, the object and the field.
class MobRules {
public:
    static void Check(const GameObject& root, const std::string& file, std::vector<std::string>& faults);
};

}  // namespace lf::tools
