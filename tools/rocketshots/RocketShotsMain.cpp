/*
 * Ties the rocket whip options to the command line and gives ShotCommand a callback, which runs
 * only after parsing has succeeded and so sees the final values.
 */
#include "tools/rocketshots/RocketShots.h"
#include "tools/shots/ShotCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the rocket whip on a bonus level: enemies marked, then the volley"};
    lf::RocketShots::Options o;
    // The session's own default of -1 means no bonus level, so 0 here makes the first template
    // start even when --bonus is left out.
    o.session.bonus = 0;
    lf::ShotCommand command(app, o.session);
    app.add_option("--mark", o.markFile, "PNG of the held rocket with the marked enemies")->required();
    app.add_option("--volley", o.volleyFile, "PNG of the volley in flight")->required();
    app.add_option("--bonus", o.session.bonus, "The bonus template to play, from 0")->check(CLI::Range(0, 100));
    app.add_option("--marks", o.marks, "Sweep until this many enemies are marked")->check(CLI::Range(1, 10));
    app.add_option("--volley-frames", o.volleyFrames, "Frames from the release to the volley's picture")
        ->check(CLI::Range(1, 600));
    app.add_option("--seed", o.session.seed, "The game's random source");
    return command.Run(argc, argv, [&] { return lf::RocketShots::Run(o); });
}
