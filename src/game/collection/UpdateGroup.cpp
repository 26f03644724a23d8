/*
 * Shared progress drawing for group views; the derived view decides whether the group is in its
 * band.
 */
#include "game/collection/UpdateGroup.h"

#include "game/levels/ProgressPanel.h"
#include "game/persistence/Parameter.h"

namespace lf {

void UpdateGroup::ShowProgress(const Parameter& parameter, bool isInBand) const {
    if (!progress) return;
    progress->Active(!isInBand);
    // The band's start is the full mark: 45 of 100 shows as 45 of 90.
    if (!isInBand) progress->SetProgress(static_cast<float>(parameter.progress), static_cast<float>(parameter.maxProgress - kViewBand));
}

void UpdateGroup::VisitFields(FieldVisitor& v) { v("progress", progress); }

}  // namespace lf
