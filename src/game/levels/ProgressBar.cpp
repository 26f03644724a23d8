/*
 * Lays out the ten-unit level bar from the current level number. SetProgressBar works out the
 * group and the place in it, sets the two world icons, then looks up the event of each level in
 * turn. It leaves each result in progressEvent and sprite, which SetUnit reads, so SetUnit is only
 * meaningful right after they are set. Without a ProgressionManager only the two group numbers are
 * updated.
 */
#include "game/levels/ProgressBar.h"

#include "engine/core/Saturating.h"
#include "engine/ui/Image.h"
#include "game/flow/GameLogic.h"
#include "game/levels/ProgressEvent.h"
#include "game/levels/ProgressUnit.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/World.h"

namespace lf {

namespace {

ProgressionManager* Progression() { return GameLogic::ins ? GameLogic::ins->progressionManager.get() : nullptr; }

Asset<Sprite> WorldIcon(const ProgressionManager& progression, int group) {
    // Must come first, since the remainder below is undefined for a count of zero.
    if (progression.worlds.empty()) return {};
    const int count = static_cast<int>(progression.worlds.size());
    // The worlds repeat once the list runs out: with 3 worlds, group 4 shows world 1. Adding count
    // before the second remainder keeps a negative group in range, so -1 gives 2.
    const World* world = progression.worlds[static_cast<size_t>(((group % count) + count) % count)].get();
    return world ? world->icon : Asset<Sprite>{};
}

}  // namespace

void ProgressBar::SetIsActive(bool isActive) {
    if (progressBarGo) progressBarGo->SetActive(isActive);
}

void ProgressBar::SetProgressBar() {
    const int level = std::max(ProgressionManager::CurrentLevel(), 1);
    // Levels count from 1, hence the subtraction: level 10 gives round 0 and place 9, level 11
    // gives round 10 and place 0.
    levelRound = ((level - 1) / kUnits) * kUnits;
    currentLevelId = (level - 1) % kUnits;
    ProgressionManager* progression = Progression();
    if (!progression) return;
    if (currentWorldIconIm) currentWorldIconIm->SetSprite(WorldIcon(*progression, levelRound / kUnits));
    if (nextWorldIconIm) nextWorldIconIm->SetSprite(WorldIcon(*progression, levelRound / kUnits + 1));
    // Every level of the group is looked up, units or not: the lookup
    // refreshes the locked weapons the level build reads.
    for (int i = 0; i < kUnits; ++i) {
        progressEvent = progression->FindProgressEvent(Saturating::Add(levelRound, i + 1));
        sprite = progressEvent ? progressEvent->iconTop : Asset<Sprite>{};
        SetUnit(i);
    }
}

void ProgressBar::SetUnit(int i) {
    // A missing unit skips only the drawing; the caller has already done the lookup for that
    // level.
    if (i >= static_cast<int>(progressUnits.size()) || !progressUnits[static_cast<size_t>(i)]) return;
    ProgressUnit& unit = *progressUnits[static_cast<size_t>(i)];
    if (i < currentLevelId) {
        // A passed "Money" level keeps its own icon instead of doneS. A passed level without an
        // event gets the empty sprite, which hides the icon.
        const bool isCollected = progressEvent && progressEvent->name != "Money";
        unit.SetUnit(prevCol, heightNoCurrent, isCollected ? doneS : sprite);
        return;
    }
    if (i == currentLevelId) {
        unit.SetUnit(currentCol, heightCurrent, sprite);
        return;
    }
    unit.SetUnit(nextCol, heightNoCurrent, sprite);
}

void ProgressBar::VisitFields(FieldVisitor& v) {
    v("progressBarGo", progressBarGo);
    v("currentWorldIconIm", currentWorldIconIm);
    v("nextWorldIconIm", nextWorldIconIm);
    v("prevCol", prevCol);
    v("currentCol", currentCol);
    v("nextCol", nextCol);
    v("heightCurrent", heightCurrent);
    v("heightNoCurrent", heightNoCurrent);
    v("doneS", doneS);
    v("progressUnits", progressUnits);
    if (!progressUnits.empty() && progressUnits.size() != kUnits) v.Reject("progressUnits", "needs one unit per level of a group of ten");
    v("levelRound", levelRound);
    v("currentLevelId", currentLevelId);
    v("sprite", sprite);
}

void ProgressBar::VisitOperations(OperationVisitor& v) { v("IsActive", this, &ProgressBar::SetIsActive); }

}  // namespace lf
