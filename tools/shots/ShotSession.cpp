/*
 * Runs the game in a window one fixed frame at a time, so that a tool can tap, wait and take
 * pictures. The constructor chooses the save folder, seeds the random source, builds the scene and
 * applies the start options. After that the game advances only inside Step, on which the waits and
 * taps are built. Touches go to the scene's UI event system as pointer 0.
 */
#include "tools/shots/ShotSession.h"

#include <iostream>

#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/play/GameView.h"
#include "app/play/TargetResolver.h"
#include "engine/core/Random.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "game/levels/EnemySpawn.h"
#include "game/levels/Section.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {

// Game time per frame, whatever the real speed: 600 frames are ten seconds of play.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// session_ is declared before scene_ and loop_, so SessionOptions sets the save folder before the
// window, the scene or the loop exists.
ShotSession::ShotSession(const Options& options) : session_(SessionOptions(options)) {
    // Seeded before the build, so random choices made while the scene is built repeat as well.
    Random::InitState(options.seed);
    session_.Attach(scene_);
    GameScene::Build(scene_);
    AppOptions start;
    start.weapon = options.weapon;
    start.level = options.level;
    start.bonus = options.bonus;
    StartOverride::Apply(start);
}

void ShotSession::Step(int frames, const std::string& shot) {
    for (int i = 0; i < frames; ++i) {
        session_.PumpEvents();
        session_.BeginFrame();
        loop_.Frame(kFrame);
        // Only the last frame is written: with 28 frames that is i == 27. With 0 frames the loop
        // never runs and no picture is made.
        if (!shot.empty() && i == frames - 1) session_.WriteScreenshot(shot);
        session_.EndFrame();
    }
}

void ShotSession::Shoot(int frames, const std::string& file) {
    Step(frames, file);
    std::cout << "screenshot: " << file << "\n";
}

int ShotSession::Fail(const std::string& what) {
    std::cerr << what << "\n";
    return 1;
}

void ShotSession::FellSection() {
    Section* section = GameView::CurrentSection();
    if (!section) return;
    for (EnemySpawn& spawn : section->enemySpawns) {
        if (spawn.enemy && spawn.enemy->mobParameter) spawn.enemy->mobParameter->SetLive(0);
    }
}

bool ShotSession::StepUntil(const std::function<bool()>& done, int limit) {
    // A condition that already holds costs no frame, and one met on the last frame still counts.
    // `done` can be called up to limit + 1 times, so it must stand repeated calls.
    for (int i = 0; i < limit && !done(); ++i) Step(1);
    return done();
}

void ShotSession::Tap(Vec2 at) {
    ui().PointerDown(0, at);
    Step(2);
    // No frame follows the release here; a caller that needs the game to react has to step, as
    // TapUi does.
    ui().PointerUp(0, at);
}

void ShotSession::TapCentre() {
    Tap(Vec2(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2));
}

bool ShotSession::StartUntilStrike(const std::function<bool()>& target) {
    Step(30);
    TapCentre();
    // `target` comes last, so it is asked only while the level is playing and a strike is ready.
    if (!StepUntil([&] { return GameView::isPlaying() && GameView::isStrikeReady() && target(); }, 600)) return false;
    // The view may move in these 40 frames, so a screen position noted by `target` should be
    // worked out again afterwards.
    Step(40);
    return true;
}

bool ShotSession::TapUi(const std::string& path) {
    const std::optional<Vec2> at = TargetResolver::UiCentre(scene_, path);
    if (!at) return false;
    Tap(*at);
    Step(1);
    return true;
}

UiEventSystem& ShotSession::ui() { return UiEventSystem::Of(scene_); }

WindowedSession::Options ShotSession::SessionOptions(const Options& options) {
    // The save folder is chosen before the window opens anything of the game's.
    if (!options.dataDir.empty()) AppInfo::SetPersistentDataPath(options.dataDir);
    WindowedSession::Options s;
    s.window.width = options.width;
    s.window.height = options.height;
    s.window.isVsync = false;
    s.window.isResizable = false;
    s.window.isOffscreenFallback = true;
    s.isSound = false;
    s.isHaptics = false;
    s.isPauseWhenUnfocused = false;
    return s;
}

}  // namespace lf
