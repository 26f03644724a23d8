/*
 * Looks up parts of a model by name and keeps its node tree linked. The tree is stored as indices
 * in both directions, parent and children, with top nodes also listed in roots; AddNode updates
 * these together, and NodePath follows the parent links upwards.
 */
#include "engine/model/Model.h"

namespace lf {

namespace {

// Searches in order, so the first of several equal names wins; -1 means none matched.
template <class T, class Name>
int FindByName(const std::vector<T>& items, const std::string& name, Name nameOf) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (nameOf(items[i]) == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int Model::FindNode(const std::string& name) const {
    return FindByName(nodes, name, [](const ModelNode& n) { return n.name; });
}

int Model::FindMesh(const std::string& name) const {
    return FindByName(meshes, name, [](const std::shared_ptr<Mesh>& m) { return m->name; });
}

int Model::FindMaterial(const std::string& name) const {
    return FindByName(materials, name, [](const ModelMaterial& m) { return m.name; });
}

int Model::FindClip(const std::string& name) const {
    return FindByName(clips, name, [](const std::shared_ptr<AnimationClip>& c) { return c->name; });
}

// Builds the path from the end, putting each parent's name in front: "Spine", then "Hips/Spine". A
// negative index gives an empty path.
std::string Model::NodePath(int node) const {
    std::string path;
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
        const std::string& name = nodes[static_cast<size_t>(n)].name;
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

// The parent must already be in the model, so trees are built from the top down. Children keep the
// order in which they were added.
int Model::AddNode(const std::string& name, int parent, const Vec3& position, const Quat& rotation) {
    const int index = static_cast<int>(nodes.size());
    ModelNode n;
    n.name = name;
    n.parent = parent;
    n.position = position;
    n.rotation = rotation;
    nodes.push_back(std::move(n));
    if (parent < 0) {
        roots.push_back(index);
    } else {
        nodes[static_cast<size_t>(parent)].children.push_back(index);
    }
    return index;
}

}  // namespace lf
