#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../SceneLoopFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Asset.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/HapticsRecordingBackend.h"
#include "engine/platform/TempDir.h"

namespace lf {
class GameLogic;
class UiManager;
class SaveSystem;
class Player;
class ProgressionManager;
class World;
class Weapon;
class Enemy;
class Level;
class RectTransform;
class AudioSource;
class WeaponManager;
class Config;
}  // namespace lf

namespace lf::test {

// The game flow's scene, built in code: every manager, a player walking at
// 8 units a second, a HUD whose panels run the game's own controllers, and a
// progression whose worlds all play content/levels/training.json (a start
// section with one enemy, a yard with two, an empty bridge, the finish).
// Each test is one run of the game over a fresh data directory.
class FlowSceneFixture : public SceneLoopFixture {
protected:
    FlowSceneFixture() : SceneLoopFixture(2000) {}

    void SetUp() override;
    void TearDown() override;

    // Builds the scene; tests may change the save file or fields before this.
    void Build();

    Level& level() const;
    Enemy* EnemyAt(int section, int spawn) const;
    void KillSection(int section) const;
    // Plays one level from the menu to its won screen.
    void WinLevel();
    NullAudioBackend& mixer() const;
    std::string EndScreenState() const;
    std::string TransitionState() const;
    int DesignEventCount(const std::string& name) const;

    TempDir dir;

    GameLogic* logic = nullptr;
    UiManager* ui = nullptr;
    SaveSystem* store = nullptr;
    Player* player = nullptr;
    ProgressionManager* progression = nullptr;
    WeaponManager* weaponManager = nullptr;
    Config* config = nullptr;
    Weapon* weaponPrefab = nullptr;
    Animator* endLevelAnim = nullptr;
    Animator* transitionAnim = nullptr;
    AudioSource* menuAs = nullptr;
    std::vector<RectTransform*> coins;
    RectTransform* counter = nullptr;
    GameObject* settingPanel = nullptr;
    GameObject* noSound = nullptr;
    GameObject* vibrate1 = nullptr;
    GameObject* tryAgainAd = nullptr;
    GameObject* progressBarView = nullptr;
    GameObject* alert = nullptr;      // the weapon screen's alert
    GameObject* armsAlert = nullptr;  // the hand-skin screen's alert
    std::shared_ptr<AudioClip> clickClip;

private:
    GameObject& Make(const std::string& name, GameObject* parent = nullptr);
    Animator& MakePanel(GameObject& g, const std::string& controller);
    void BuildManagers();
    void BuildProgression();
    void BuildPlayer();
    void BuildHud();
    void BuildCoins(GameObject& hud);
};

}  // namespace lf::test
