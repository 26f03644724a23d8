#pragma once
#include <string>
#include <vector>

namespace lf {
class Enemy;
class GameObject;
}  // namespace lf

namespace lf::tools {

// What an enemy template that a progression group names must hold for the
// game to play it: an Enemy on its root with a body bone and a ray that sees
// the terrain for the ground test,
// its mob's fall and death hooked to it, an animator whose controller has
// every parameter, the "Idle" state, the shield layer and the kick's
// "PlayerDead" event the enemy is driven by, and the gun or the balloon its
// kind says it carries. Each fault names the template file and the field.
class EnemyRules {
public:
    static void Check(const GameObject& root, const std::string& file, std::vector<std::string>& faults);

private:
    static void CheckBones(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults);
    static void CheckGround(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults);
    static void CheckHooks(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults);
    static void CheckAnimator(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults);
    static void CheckCarried(const Enemy& enemy, const std::string& where, std::vector<std::string>& faults);
};

}  // namespace lf::tools
