#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class MobParameter;

// An enemy body: placed by its level, woken when its section starts, and
// counted out when its mob dies. Walking, kicking and the ragdoll arrive
// with the enemy behaviour; until then a woken enemy stands where it was
// placed.
class Enemy : public Component {
public:
    LF_COMPONENT(Enemy)

    Ref<GameObject> enemyGo;
    Ref<Transform> enemyT;
    Ref<MobParameter> mobParameter;
    float speedMove = 0;
    float speedRotate = 0;
    Ref<Transform> targetT;  // the stage target of its section
    Ref<Transform> playerT;
    bool isAttack = false;
    bool isStartAction = false;

    // Placed at `spawnPoint`, facing its forward, under the given name.
    void Active(Transform& spawnPoint, const std::string& name);
    void StartAction();
    void Destroy();
    // The answer to the mob's onDead: the section is checked a second later.
    void Dead();
    // The attack reached the player: the level is lost.
    void PlayerDead();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    GameObject& Root() const;
    Transform& RootT() const;
};

}  // namespace lf
