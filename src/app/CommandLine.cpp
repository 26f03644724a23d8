/*
 * Binds each flag to a field or a local variable, lets CLI11 parse and range-check the values one
 * by one, then refuses combinations of flags that are valid alone but not together. The first
 * refusal ends the parse: it prints its reason and the help to stderr and returns no options with
 * exit code 2, while a request for help prints to stdout and returns 0. Fields that depend on
 * whether a flag was given at all, or on several flags, are filled in last, so options that reach
 * the caller have passed every check.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>

namespace lf {

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    // CLI11 keeps references to these fields and writes them during app.parse; a flag that is not
    // given leaves the default from AppOptions in place.
    AppOptions o;
    CLI::App app{"Lashfall"};
    app.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
    // Only a value that was given is range-checked, so the default of -1 survives although the
    // range starts at 1. The level and bonus defaults rely on the same rule.
    app.add_option("--frames", o.frames, "Frames to run, then quit")->check(CLI::Range(1, 100000000));
    // The handle is kept because the value alone cannot tell a given --seed 0 from no seed.
    auto* seed = app.add_option("--seed", o.seed, "Seed of the random source");
    auto* dataDir = app.add_option("--data-dir", o.dataDir, "Persistent data directory (save file)");
    app.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
    app.add_option("--content-dir", o.contentDir, "Content folder")->check(CLI::ExistingDirectory);
    // A NaN passes every range comparison, so finiteness is checked first.
    app.add_option("--frame-time", o.frameTime, "Seconds per headless frame")
        ->check(CLI::Validator(
            [](std::string& text) {
                // A validator accepts by returning an empty string and refuses by returning a
                // message. Text that is no number at all gets the same message as an infinity or a
                // NaN.
                float value = 0;
                return CLI::detail::lexical_cast(text, value) && std::isfinite(value) ? std::string()
                                                                                      : "not a finite number: " + text;
            },
            "FINITE"))
        ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 16384));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 16384));
    // The flag is phrased as a negative while the option is a positive, so it lands in a local and
    // is inverted at the end.
    bool noVsync = false;
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
    app.add_flag("--demo", o.demo, "Run the runtime's demo scene instead of the game");
    app.add_option("--scenario", o.scenario, "Play this scenario file headless and report (docs/scenarios.md)")
        ->check(CLI::ExistingFile);
    app.add_option("--report", o.report, "Write the played run's JSON report here instead of stdout");
    app.add_option("--level", o.level, "Start at this level, as a player reaching it would (writes the save)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--bonus", o.bonus, "Start with this bonus template of the bonus world, from 0")
        ->check(CLI::Range(0, 1000));
    app.add_option("--record", o.record, "Record the session's pointer events, frames and seed to this file");
    app.add_option("--replay", o.replay, "Play a recorded session again headless and report (docs/replays.md)")
        ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", o.autoplay, "Let the bot play, headless or in the window (docs/scenarios.md)");
    app.add_flag("--reminders", o.reminders, "List the reminders the last launch scheduled, then quit");
    auto* levels = app.add_option("--levels", o.levels, "Levels the bot plays")->check(CLI::Range(1, 1000));
    app.add_option("--weapon", o.weapon, "Start with this whip (debug; W in the window switches)")
        ->check(CLI::IsMember(
            {"base", "electric", "flame", "gravity", "bubble", "blade", "explosion", "rocket", "scorpion"}));
    // Kept apart from o.loading, which can also become true without the flag; the conflict check
    // below must apply only to an explicit request.
    bool isLoading = false;
    app.add_flag("--loading", isLoading,
                 "Start on the loading scene even with --screenshot (a game in the window always does)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it has to be caught first; the other way round,
        // asking for help would exit with 2.
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::cerr << "lashfall: " << e.what() << "\n\n" << app.help();
        return {std::nullopt, 2};
    }
    if (!o.screenshot.empty() && o.headless) {
        std::cerr << "lashfall: --screenshot needs the window; drop --headless\n\n" << app.help();
        return {std::nullopt, 2};
    }
    // A scenario needs --headless spelled out, unlike a replay, which passes these checks without
    // it.
    if (!o.scenario.empty() && (!o.headless || o.demo)) {
        std::cerr << "lashfall: --scenario plays the game headless; add --headless (and no --demo)\n\n" << app.help();
        return {std::nullopt, 2};
    }
    // Level and bonus need no handle, as their defaults lie outside the accepted ranges: --bonus 0
    // satisfies 0 >= 0 and counts as given, while the default -1 does not. The data directory is
    // judged by count, so even an empty path conflicts here.
    if (!o.replay.empty() && (!o.scenario.empty() || o.demo || !o.record.empty() || dataDir->count() > 0 ||
                              o.level > 0 || o.bonus >= 0)) {
        std::cerr << "lashfall: --replay plays alone, in a scratch data directory of its own\n\n" << app.help();
        return {std::nullopt, 2};
    }
    if (o.autoplay && (!o.scenario.empty() || !o.replay.empty() || o.demo)) {
        std::cerr << "lashfall: --autoplay plays the game itself; drop --scenario, --replay and --demo\n\n" << app.help();
        return {std::nullopt, 2};
    }
    // Counted rather than compared, since --levels 1 equals the default and would otherwise go
    // unnoticed.
    if (levels->count() > 0 && !o.autoplay) {
        std::cerr << "lashfall: --levels goes with --autoplay\n\n" << app.help();
        return {std::nullopt, 2};
    }
    if (!o.report.empty() && o.scenario.empty() && o.replay.empty() && !o.autoplay) {
        std::cerr << "lashfall: --report goes with --scenario, --replay or --autoplay\n\n" << app.help();
        return {std::nullopt, 2};
    }
    // A headless recording needs something that plays: --headless --record alone is refused, and
    // adding --autoplay or --scenario lets it through. A replay with --record has already been
    // turned away above.
    if (!o.record.empty() && (o.demo || (o.headless && o.scenario.empty() && !o.autoplay))) {
        std::cerr << "lashfall: --record records the game in the window, a headless --scenario or --autoplay\n\n"
                  << app.help();
        return {std::nullopt, 2};
    }
    // The pairing with --replay is refused earlier, and --autoplay is allowed, so the bot can
    // begin at a chosen level.
    if ((o.level > 0 || o.bonus >= 0) && (o.demo || !o.scenario.empty())) {
        std::cerr << "lashfall: --level and --bonus start the game itself; drop --demo and --scenario\n\n" << app.help();
        return {std::nullopt, 2};
    }
    if (!o.weapon.empty() && (o.demo || !o.replay.empty() || !o.record.empty())) {
        std::cerr << "lashfall: --weapon starts the game itself and is not recorded; drop --demo, --replay and --record\n\n"
                  << app.help();
        return {std::nullopt, 2};
    }
    if (o.reminders && (o.headless || o.demo || !o.scenario.empty() || !o.replay.empty() || o.autoplay ||
                        !o.record.empty() || !o.screenshot.empty())) {
        std::cerr << "lashfall: --reminders only lists; it goes alone, or with --data-dir\n\n" << app.help();
        return {std::nullopt, 2};
    }
    // A given but empty path would otherwise leave with hasDataDir set and no directory to use.
    if (dataDir->count() > 0 && o.dataDir.empty()) {
        std::cerr << "lashfall: --data-dir: the path is empty\n\n" << app.help();
        return {std::nullopt, 2};
    }
    if (isLoading && (o.headless || o.demo || o.autoplay || !o.record.empty())) {
        std::cerr << "lashfall: --loading shows the start-up scene in the window; drop --headless, --demo, --autoplay "
                     "and --record\n\n"
                  << app.help();
        return {std::nullopt, 2};
    }
    // A person starting the game in the window sees the splash while it loads;
    // pictures, recordings and the bot go straight to the game, frame for frame.
    o.loading = isLoading || (!o.headless && !o.demo && !o.autoplay && o.record.empty() && o.screenshot.empty());
    // These two flags let the caller tell a given value from a default one, even where both are
    // equal.
    o.hasSeed = seed->count() > 0;
    o.hasDataDir = dataDir->count() > 0;
    o.vsync = !noVsync;
    return {o, 0};
}

}  // namespace lf
