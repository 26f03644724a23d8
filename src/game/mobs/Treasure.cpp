/*
 * Open only sets an animator flag and, when opening, paints the gem; the sound, the haptic pulse
 * and the level's end wait for their own calls, made through the registered operations.
 */
#include "game/mobs/Treasure.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"

namespace lf {

void Treasure::Open(bool isOpen) {
    if (anim) anim->SetBool("isOpen", isOpen);
    if (isOpen) PaintGem();
}

void Treasure::PaintGem() {
    if (colors.empty()) return;
    // The upper bound is exclusive: with 4 colours the draw is 0 to 3, so it is a valid index once
    // the empty list is ruled out. The draw is stored even when there is no renderer to paint.
    idColor = Random::Range(0, static_cast<int>(colors.size()));
    if (!gemMr) return;
    if (auto material = gemMr->material()) material->SetColor("_Color", colors[static_cast<size_t>(idColor)]);
}

void Treasure::EndAnimAction() {
    if (UiManager::ins) UiManager::ins->EndLevelCompleted();
}

void Treasure::Haptic() { Haptics::Light(); }

void Treasure::OpenSound() { Sound::Play(treasureAs.get(), openAc); }

void Treasure::VisitFields(FieldVisitor& v) {
    v("anim", anim);
    v("gemMr", gemMr);
    v("colors", colors);
    v("idColor", idColor);
    v("treasureAs", treasureAs);
    v("openAc", openAc);
}

void Treasure::VisitOperations(OperationVisitor& v) {
    v("Open", this, &Treasure::Open);
    v("EndAnimAction", this, &Treasure::EndAnimAction);
    v("Haptic", this, &Treasure::Haptic);
    v("OpenSound", this, &Treasure::OpenSound);
}

}  // namespace lf
