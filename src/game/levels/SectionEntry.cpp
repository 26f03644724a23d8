/*
 * Compares the player's state, computed afresh in each Update, with the one kept in isInside, and
 * raises a hook only on a change.
 */
#include "game/levels/SectionEntry.h"

#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/player/Player.h"

namespace lf {

bool SectionEntry::isPlayerInside() const {
    const GameLogic* logic = GameLogic::ins.get();
    if (!logic || !logic->isGame || !logic->gameLevel || !section) return false;
    if (logic->player && logic->player->isMove) return false;
    return logic->gameLevel->CurrentSection() == section.get();
}

void SectionEntry::Update() {
    const bool inside = isPlayerInside();
    if (inside == isInside) return;
    // Stored before the hook runs, so a listener reading isInside already sees the new state.
    isInside = inside;
    if (inside) {
        onEnter.Invoke();
    } else {
        onLeave.Invoke();
    }
}

void SectionEntry::VisitFields(FieldVisitor& v) {
    v("section", section);
    v("onEnter", onEnter);
    v("onLeave", onLeave);
    v("isInside", isInside);
}

}  // namespace lf
