#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../GameContent.h"
#include "../SceneLoopFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TreeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"

namespace lf::test {

// The game as content/scenes/game.json has it, touched through its own
// buttons. Each Launch() is one start of the game over the same data
// directory; `prepare` may change the save file before it.
class GameSceneFixture : public SceneLoopFixture {
protected:
    GameSceneFixture() : SceneLoopFixture(3000) {}

    void SetUp() override {
        LoadGameContentWithEverySound();
        AppInfo::SetPersistentDataPath(dir.path());
        AppInfo::SetVersion("1.5");
        AppInfo::ClearOpenedUrls();
        Screen::Reset();
        Haptics::SetBackend(haptics);
    }
    void TearDown() override {
        loop.reset();
        scene.reset();
        Sound::isSound = false;
        Haptics::SetBackend(nullptr);
        Haptics::SetEnabled(true);
        AppInfo::ResetPersistentDataPath();
        AppInfo::ClearOpenedUrls();
    }

    void Launch() {
        loop.reset();
        scene.reset();
        scene = std::make_unique<Scene>();
        scene->AddSubsystem<PhysicsWorld>();
        loop = std::make_unique<MainLoop>(*scene);
        const std::string path = "scenes/game.json";
        TreeBuilder builder(*scene, path);
        builder.BuildScene(Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path));
        Frames(30);  // the menu's panels come in
    }
    GameObject& Find(const std::string& path) const {
        GameObject* g = scene->Find(path);
        if (!g) ADD_FAILURE() << "no " << path;
        return *g;
    }
    bool isShown(const std::string& path) const {
        const GameObject* g = scene->Find(path);
        return g && g->activeInHierarchy();
    }
    // A tap on the middle of the object's rectangle, through the UI's own routing.
    void Tap(const std::string& path) {
        const Vec2 at = Find(path).GetComponent<RectTransform>()->ScreenRect().center();
        UiEventSystem& events = UiEventSystem::Of(*scene);
        events.PointerDown(0, at);
        Frames(1);
        events.PointerUp(0, at);
        Frames(1);
    }
    GameLogic& logic() const { return *GameLogic::ins; }
    UiManager& ui() const { return *UiManager::ins; }
    SaveData& save() const { return SaveSystem::ins->save; }
    // Starts the level from the menu and clears every section in turn.
    void WinLevel() {
        Tap("/Hud/StartArea");
        ASSERT_TRUE(logic().isGame);
        Level& level = *logic().gameLevel;
        for (int j = 0; j + 1 < level.sectionCount(); ++j) {
            ASSERT_TRUE(RunUntil([&] { return level.currentSection == j && !logic().player->isMove; }));
            for (EnemySpawn& spawn : level.sections[static_cast<size_t>(j)]->enemySpawns) {
                if (spawn.enemy) spawn.enemy->mobParameter->SetLive(0);
            }
        }
        ASSERT_TRUE(RunUntil([&] { return !logic().isGame; }));
    }

    TempDir dir;
};

}  // namespace lf::test
