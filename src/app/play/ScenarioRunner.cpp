/*
 * Plays one scenario from its file to a process exit code. The loaded scenario supplies the
 * starting money, the player's steps and the time limit, and DrivenRun::Play takes session, player
 * and watcher through the run and returns its end as text. That text, the watcher and the player's
 * step log go into a JSON report, and the expectations are judged against that report.
 */
#include "app/play/ScenarioRunner.h"

#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/play/DrivenRun.h"
#include "app/play/ExpectationCheck.h"
#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/ReplayRecorder.h"
#include "app/play/RunReport.h"
#include "app/play/ScenarioLoader.h"
#include "app/play/ScenarioPlayer.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppInfo.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/Analytics.h"

namespace lf {

namespace {

// Only an empty save takes the start: a restart finds the save the run wrote.
void ApplyStart(const Scenario& scenario) {
    SaveSystem* store = SaveSystem::ins.get();
    if (!scenario.startMoney || !store || store->save.level != 0) return;
    SaveData& save = store->save;
    save.level = 1;
    save.levelId = 1;
    save.money = *scenario.startMoney;
    save.isSound = true;
    save.nameSave = AppInfo::Version();
    Log::Info("scenario start: level 1 with {} money", save.money);
}

}  // namespace

// Returns 1 not only for a failed expectation but also when the recording or the report cannot be
// written.
int ScenarioRunner::Run(const AppOptions& options) {
    Scenario scenario;
    try {
        scenario = ScenarioLoader::Load(options.scenario);
    } catch (const ContentError& e) {
        Log::Error("bad scenario: {}", e.what());
        return 2;
    }
    // An explicit option beats the scenario's seed: with 9 given and 7 in the file, 9 is used,
    // without the option 7. Fight steps seed their bots from the scenario's own seed instead, or
    // from 1.
    const uint32_t seed = options.hasSeed ? options.seed : scenario.seed.value_or(options.seed);
    Random::InitState(seed);
    Analytics::Clear();
    // The watcher listens to the scene's hooks: it must outlive the scene.
    PlayWatcher watcher;
    GameSession session([&scenario, &options](Scene& scene) {
        GameScene::Build(scene);
        ApplyStart(scenario);
        if (!options.weapon.empty()) StartOverride::ApplyWeapon(options.weapon);
    });
    // The player keeps a reference to the scenario, which must therefore outlive it.
    ScenarioPlayer player(scenario);
    ReplayRecorder recorder;
    const bool isRecording = !options.record.empty();
    if (isRecording) recorder.Begin(seed);
    const DrivenRun::Options run{options.frameTime, scenario.timeLimit, isRecording ? &recorder : nullptr};
    const std::string end = DrivenRun::Play(session, player, watcher, run);
    if (isRecording) {
        recorder.End(session.scene());
        // Leaves before the report is built, so a failed recording yields no report.
        if (!recorder.file().Write(options.record)) return 1;
    }

    RunReport::Json report = RunReport::Build(session, watcher, end, seed);
    report["scenario"] = {{"file", scenario.file}, {"name", scenario.name}};
    report["steps"] = {{"done", player.stepsDone()}, {"total", scenario.steps.size()}, {"log", player.stepLog()}};
    // Expectations see the scenario and steps entries added above, but not "passed", which depends
    // on their outcome.
    report["expectations"] = ExpectationCheck::Run(scenario.expectations, report);
    const bool isPassed = ExpectationCheck::isAllPassed(report["expectations"]);
    report["passed"] = isPassed;
    if (!RunReport::Write(report, options.report)) return 1;
    if (!isPassed) Log::Error("scenario {}: an expectation failed (see the report's \"expectations\")", scenario.file);
    return isPassed ? 0 : 1;
}

}  // namespace lf
