// The game played by the autoplay bot over levels 1 to 10 headless, as CI
// and designers run it: simulated seconds per wall second, and microseconds
// per frame split into physics (the simulation and its contact dispatch),
// game logic (every hook, routine and delayed call, input), animation and
// the rest (clock, drawing and sound, destruction). The baseline, measured
// in the same run, is the game standing at its menu for as many frames.
// Wall-clock time. The last line is `headless speed: X times real time`.
//
//   bench/AutoplayBench [levels] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameScene.h"
#include "app/play/AutoplayBot.h"
#include "app/play/DrivenRun.h"
#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/ScratchDirectory.h"
#include "engine/core/Asset.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/platform/AppInfo.h"
#include "game/services/Analytics.h"

namespace {

using namespace lf;
using WallClock = std::chrono::steady_clock;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kSecondsPerLevel = 180;

struct Run {
    FrameProfile profile;
    double wallSeconds = 0;
    double simulatedSeconds = 0;
    double gameSeconds = 0;
    int frames = 0;
};

double Us(double seconds, long long frames) { return frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0; }

void PrintSplit(const char* what, const Run& r) {
    const long long n = r.profile.frames;
    std::printf("%s: %.1f us per frame (physics %.1f, game logic %.1f, animation %.1f, rest %.1f) over %lld frames\n",
                what, Us(r.profile.totalSeconds(), n), Us(r.profile.physicsSeconds, n), Us(r.profile.logicSeconds, n),
                Us(r.profile.animationSeconds, n), Us(r.profile.restSeconds, n), n);
}

Run PlayBot(int levels, uint32_t seed, PlayWatcher& watcher) {
    Run r;
    Random::InitState(seed);
    Analytics::Clear();
    GameSession session(GameScene::Build);
    session.SetProfile(&r.profile);
    AutoplayBot bot(levels, seed, watcher);
    const auto start = WallClock::now();
    DrivenRun::Play(session, bot, watcher, {kFrameTime, kSecondsPerLevel * levels, nullptr});
    r.wallSeconds = std::chrono::duration<double>(WallClock::now() - start).count();
    r.simulatedSeconds = session.runTime();
    r.gameSeconds = session.gameTime();
    r.frames = session.frames();
    return r;
}

Run StandAtMenu(int frames) {
    Run r;
    Random::InitState(1);
    GameSession session(GameScene::Build);
    session.SetProfile(&r.profile);
    session.Launch();
    const auto start = WallClock::now();
    for (int i = 0; i < frames; ++i) session.Frame(kFrameTime);
    r.wallSeconds = std::chrono::duration<double>(WallClock::now() - start).count();
    r.frames = frames;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    Log::SetQuiet(true);
    Assets::SetContentRoot(Assets::FindContentRoot(std::filesystem::absolute(argv[0]), LASHFALL_SOURCE_CONTENT_DIR));
    Template::RegisterLoader();
    const ScratchDirectory dataDir;
    AppInfo::SetPersistentDataPath(dataDir.path());

    PlayWatcher watcher;
    const Run bot = PlayBot(levels, seed, watcher);
    std::error_code ec;
    std::filesystem::remove_all(dataDir.path() / "Save", ec);
    const Run menu = StandAtMenu(bot.frames);

    PrintSplit("menu (baseline)", menu);
    PrintSplit("autoplay", bot);
    std::printf("autoplay: %d levels from level 1, seed %u: %zu played, %d won; %.1f s simulated (%.1f s of game time) in %.2f s\n",
                levels, seed, watcher.levels().size(), watcher.wins(), bot.simulatedSeconds, bot.gameSeconds, bot.wallSeconds);
    const double perFrameRatio = menu.profile.totalSeconds() > 0 ? bot.profile.totalSeconds() / menu.profile.totalSeconds() : 0;
    std::printf("autoplay frame cost: %.2f times the menu's\n", perFrameRatio);
    std::printf("game seconds per wall second: %.1f\n", bot.wallSeconds > 0 ? bot.gameSeconds / bot.wallSeconds : 0);
    std::printf("headless speed: %.1f times real time\n", bot.wallSeconds > 0 ? bot.simulatedSeconds / bot.wallSeconds : 0);
    AppInfo::ResetPersistentDataPath();
    return 0;
}
