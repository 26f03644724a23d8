/*
 * Reads and writes the particle renderer's fields, swaps its trail material and measures a
 * world-space box around the system's particles.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"

namespace lf {

void ParticleSystemRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("trailMaterial", trailMaterial_);
    v("renderMode", renderMode);
    // Checked after the visit, since that may have just written the field, and an enum can hold
    // numbers other than its two names.
    if (renderMode != TypeParticleRenderMode::Billboard && renderMode != TypeParticleRenderMode::Stretch) {
        v.Reject("renderMode", "0 (billboard) or 1 (stretch)");
    }
    v("lengthScale", lengthScale);
}

void ParticleSystemRenderer::SetTrailMaterial(std::shared_ptr<Material> m) {
    // Setting the material already in place keeps the present Asset and its path; another one is
    // stored with an empty path.
    if (m == trailMaterial_.shared()) return;
    trailMaterial_ = Asset<Material>(std::move(m), "");
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return Renderer::bounds();
    // Starting at a particle keeps the world origin out of the box.
    Bounds b{ps->WorldPosition(ps->particles().front()), Vec3(0)};
    for (const Particle& p : ps->particles()) {
        const Vec3 at = ps->WorldPosition(p);
        // A particle of size 1 at x = 4 widens the box to 3.5..4.5.
        b.Encapsulate(at + Vec3(p.size * 0.5f));
        b.Encapsulate(at - Vec3(p.size * 0.5f));
    }
    return b;
}

}  // namespace lf
