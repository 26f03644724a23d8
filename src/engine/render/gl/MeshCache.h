#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/gl/GlMesh.h"

namespace lf {

class Mesh;

// GPU copies of meshes, kept while the mesh lives, re-uploaded when it changes.
class MeshCache {
public:
    // Null when the mesh's arrays disagree (nothing is drawn for it).
    GlMesh* For(const std::shared_ptr<Mesh>& mesh);
    void Prune();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::unique_ptr<GlMesh> gl;
        uint64_t reportedVersion = ~uint64_t(0);  // a broken mesh is reported once per change
    };
    std::map<const Mesh*, Entry> entries_;
};

}  // namespace lf
