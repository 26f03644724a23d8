/*
 * Shows one mob's remaining life as a fill bar. Active binds the mob and records its life, Update
 * redraws the fill while the bar is open, and Deactive unbinds the mob once its life is gone.
 */
#include "game/levels/ProgressLive.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void ProgressLive::Active(MobParameter& mob) {
    if (isActive) return;
    if (progressGo) progressGo->SetActive(true);
    mobParameter = &mob;
    isActive = true;
    // The life at opening is the full mark, not the mob's own maximum: a mob opened at 30 life
    // reads half at 15.
    maxParameter = mob.live();
}

void ProgressLive::Deactive() {
    if (!isActive) return;
    if (progressGo) progressGo->SetActive(false);
    mobParameter = nullptr;
    isActive = false;
}

float ProgressLive::Fill() const {
    if (!isActive || !mobParameter || maxParameter <= 0) return 0;
    // The clamp holds the bar at full if the mob's life rises above its opening value.
    return std::clamp(static_cast<float>(mobParameter->live()) / static_cast<float>(maxParameter), 0.0f, 1.0f);
}

void ProgressLive::Update() {
    if (!isActive) return;
    // A mob destroyed with its level counts as out of life.
    if (!mobParameter || mobParameter->live() <= 0) {
        Deactive();
        return;
    }
    if (progressIm) progressIm->SetFillAmount(Fill());
}

void ProgressLive::VisitFields(FieldVisitor& v) {
    v("progressGo", progressGo);
    v("progressIm", progressIm);
    v("mobParameter", mobParameter);
    v("isActive", isActive);
    v("maxParameter", maxParameter);
}

}  // namespace lf
