/*
 * Turns the command line into one run of the program. It settles the content and data folders
 * first, since what follows reads from them, then prepares the scene builders and hands over to a
 * single runner, whose result becomes the exit code. Option and content errors that reach main are
 * printed and end in 2 and 1.
 */
#include <filesystem>
#include <iostream>

#include "CommandLine.h"
#include "DemoScene.h"
#include "GameScene.h"
#include "HeadlessRunner.h"
#include "LoadingScene.h"
#include "OptionError.h"
#include "RemindersListing.h"
#include "StartOverride.h"
#include "WindowedRunner.h"
#include "app/play/AutoplayRunner.h"
#include "app/play/ReplayRunner.h"
#include "app/play/ScenarioRunner.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneList.h"
#include "engine/core/Template.h"
#include "engine/platform/AppInfo.h"

namespace {

// The save goes where --data-dir says or nowhere: a folder that cannot be
// made is refused before the game starts rather than found out at the
// first save.
bool UseDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A path that exists but is not a folder gets an error here, even if the creation call
    // reported none.
    if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        std::cerr << "lashfall: --data-dir \"" << dir << "\": cannot be used as a folder: " << ec.message() << "\n";
        return false;
    }
    try {
        lf::AppInfo::SetPersistentDataPath(dir);
    } catch (const std::exception& e) {
        std::cerr << "lashfall: --data-dir: " << e.what() << "\n";
        return false;
    }
    return true;
}

std::filesystem::path InstalledContent(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running executable whatever the working directory; argv[0] is
    // only the fallback when it cannot be read.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) executable = std::filesystem::absolute(argv0, ec);
    return lf::Assets::FindContentRoot(executable, LASHFALL_SOURCE_CONTENT_DIR);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lf;
    auto parsed = CommandLine::Parse(argc, argv);
    // Without options the parser has already settled the exit code.
    if (!parsed.options) return parsed.exitCode;
    const AppOptions& options = *parsed.options;
    // A content folder given on the command line replaces the search that starts from the
    // executable.
    Assets::SetContentRoot(options.contentDir.empty() ? InstalledContent(argv[0]) : std::filesystem::path(options.contentDir));
    Template::RegisterLoader();
    if (options.hasDataDir && !UseDataDir(options.dataDir)) return 2;
    // Comes after the data folder is set, so the listing reads the chosen one, and before any
    // scene is prepared.
    if (options.reminders) return RemindersListing::Print(AppInfo::PersistentDataPath(), std::cout, std::cerr);
    try {
        const HeadlessRunner::BuildScene build = [&options](Scene& scene) {
            // The demo returns here, so the start overrides never touch it.
            if (options.demo) return DemoScene::Build(scene);
            GameScene::Build(scene);
            StartOverride::Apply(options);
        };
        // The build's scenes: the start-up scene loads the game (index 1) in steps.
        SceneList::Set(1, [&options] {
            // The overrides go in as the closing step, because they need the save, bonus world and
            // weapon switch of the finished scene.
            return GameScene::Steps([&options](Scene&) { StartOverride::Apply(options); });
        });
        const HeadlessRunner::BuildScene startUp = [](Scene& scene) { LoadingScene::Build(scene); };
        const auto summary = options.demo ? DemoScene::Summary : GameScene::Summary;
        // The first mode that matches wins: with both autoplay and headless set, the autoplay
        // runner gets the run.
        if (!options.replay.empty()) return ReplayRunner::Run(options);
        if (!options.scenario.empty()) return ScenarioRunner::Run(options);
        if (options.autoplay) return AutoplayRunner::Run(options);
        if (options.headless) return HeadlessRunner::Run(options, build, summary);
        return RunWindowed(options, options.loading ? startUp : build);
    } catch (const OptionError& e) {
        std::cerr << "lashfall: " << e.what() << "\n";
        return 2;
    } catch (const ContentError& e) {
        Log::Error("content error: {}", e.what());
        return 1;
    }
}
