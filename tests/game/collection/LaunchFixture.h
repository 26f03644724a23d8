#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../SceneLoopFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/TextFile.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/persistence/SaveSettings.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"

namespace lf::test {

// A collection in a scene of its own: the save store over a fresh data
// directory, the money of the HUD, the flow and a player. Each Launch() is
// one start of the game over the same directory; the fixtures built on it
// add their collection to the scene it makes.
class LaunchFixture : public SceneLoopFixture {
protected:
    LaunchFixture() : SceneLoopFixture(600) {}

    void SetUp() override {
        AppInfo::SetPersistentDataPath(dir.path());
        AppInfo::SetVersion("1.5");
        Log::SetQuiet(true);
        Haptics::SetBackend(haptics);
        Haptics::SetEnabled(true);
        Sound::isSound = false;
    }
    void TearDown() override {
        Stop();
        Haptics::SetBackend(nullptr);
        AppInfo::ResetPersistentDataPath();
    }

    void Stop() {
        loop.reset();
        scene.reset();
    }

    // A new scene whose store has loaded the file; returns the inactive
    // object that holds the collection's templates.
    GameObject& Launch() {
        Stop();
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        store = &scene->CreateObject("Save").AddComponent<SaveSystem>();
        store->settings = Assets::Load<SaveSettings>("config/save.json");
        store->Load();
        ui = &scene->CreateObject("Ui").AddComponent<UiManager>();
        logic = &scene->CreateObject("Logic").AddComponent<GameLogic>();
        logic->SetEnabled(false);
        GameObject& playerGo = scene->CreateObject("Player");
        player = &playerGo.AddComponent<Player>();
        player->playerT = &playerGo.transform();
        logic->player = player;
        GameObject& prefabs = scene->CreateObject("Prefabs");
        prefabs.SetActive(false);
        return prefabs;
    }

    std::string FileText() const { return TextFile::Read(dir.path() / "Save" / "Save.save"); }
    const SaveParameter* Saved(const std::string& name) const { return store->parameters.Find(name); }
    int Count(TypeHaptic type) const {
        return static_cast<int>(std::count(haptics->played().begin(), haptics->played().end(), type));
    }

    TempDir dir;
    SaveSystem* store = nullptr;
    UiManager* ui = nullptr;
    GameLogic* logic = nullptr;
    Player* player = nullptr;
};

}  // namespace lf::test
