/*
 * Plays one replay in a scratch data directory and turns the comparison of end states into the
 * exit code. The save, data path, screen size and random seed are put in place before the session
 * is created, so that the game starts from the recorded conditions. DrivenRun gets the session,
 * the player and the watcher, and RunReport gathers the outcome.
 */
#include "app/play/ReplayRunner.h"

#include <fstream>
#include <limits>

#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/play/DrivenRun.h"
#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/ReplayFile.h"
#include "app/play/ReplayPlayer.h"
#include "app/play/ReplayRecorder.h"
#include "app/play/RunReport.h"
#include "app/play/ScratchDirectory.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"
#include "game/services/Analytics.h"

namespace lf {

namespace {

// The recorded save goes where the game will look for it; the scratch
// directory keeps the player's own save out of it.
bool PlaceSave(const ReplayFile& file, const std::filesystem::path& dataDir) {
    if (!file.hasSave) return true;
    const std::filesystem::path target = ReplayRecorder::SaveFileIn(dataDir);
    std::error_code ec;
    // The error code keeps this call from throwing. Its value is not read, because a missing
    // directory makes the open below fail and good() reports that.
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << file.save;
    return out.good();
}

}  // namespace

int ReplayRunner::Run(const AppOptions& options) {
    ReplayFile file;
    try {
        file = ReplayFile::Load(options.replay);
    } catch (const ContentError& e) {
        Log::Error("bad replay: {}", e.what());
        return 2;
    }
    const ScratchDirectory dataDir;
    // Both early exits come before the data path is changed, so they have nothing to reset.
    if (dataDir.path().empty() || !PlaceSave(file, dataDir.path())) {
        Log::Error("replay: cannot make a scratch data directory");
        return 1;
    }
    AppInfo::SetPersistentDataPath(dataDir.path());
    Screen::SetSize(file.screenWidth, file.screenHeight);
    Random::InitState(file.seed);
    // The event list is shared by the whole process and the watcher reads it from the start, so
    // leftover events would appear as levels of this run.
    Analytics::Clear();

    // The scene builder captures this by reference, so it is declared ahead of the session and
    // outlives it.
    AppOptions start;
    start.level = file.startLevel;
    start.bonus = file.startBonus;
    PlayWatcher watcher;  // outlives the scene whose hooks it hears
    GameSession session([&start](Scene& scene) {
        GameScene::Build(scene);
        StartOverride::Apply(start);
    });
    // The player keeps a reference to file, which must stay unchanged until the run is over.
    ReplayPlayer player(file);
    const DrivenRun::Options run{options.frameTime, std::numeric_limits<double>::infinity(), nullptr};
    const std::string end = DrivenRun::Play(session, player, watcher, run);

    RunReport::Json report = RunReport::Build(session, watcher, end, file.seed);
    const bool isMatch = file.endStateHash.empty() || report["stateHash"] == file.endStateHash;
    report["replay"] = {{"file", options.replay},
                        {"frames", file.frames.size()},
                        {"recordedStateHash", file.endStateHash},
                        {"matches", isMatch}};
    AppInfo::ResetPersistentDataPath();
    // A report that cannot be written gives 1 even when the end states match.
    if (!RunReport::Write(report, options.report)) return 1;
    if (!isMatch) Log::Error("replay {}: the end state differs from the recorded one", options.replay);
    return isMatch ? 0 : 1;
}

}  // namespace lf
