/*
 * Collects materials by position: a missing middle renderer of three gives first, null, third, so
 * the indexes still match.
 */
#include "game/weapons/WhipEffectMaterials.h"

#include "engine/render/ParticleSystemRenderer.h"

namespace lf {

std::vector<std::shared_ptr<Material>> WhipEffectMaterials::Of(const std::vector<Ref<ParticleSystemRenderer>>& renderers) {
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(renderers.size());
    for (const auto& renderer : renderers) materials.push_back(renderer ? renderer->material() : nullptr);
    return materials;
}

}  // namespace lf
