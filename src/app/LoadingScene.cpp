/*
 * Registers the game's types, loads the physics settings from the content, then builds the
 * start-up scene's tree from its JSON file.
 */
#include "LoadingScene.h"

#include "engine/core/Asset.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TreeBuilder.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/flow/GameTypes.h"

namespace lf {

void LoadingScene::Build(Scene& scene) {
    // Registered first, so the builder can find any type the scene names.
    RegisterGameTypes();
    PhysicsSettings::LoadFromContent();
    const std::string path = kScenePath;
    TreeBuilder builder(scene, path);
    builder.BuildScene(Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path));
}

}  // namespace lf
