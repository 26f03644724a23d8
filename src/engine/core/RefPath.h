#pragma once
#include <string>
#include <string_view>

namespace lf {

class Object;
class GameObject;
class Scene;

// Reference strings of content files:
//   "#root/A/B:Rigidbody"   inside the template being built (B under A under its root)
//   "#self:Rigidbody"       on the object that holds the field
//   "/Managers/Logic:GameLogic"  a scene object by its path from a scene root
//   "Name[2]"               a path step: the third child named Name
//   ":Type[1]"              the second component of that type on the object
//   "#id:7:3"               one exact live object (written by clones only)
class RefPath {
public:
    struct Context {
        GameObject* root = nullptr;
        GameObject* self = nullptr;
        Scene* scene = nullptr;
        bool allowMissingScene = false;  // while checking a template alone
    };
    // Resolves `text` or sets `error` and answers nullptr. With
    // allowMissingScene a missing scene path answers nullptr and no error.
    static Object* Resolve(std::string_view text, const Context& ctx, std::string& error);
    // The string that resolves back to `target` when `root` is the template root;
    // outside `root`, a scene path, or an exact id when `exactOutside`.
    static std::string Describe(const Object& target, const GameObject* root, bool exactOutside);
};

}  // namespace lf
