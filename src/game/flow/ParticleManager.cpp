#include "game/flow/ParticleManager.h"

#include "engine/render/ParticleSystem.h"

namespace lf {

void ParticleManager::SetStartSpeed(float speed) {
    startSpeed = speed;
    appliedSpeed_ = speed;
    if (effectPr) effectPr->main.startSpeed = speed;
}

void ParticleManager::Start() {
    // Until something drives it, the system keeps the speed it was made with.
    if (effectPr) startSpeed = effectPr->main.startSpeed;
    appliedSpeed_ = startSpeed;
}

void ParticleManager::LateUpdate() {
    if (startSpeed != appliedSpeed_) SetStartSpeed(startSpeed);
}

void ParticleManager::VisitFields(FieldVisitor& v) {
    v("effectPr", effectPr);
    v("StartSpeed", startSpeed);
}

void ParticleManager::VisitOperations(OperationVisitor& v) {
    v("StartSpeed", this, &ParticleManager::SetStartSpeed);
}

}  // namespace lf
