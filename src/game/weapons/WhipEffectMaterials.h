#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace lf {

class Material;
class ParticleSystemRenderer;

// The lift whips hand a mob the materials of their lash's effects.
class WhipEffectMaterials {
public:
    // A new list with each renderer's own material, in order; a missing
    // renderer gives no material in its place.
    static std::vector<std::shared_ptr<Material>> Of(const std::vector<Ref<ParticleSystemRenderer>>& renderers);
};

}  // namespace lf
