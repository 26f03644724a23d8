#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/SceneLoad.h"

namespace lf {

// The scenes of the build by index, each the steps that build it: the
// application lists them once (the start-up scene at 0, the game at 1), and
// a scene asks for another by its index.
class SceneList {
public:
    using Recipe = std::function<std::vector<SceneLoad::Step>()>;

    static void Set(int buildIndex, Recipe recipe);
    static bool Has(int buildIndex);
    // The steps of that scene; none for an index the list lacks.
    static std::vector<SceneLoad::Step> Steps(int buildIndex);
    static void Clear();

private:
    static std::map<int, Recipe>& Recipes();
};

}  // namespace lf
