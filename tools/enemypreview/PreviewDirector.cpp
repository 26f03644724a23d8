#include "tools/enemypreview/PreviewDirector.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf::tools {

void PreviewDirector::Update() {
    if (++frames_ != 20 || !enemyGo || pose == "stand") return;
    if (pose == "aim") {
        if (auto* animator = enemyGo->GetComponent<Animator>()) {
            animator->SetBool("isRocketGun", true);
            animator->SetBool("isAnimRocketGun", true);
        }
        return;
    }
    auto* mob = enemyGo->GetComponent<MobParameter>();
    if (!mob || mob->aimMarkers.size() < 2 || !mob->aimMarkers[1]) return;
    // A blow to the chest from the front and a little above, as a whip lands it.
    const float damage = pose == "dead" ? 1000.0f : 1.0f;
    mob->aimMarkers[1]->Damage(Vec3(0.6f, 1.2f, -3.5f), damage);
}

}  // namespace lf::tools
