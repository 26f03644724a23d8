/*
 * Carries a running shock or burn from a broken object over to its pieces, and finds the parent
 * for loose objects. PassShocks treats the two effects separately, so an object that is both
 * shocked and burning passes on both. In each piece the look is set on the piece itself, while the
 * effect and its time go to the mob that each hit zone names.
 */
#include "game/mobs/BrokenPieces.h"

#include "engine/render/ParticleSystem.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {

void PassElectric(const MobParameter& intact, MobParameter& piece) {
    for (const auto& zone : piece.aimMarkers) {
        MobParameter* mob = zone ? zone->mobParameter.get() : nullptr;
        if (!mob) continue;
        piece.SetElectricMaterial(intact.ElectricTrailMaterial());
        mob->SetElectricShockChange(false);
        // The intact object's value is divided by ten to give the time: 30 becomes 3.
        mob->timeElectricShock = intact.electricShock / 10;
    }
}

void PassFlame(const MobParameter& intact, MobParameter& piece) {
    const ParticleColorOverLifetimeModule* colors = intact.FlameColors();
    for (const auto& zone : piece.aimMarkers) {
        MobParameter* mob = zone ? zone->mobParameter.get() : nullptr;
        if (!mob) continue;
        mob->GetFlameEmisionRate();
        // Without flame colours the piece keeps its own look, but the burn is still passed on
        // below.
        if (colors) piece.SetFlameMaterial(*colors, intact.flameShockGradient);
        mob->SetFlameShockChange(false);
        mob->timeFlameShock = intact.flameShock / 10;
    }
}

}  // namespace

void BrokenPieces::PassShocks(const MobParameter& intact, const std::vector<Ref<MobParameter>>& pieces) {
    if (intact.isElectricShock) {
        for (const auto& piece : pieces) {
            // Empty entries in the list are skipped.
            if (piece) PassElectric(intact, *piece);
        }
    }
    if (!intact.isFlameShock) return;
    for (const auto& piece : pieces) {
        if (piece) PassFlame(intact, *piece);
    }
}

Transform* BrokenPieces::LooseParent() {
    GameLogic* logic = GameLogic::ins.get();
    Level* level = logic ? logic->gameLevel.get() : nullptr;
    return level ? level->otherParentT.get() : nullptr;
}

}  // namespace lf
