#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class AimMarker;
class Bone;
class MobParameter;

// Design-time commands run on an assembled enemy before it is written out
// as a template: they fill in the ragdoll bones' pairs and the hit zones'
// references and damage factors, place the grip rings and the hit effects,
// and copy the rings from an enemy already set up. Only the content tool
// registers it; no template carries it.
class EnemyCreator : public Component {
public:
    LF_COMPONENT(EnemyCreator)

    std::vector<Ref<Bone>> bones;
    std::vector<Ref<Transform>> mecanimTs;  // index for index with bones
    std::vector<Ref<AimMarker>> aimMarkers;
    Ref<MobParameter> mobParameter;
    Ref<GameObject> whipCaptureGo;
    Ref<GameObject> particleKickGo;
    Ref<GameObject> particleBloodGo;
    float enemyMass = 0;                     // the mass the zones' masses are measured against
    std::vector<Ref<AimMarker>> aimMarkers2;  // an enemy already set up, index for index

    // Each bone pairs with its animated twin, its own transform and body.
    void SetBone();
    // Each zone: its bone, transform, body and mob, and damageKof = its mass / enemyMass.
    void SetAimMarker();
    void DestroyWhip();
    void DestroyParicle();
    // Each zone's grip point is its ring; its kick and blood effects go there.
    void SetParticle();
    // Each ring takes the local position and scale, and the world rotation, of the other enemy's.
    void SetWhipCircle();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
