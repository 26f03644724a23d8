#include "game/mobs/Enemy.h"

#include "engine/core/Scene.h"
#include "game/collection/MissionManager.h"
#include "game/flow/GameLogic.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"

namespace lf {

GameObject& Enemy::Root() const { return enemyGo ? *enemyGo : gameObject(); }

Transform& Enemy::RootT() const { return enemyT ? *enemyT : transform(); }

void Enemy::Active(Transform& spawnPoint, const std::string& name) {
    Root().name = name;
    RootT().SetPositionAndRotation(spawnPoint.position(), math::LookRotation(spawnPoint.forward()));
    Root().SetActive(true);
    if (mobParameter) mobParameter->SetRagdoll(false);
    isAttack = false;
    GameLogic* logic = GameLogic::ins.get();
    if (logic && logic->player && logic->player->playerT) playerT = logic->player->playerT;
}

void Enemy::StartAction() { isStartAction = true; }

void Enemy::Destroy() { Root().scene().Destroy(Root()); }

void Enemy::Dead() {
    GameLogic* logic = GameLogic::ins.get();
    if (!logic) return;
    logic->CheckDoneTask(1);
    if (logic->missionManager) logic->missionManager->AddKillEnemy();
}

void Enemy::PlayerDead() {
    if (GameLogic::ins) GameLogic::ins->EndGame();
}

void Enemy::VisitFields(FieldVisitor& v) {
    v("enemyGo", enemyGo);
    v("enemyT", enemyT);
    v("mobParameter", mobParameter);
    v("speedMove", speedMove);
    v("speedRotate", speedRotate);
    v("targetT", targetT);
    v("playerT", playerT);
    v("isAttack", isAttack);
    v("isStartAction", isStartAction);
}

void Enemy::VisitOperations(OperationVisitor& v) {
    v("StartAction", this, &Enemy::StartAction);
    v("Dead", this, &Enemy::Dead);
    v("PlayerDead", this, &Enemy::PlayerDead);
}

}  // namespace lf
