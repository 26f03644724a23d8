#pragma once
#include <string>
#include <vector>

namespace lf {
class GameObject;
}  // namespace lf

namespace lf::tools {

// What a gun's bullet template must hold for its flight and its return: a
// Bullet on its root whose flying body and mob are named, the mob a bullet
// with a main zone, and the mob's fall and death hooked to the Bullet (a
// grip sends it back through the first, the second lets it fall). Each
// fault names the template file and the field.
class BulletRules {
public:
    static void Check(const GameObject& root, const std::string& file, std::vector<std::string>& faults);
};

}  // namespace lf::tools
