/*
 * Fills a ReplayFile while a session runs, using the number of frames recorded so far as the index
 * of the frame to come. Begin starts a fresh record, OnLaunch hooks the scene's pointer queue and
 * BeforeFrame adds the frame lengths. End adds the summary and the hash that a replay is compared
 * with.
 */
#include "app/play/ReplayRecorder.h"

#include <fstream>
#include <sstream>

#include "app/GameScene.h"
#include "engine/core/SceneHash.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "game/flow/UiManager.h"

namespace lf {

namespace {

ReplayFile::TypePhase PhaseOf(UiEventSystem::TypePointerPhase p) {
    switch (p) {
        case UiEventSystem::TypePointerPhase::Down: return ReplayFile::TypePhase::Down;
        case UiEventSystem::TypePointerPhase::Move: return ReplayFile::TypePhase::Move;
        case UiEventSystem::TypePointerPhase::Up: return ReplayFile::TypePhase::Up;
    }
    return ReplayFile::TypePhase::Up;
}

}  // namespace

std::filesystem::path ReplayRecorder::SaveFileIn(const std::filesystem::path& dataDir) {
    return dataDir / "Save" / "Save.save";
}

void ReplayRecorder::Begin(uint32_t seed, int startLevel, int startBonus) {
    file_ = ReplayFile{};
    file_.seed = seed;
    file_.startLevel = startLevel;
    file_.startBonus = startBonus;
    // The last known size starts out equal to the recorded one, so the first frame logs a screen
    // change only if the size really changed.
    file_.screenWidth = lastWidth_ = Screen::width();
    file_.screenHeight = lastHeight_ = Screen::height();
    std::ifstream in(SaveFileIn(AppInfo::PersistentDataPath()), std::ios::binary);
    // Without a file hasSave stays false, which keeps this case apart from an empty save.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    file_.hasSave = true;
    file_.save = text.str();
}

void ReplayRecorder::OnLaunch(Scene& scene) {
    // After 120 recorded frames a restart is stored as 120, the index of the next frame. The first
    // launch is not a restart.
    if (launches_++ > 0) file_.restarts.push_back(file_.frames.size());
    // Events queued now belong to the frame about to run.
    UiEventSystem::Of(scene).SetQueueWatcher([this](UiEventSystem::TypePointerPhase phase, int id, const Vec2& at) {
        // The count is read as the event is queued. The watcher holds this, so the recorder must
        // outlive its use.
        file_.pointers.push_back({file_.frames.size(), PhaseOf(phase), id, at});
    });
}

void ReplayRecorder::BeforeFrame(float seconds) {
    if (Screen::width() != lastWidth_ || Screen::height() != lastHeight_) {
        lastWidth_ = Screen::width();
        lastHeight_ = Screen::height();
        // Stored before the frame's length is added below; afterwards the count would already
        // point one frame too far.
        file_.screens.push_back({file_.frames.size(), lastWidth_, lastHeight_});
    }
    file_.frames.push_back(seconds);
}

void ReplayRecorder::End(Scene& scene) {
    const UiManager* ui = UiManager::ins.get();
    file_.endSummary = {{"frames", file_.frames.size()},
                        {"level", ui ? ui->Level() : 0},
                        {"money", ui ? ui->Money() : 0},
                        {"state", GameScene::State()}};
    file_.endStateHash = SceneHash::Hex(SceneHash::Of(scene));
}

}  // namespace lf
