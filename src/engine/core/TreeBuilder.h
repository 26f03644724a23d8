#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPath.h"

namespace lf {

class Component;
class GameObject;
class Scene;
class Transform;

// Builds object trees from content JSON in three passes: every object and
// component first, then every field (so references may point anywhere in the
// tree), then the wake-up of the finished tree. A failure destroys what was
// built and throws a ContentError naming the file and JSON path.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation",
// "scale", "components": [{"type": ..., "enabled": ..., fields...}],
// "children": [...]} or {"template": "path.json", ...pose and name overrides}.
class TreeBuilder {
public:
    using Json = nlohmann::ordered_json;
    // Objects nested inside each other, counted across template instances.
    static constexpr int kMaxDepth = 256;
    TreeBuilder(Scene& scene, std::string file);

    // Only checks: scene references that do not exist yet are left none, and
    // nothing is woken.
    void SetCheckOnly(bool checkOnly) { checkOnly_ = checkOnly; }

    GameObject& Build(const Json& node, Transform* parent);
    // A scene file: {"objects": [...]}; every object becomes a root.
    std::vector<GameObject*> BuildScene(const Json& file);

private:
    struct Pending {
        Component* component;
        const Json* json;
        std::string pointer;
        std::string file;
        GameObject* root;
    };
    GameObject& CreateNode(const Json& node, Transform* parent, const std::string& pointer,
                           const std::string& file, GameObject* root, int depth);
    void ReadPose(const Json& node, GameObject& g, const std::string& pointer, const std::string& file);
    struct Root {
        const Json* node;
        std::string pointer;
    };
    // Everything is made before any field is read and woken only once all
    // is loaded; on failure whatever was made goes.
    std::vector<GameObject*> BuildRoots(const std::vector<Root>& nodes, Transform* parent);
    void LoadFields();
    void DestroyCreated();

    Scene& scene_;
    std::string file_;
    bool checkOnly_ = false;
    std::vector<Pending> pending_;
    std::vector<Ref<GameObject>> created_;
    std::vector<std::string> expanding_;  // template paths being built, outermost first
};

}  // namespace lf
