#include "game/levels/ProgressBar.h"

#include "engine/core/Saturating.h"
#include "game/flow/GameLogic.h"
#include "game/levels/ProgressionManager.h"

namespace lf {

void ProgressBar::SetIsActive(bool isActive) {
    if (progressBarGo) progressBarGo->SetActive(isActive);
}

void ProgressBar::SetProgressBar() {
    const int level = ProgressionManager::CurrentLevel();
    levelRound = ((level - 1) / kUnits) * kUnits;
    currentLevelId = (level - 1) % kUnits;
    ProgressionManager* progression = GameLogic::ins ? GameLogic::ins->progressionManager.get() : nullptr;
    if (!progression) return;
    for (int i = 0; i < kUnits; ++i) progression->FindProgressEvent(Saturating::Add(levelRound, i + 1));
}

void ProgressBar::VisitFields(FieldVisitor& v) {
    v("progressBarGo", progressBarGo);
    v("levelRound", levelRound);
    v("currentLevelId", currentLevelId);
}

void ProgressBar::VisitOperations(OperationVisitor& v) { v("IsActive", this, &ProgressBar::SetIsActive); }

}  // namespace lf
