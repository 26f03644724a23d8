#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace lf {

// Makes a coarser copy of any mesh by vertex clustering: a grid laid over
// the mesh's box, every vertex of a cell that faces the same way (and, in a
// skin, follows the same main bone) merged into one at their mean, and the
// triangles that collapse dropped. Cheap and linear in the mesh's size, so
// model files can get their levels when they load. Faces turned opposite
// ways stay apart, so thin parts keep both sides; merged vertices take the
// texture coordinates and bone weights of the first of them.
class MeshSimplifier {
public:
    struct Result {
        std::shared_ptr<Mesh> mesh;
        float error = 0;  // the furthest any vertex moved, in mesh units
    };

    // `cellsAcross` cells along the box's largest side (at least 1).
    static Result Cluster(const Mesh& mesh, int cellsAcross);
};

}  // namespace lf
