#pragma once
#include "FuzzContext.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/flow/GameTypes.h"

namespace lf::fuzz {

// One scene for the whole run with every type of the game registered and the
// game's layers defined, as when the game loads its content. Check builds
// make and then destroy their objects, so it stays empty between inputs.
class TreeFuzzScene {
public:
    static Scene& Get() {
        static Scene* scene = [] {
            FuzzContext::Once();
            RegisterGameTypes();
            PhysicsSettings::LoadFromContent();
            return new Scene();
        }();
        return *scene;
    }
};

}  // namespace lf::fuzz
