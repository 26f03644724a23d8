/*
 * Keeps one process-wide map from build index to a function that makes the steps, so every request
 * gets a fresh list; setting an index again replaces its recipe.
 */
#include "engine/core/SceneList.h"

namespace lf {

std::map<int, SceneList::Recipe>& SceneList::Recipes() {
    static std::map<int, Recipe> recipes;
    return recipes;
}

void SceneList::Set(int buildIndex, Recipe recipe) { Recipes()[buildIndex] = std::move(recipe); }

bool SceneList::Has(int buildIndex) { return Recipes().count(buildIndex) != 0; }

std::vector<SceneLoad::Step> SceneList::Steps(int buildIndex) {
    const auto it = Recipes().find(buildIndex);
    return it == Recipes().end() ? std::vector<SceneLoad::Step>{} : it->second();
}

void SceneList::Clear() { Recipes().clear(); }

}  // namespace lf
