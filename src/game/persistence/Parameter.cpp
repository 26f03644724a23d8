/*
 * Funnels each overload into the three-argument setter, so an item filled from a saved entry keeps
 * its own icon and maxProgress, and isUnlock compares the copied progress with that maximum.
 */
#include "game/persistence/Parameter.h"

#include "game/persistence/SaveParameter.h"

namespace lf {

void Parameter::SetParameter(std::string newName, int newProgress, bool newIsSelect) {
    name = std::move(newName);
    progress = newProgress;
    isSelect = newIsSelect;
}

void Parameter::SetParameter(const SaveParameter& saved) { SetParameter(saved.name, saved.progress, saved.isSelect); }

void Parameter::SetParameter(const Parameter& other) { SetParameter(other.name, other.progress, other.isSelect); }

}  // namespace lf
