#include "GameScene.h"

#include <fmt/format.h>

#include "engine/audio/sdl/SoundSynth.h"
#include "engine/core/Asset.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TreeBuilder.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"

namespace lf {

void GameScene::Build(Scene& scene) {
    RegisterGameTypes();
    // The game's sounds are made, not shipped: content names them as files.
    SoundSynth::RegisterClips();
    // Templates name layers, so the layer table comes before any content.
    PhysicsSettings::LoadFromContent();
    if (!scene.GetSubsystem<PhysicsWorld>()) scene.AddSubsystem<PhysicsWorld>();
    const std::string path = kScenePath;
    TreeBuilder builder(scene, path);
    builder.BuildScene(Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path));
    if (SaveSystem::ins) SaveSystem::ins->Load();
}

std::string GameScene::State() {
    const GameLogic* logic = GameLogic::ins.get();
    if (!logic || !logic->gameLevel) return "start-up";
    const bool isMove = logic->player && logic->player->isMove;
    const bool isLive = logic->player && logic->player->isLive;
    if (logic->isGame && logic->isDoneTask) return "finishing";
    if (logic->isGame) return isMove ? "walking" : "fighting";
    if (logic->isDoneTask) return "won";
    if (!isLive) return "lost";
    return "ready";
}

std::string GameScene::Summary(Scene& scene) {
    (void)scene;
    const UiManager* ui = UiManager::ins.get();
    const int level = ui ? ui->Level() : 0;
    const int money = ui ? ui->Money() : 0;
    return fmt::format("level: {}\nmoney: {}\nstate: {}\n", level, money, State());
}

}  // namespace lf
