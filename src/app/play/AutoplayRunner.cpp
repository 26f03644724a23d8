/*
 * Lets the bot play and turns the run into a report and an exit code. In the window, RunWindowed
 * drives bot and watcher and hands the session back through a callback; headless, DrivenRun::Play
 * steps a session made here, with a recorder if one was asked for. Both paths end in Finish, which
 * joins what the watcher saw with what the bot did.
 */
#include "app/play/AutoplayRunner.h"

#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/WindowedRunner.h"
#include "app/play/AutoplayBot.h"
#include "app/play/DrivenRun.h"
#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/ReplayRecorder.h"
#include "app/play/RunReport.h"
#include "engine/core/Random.h"
#include "game/services/Analytics.h"

namespace lf {

namespace {

// Multiplied by the level count for one shared headless limit: three levels get 540 seconds
// together, so a slow one may use what a quick one left.
constexpr double kSecondsPerLevel = 180;  // real time a level may take before the run gives up

int Finish(GameSession& session, const PlayWatcher& watcher, const AutoplayBot& bot, const AppOptions& options,
           const std::string& end, uint32_t seed) {
    RunReport::Json report = RunReport::Build(session, watcher, end, seed);
    for (size_t i = 0; i < report["levels"].size(); ++i) {
        // The bot files its answers by a level's place in the run, so this index must follow the
        // report's level order.
        const auto answer = bot.TrialAnswer(static_cast<int>(i));
        report["levels"][i]["trial"] = answer ? RunReport::Json(*answer) : RunReport::Json(nullptr);
    }
    report["autoplay"] = {{"levels", options.levels},
                          {"played", watcher.levels().size()},
                          {"won", watcher.wins()},
                          {"moves", bot.moves()}};
    return RunReport::Write(report, options.report) ? 0 : 1;
}

}  // namespace

int AutoplayRunner::Run(const AppOptions& options) {
    const uint32_t seed = options.seed;
    Analytics::Clear();
    PlayWatcher watcher;
    AutoplayBot bot(options.levels, seed, watcher);
    const auto build = [&options](Scene& scene) {
        GameScene::Build(scene);
        StartOverride::Apply(options);
    };
    if (!options.headless) {
        int code = 0;
        // The callback captures locals by reference, so it must run before RunWindowed returns.
        WindowedDrive drive{&bot, &watcher, [&](GameSession& game) {
                                code = Finish(game, watcher, bot, options, bot.isFinished() ? bot.endReason() : "window closed",
                                              seed);
                            }};
        const int windowed = RunWindowed(options, build, drive);
        // A nonzero window result takes precedence over the report's code.
        return windowed != 0 ? windowed : code;
    }
    // Seeded before the session exists, so no draw made while building or playing the scene can
    // come ahead of it.
    Random::InitState(seed);
    GameSession session(build);
    ReplayRecorder recorder;
    const bool isRecording = !options.record.empty();
    if (isRecording) recorder.Begin(seed, options.level, options.bonus);
    const DrivenRun::Options run{options.frameTime, kSecondsPerLevel * options.levels, isRecording ? &recorder : nullptr};
    const std::string end = DrivenRun::Play(session, bot, watcher, run);
    if (isRecording) {
        recorder.End(session.scene());
        if (!recorder.file().Write(options.record)) return 1;
    }
    return Finish(session, watcher, bot, options, end, seed);
}

}  // namespace lf
