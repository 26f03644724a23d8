#pragma once
#include "engine/render/Renderer.h"

namespace lf {

enum class TypeParticleRenderMode { Billboard = 0, Stretch = 1 };

// Draws the particles of the ParticleSystem on the same object with its
// material (slot 0) as camera-facing quads, or stretched along their
// velocity; their trails, when the system makes them, with `trailMaterial`.
// The trail material is shared as set: there is no per-renderer copy.
class ParticleSystemRenderer final : public Renderer {
public:
    LF_COMPONENT(ParticleSystemRenderer)

    TypeParticleRenderMode renderMode = TypeParticleRenderMode::Billboard;
    float lengthScale = 2;  // stretched: length per unit of size

    std::shared_ptr<Material> trailMaterial() const { return trailMaterial_.shared(); }
    void SetTrailMaterial(std::shared_ptr<Material> m);
    void SetTrailMaterial(Asset<Material> m) { trailMaterial_ = std::move(m); }

    Bounds bounds() const override;
    void VisitFields(FieldVisitor& v) override;

private:
    Asset<Material> trailMaterial_;
};

}  // namespace lf
