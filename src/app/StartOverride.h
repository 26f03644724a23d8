#pragma once
#include <string>

#include "AppOptions.h"

namespace lf {

// Applies --level, --bonus and --weapon to a freshly built game scene, before its
// first frame. --level N puts the save at level N the way a player reaching
// it would (the save stays a valid save of this version; the first frame
// writes it); --bonus K makes the first level built a bonus level, and the
// run's bonus levels template K of the bonus world; --weapon NAME makes the
// weapon switch's whip of that name the one equipped at the start.
class StartOverride {
public:
    // Throws OptionError when K names no template of the bonus world, or NAME
    // no whip of the weapon switch.
    static void Apply(const AppOptions& options);
    // --weapon alone: a scenario plays with the whip it names, over every
    // launch of its run.
    static void ApplyWeapon(const std::string& name);
};

}  // namespace lf
