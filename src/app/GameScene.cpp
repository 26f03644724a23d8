/*
 * Builds the game scene as a list of steps that can be run in one go or spread out by a caller,
 * and reports the running game's state as text. The steps share the parsed scene file and its
 * template list through shared pointers and must run in order: set up and read, load templates in
 * portions, build the tree, load the save, then an optional last step.
 */
#include "GameScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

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

namespace {

// Every template the scene file names, each once, in the order they appear.
void CollectTemplates(const TreeBuilder::Json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        // A "template" value that is not a string is not collected, but the walk below still
        // descends into it.
        if (auto it = node.find("template"); it != node.end() && it->is_string()) {
            const std::string path = it->get<std::string>();
            if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
        }
        for (const auto& [key, value] : node.items()) CollectTemplates(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTemplates(value, out);
    }
}

}  // namespace

// Runs the steps back to back in the same order as a spread-out start, so both ways build the same
// scene.
void GameScene::Build(Scene& scene) {
    for (const Step& step : Steps()) step(scene);
}

std::vector<GameScene::Step> GameScene::Steps(Step then) {
    // Held by shared pointer because the steps run after this function has returned, and the first
    // step fills what the later ones read.
    auto file = std::make_shared<TreeBuilder::Json>();
    auto templates = std::make_shared<std::vector<std::string>>();
    std::vector<Step> steps;
    steps.push_back([file, templates](Scene& scene) {
        RegisterGameTypes();
        // The game's sounds are made, not shipped: content names them as files.
        SoundSynth::RegisterClips();
        // Templates name layers, so the layer table comes before any content.
        PhysicsSettings::LoadFromContent();
        // Added only when absent, so a scene that already has a physics world keeps it.
        if (!scene.GetSubsystem<PhysicsWorld>()) scene.AddSubsystem<PhysicsWorld>();
        const std::string path = kScenePath;
        *file = Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path);
        CollectTemplates(*file, *templates);
    });
    // The scene file is read by the first step, so the templates are only
    // known then: a fixed number of steps takes a share of the list each.
    constexpr int kTemplateSteps = 8;
    for (int k = 0; k < kTemplateSteps; ++k) {
        steps.push_back([templates, k](Scene&) {
            const size_t count = templates->size();
            // Integer division splits the list without gaps or overlaps: with 10 templates, step 0
            // takes index 0, step 1 index 1, step 2 index 2 and step 3 indices 3 and 4. With fewer
            // than 8 templates some steps have nothing to do.
            for (size_t i = count * static_cast<size_t>(k) / kTemplateSteps;
                 i < count * static_cast<size_t>(k + 1) / kTemplateSteps; ++i) {
                Assets::Load<Template>((*templates)[i]);
            }
        });
    }
    steps.push_back([file](Scene& scene) {
        TreeBuilder builder(scene, kScenePath);
        builder.BuildScene(*file);
        // The step list may outlive the build and still share this document, so its contents are
        // dropped here.
        file->clear();
    });
    steps.push_back([](Scene&) {
        // The save is loaded only after the tree is built, and skipped when there is no save
        // system.
        if (SaveSystem::ins) SaveSystem::ins->Load();
    });
    if (then) steps.push_back(std::move(then));
    return steps;
}

std::string GameScene::State() {
    const GameLogic* logic = GameLogic::ins.get();
    if (!logic || !logic->gameLevel) return "start-up";
    const bool isMove = logic->player && logic->player->isMove;
    const bool isLive = logic->player && logic->player->isLive;
    // Both flags can be set at once, so this pair is tested before either flag alone; later it
    // would be reported as walking or fighting.
    if (logic->isGame && logic->isDoneTask) return "finishing";
    if (logic->isGame) return isMove ? "walking" : "fighting";
    if (logic->isDoneTask) return "won";
    // Without a player isLive is false, so an idle, unfinished level reads as lost.
    if (!isLive) return "lost";
    return "ready";
}

std::string GameScene::Summary(Scene& scene) {
    (void)scene;
    // Without a UI manager, level and money are reported as 0.
    const UiManager* ui = UiManager::ins.get();
    const int level = ui ? ui->Level() : 0;
    const int money = ui ? ui->Money() : 0;
    return fmt::format("level: {}\nmoney: {}\nstate: {}\n", level, money, State());
}

}  // namespace lf
