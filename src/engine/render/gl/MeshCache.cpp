/*
 * Keeps one GPU copy per live mesh, syncs it on each request and drops copies of dead meshes when
 * pruned.
 */
#include "engine/render/gl/MeshCache.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace lf {

GlMesh* MeshCache::For(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    Entry& entry = entries_[mesh.get()];
    // The key is a bare address that a new mesh may reuse after the old one dies; comparing the
    // owner catches that and starts afresh.
    if (entry.mesh.lock() != mesh || !entry.gl) {
        entry.mesh = mesh;
        entry.gl = std::make_unique<GlMesh>();
    }
    if (entry.gl->Sync(*mesh)) return entry.gl.get();
    if (entry.reportedVersion != mesh->version() && !mesh->indices.empty()) {
        entry.reportedVersion = mesh->version();
        Log::Warn("mesh {} not drawn: {}", mesh->name, mesh->Validate());
    }
    return nullptr;
}

void MeshCache::Prune() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.mesh.expired(); });
}

}  // namespace lf
