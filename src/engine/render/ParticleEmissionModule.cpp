/*
 * Visits the emission settings by name and rejects values out of range. Each check directly
 * follows its field's visit, so it tests the value the visitor left there.
 */
#include "engine/render/ParticleEmissionModule.h"

namespace lf {

void ParticleBurst::VisitFields(FieldVisitor& v) {
    v("time", time);
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    if (!(time >= 0)) v.Reject("time", "must be 0 or above");
    v("count", count);
    if (count < 0) v.Reject("count", "must be 0 or above");
    v("cycleCount", cycleCount);
    if (cycleCount < 0) v.Reject("cycleCount", "must be 0 (unbounded) or above");
    v("repeatInterval", repeatInterval);
    // Keeps repeats advancing in time; ParticleSystem::BurstCount relies on that to end an
    // unbounded burst.
    if (!(repeatInterval >= kMinInterval)) v.Reject("repeatInterval", "must be at least 0.01 seconds");
    v("probability", probability);
    if (!(probability >= 0 && probability <= 1)) v.Reject("probability", "must lie in 0..1");
}

void ParticleEmissionModule::VisitFields(FieldVisitor& v) {
    v("isEnabled", isEnabled);
    v("rateOverTime", rateOverTime);
    if (!(rateOverTime >= 0)) v.Reject("rateOverTime", "must be 0 or above");
    v("bursts", bursts);
}

}  // namespace lf
