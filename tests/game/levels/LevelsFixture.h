#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/collection/CurrencyUnit.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/mobs/Enemy.h"
#include "game/persistence/SaveSystem.h"

namespace lf::test {

// The single instances a level and the progression read (the game flow, the
// HUD and the save record holding the level number), without running
// frames: nothing loads or builds on its own.
class LevelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        Log::SetQuiet(true);
        GameObject& g = scene.CreateObject("Managers");
        logic = &g.AddComponent<GameLogic>();
        store = &g.AddComponent<SaveSystem>();
        g.AddComponent<UiManager>();
        progression = &g.AddComponent<ProgressionManager>();
        progression->map = &g.AddComponent<Map>();
        logic->progressionManager = progression;
        SetLevelNumber(1);
    }

    void SetLevelNumber(int level) { store->save.level = level; }

    // A template whose root is named `name` and carries one component `type`.
    static Asset<Template> MadeTemplate(const std::string& path, const std::string& name, const std::string& type) {
        nlohmann::ordered_json root = {{"name", name}, {"components", {{{"type", type}}}}};
        Assets::Add<Template>(path, std::make_shared<Template>(root, path));
        return Assets::Load<Template>(path);
    }

    // A level built in code: one stage point per section, 8 units apart,
    // and one spawn per list of allowed kinds.
    Level& MakeLevel(const std::vector<std::vector<std::vector<TypeEnemy>>>& sections) {
        GameObject& root = scene.CreateObject("Level");
        Level& level = root.AddComponent<Level>();
        level.levelGo = &root;
        level.parentTreasure = &scene.CreateObject("Treasure", &root.transform()).transform();
        for (size_t j = 0; j < sections.size(); ++j) {
            GameObject& g = scene.CreateObject("Section" + std::to_string(j), &root.transform());
            Section& section = g.AddComponent<Section>();
            Transform& point = scene.CreateObject("Stand", &g.transform()).transform();
            point.SetPosition({0, 0, 8.0f * static_cast<float>(j)});
            section.stagePoints.push_back({&point, false});
            section.stageTarget = &point;
            for (const auto& kinds : sections[j]) {
                Transform& at = scene.CreateObject("Spawn", &g.transform()).transform();
                section.enemySpawns.push_back({&at, nullptr, kinds});
            }
            level.sections.push_back(&section);
        }
        return level;
    }

    // A reward template standing in the scene, as the progression holds them.
    CurrencyUnit& MakeReward(const std::string& unitName) {
        GameObject& g = scene.CreateObject("Reward" + unitName);
        g.SetActive(false);
        CurrencyUnit& unit = g.AddComponent<CurrencyUnit>();
        unit.name = unitName;
        unit.currencyUnitGo = &g;
        progression->currencyUnits.push_back(&unit);
        return unit;
    }

    static std::vector<std::string> EnemyNames(const Level& level) {
        std::vector<std::string> names;
        for (const auto& section : level.sections) {
            for (const EnemySpawn& spawn : section->enemySpawns) names.push_back(spawn.enemy ? spawn.enemy->name() : "-");
        }
        return names;
    }

    Scene scene;
    GameLogic* logic = nullptr;
    SaveSystem* store = nullptr;
    ProgressionManager* progression = nullptr;
};

}  // namespace lf::test
