#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Mesh.h"

namespace lf {

// One node of a model's scene: a bone, a mesh holder or a plain group, posed
// relative to its parent in this runtime's space (left-handed, y up, z forward).
struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    int mesh = -1;  // index into meshes, or -1
    int skin = -1;  // index into skins, or -1
};

// The bones a skinned mesh follows, in the order its vertices name them.
// Their bind pose travels on the mesh (`Mesh::bindposes`).
struct ModelSkin {
    std::string name;
    std::vector<int> joints;  // node indices
};

// A surface as the model describes it: a colour and an optional image, the
// image as a path relative to the model file.
struct ModelMaterial {
    std::string name;
    Vec4 color{1, 1, 1, 1};
    std::string texture;
};

// What a model file holds, in runtime form: the node tree, meshes (skinned
// ones carry bone influences and bind poses), skins, materials and clips.
// A clip's tracks name nodes by their path from the model's top nodes
// ("Armature/Hips/Spine"), so an animator placed above those nodes plays it.
class Model {
public:
    std::string path;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // top nodes in file order
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<int> meshMaterials;  // per mesh: index into materials, or -1
    std::vector<ModelSkin> skins;
    std::vector<ModelMaterial> materials;
    std::vector<std::shared_ptr<AnimationClip>> clips;

    int FindNode(const std::string& name) const;
    int FindMesh(const std::string& name) const;
    int FindMaterial(const std::string& name) const;
    int FindClip(const std::string& name) const;
    // Names from the top node down to `node`, joined by '/'.
    std::string NodePath(int node) const;
    // Adds a node under `parent` (-1: a top node) and returns its index.
    int AddNode(const std::string& name, int parent, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0));
};

}  // namespace lf
