/*
 * Visits the main settings by name and rejects each bad value right after its field is visited.
 * The negated float comparisons also catch NaN.
 */
#include "engine/render/ParticleMainModule.h"

namespace lf {

void ParticleMainModule::VisitFields(FieldVisitor& v) {
    v("duration", duration);
    if (!(duration >= kMinDuration)) v.Reject("duration", "must be at least 0.05 seconds");
    v("isLooping", isLooping);
    v("startLifetime", startLifetime);
    if (!(startLifetime >= 0)) v.Reject("startLifetime", "must be 0 or above");
    // Left unchecked: a negative speed sends particles against the shape's direction, as a
    // negative gravityModifier makes them rise.
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    if (!(startSize >= 0)) v.Reject("startSize", "must be 0 or above");
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("simulationSpace", simulationSpace);
    // An enum can hold numbers other than its named ones, so both are compared explicitly.
    if (simulationSpace != TypeSimulationSpace::Local && simulationSpace != TypeSimulationSpace::World) {
        v.Reject("simulationSpace", "0 (local) or 1 (world)");
    }
    v("simulationSpeed", simulationSpeed);
    if (!(simulationSpeed >= 0)) v.Reject("simulationSpeed", "must be 0 or above");
    v("maxParticles", maxParticles);
    if (maxParticles < 0) v.Reject("maxParticles", "must be 0 or above");
    v("isPlayOnAwake", isPlayOnAwake);
}

}  // namespace lf
