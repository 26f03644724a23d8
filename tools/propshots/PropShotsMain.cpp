/*
 * Declares the options for photographing a struck prop and leaves running the command to
 * ShotCommand, with PropShots::Run as the work.
 */
#include "tools/propshots/PropShots.h"
#include "tools/shots/ShotCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs a prop of a level at work: a trap set off, a barrel blown up"};
    lf::PropShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--shot", o.shotFile, "PNG of what follows the strike")->required();
    app.add_option("--seed", o.session.seed, "Seed of the game's random source");
    app.add_option("--prop", o.prop, "The place of the first section's prop to strike (Trap0, Barrel0, ...; a coin: Coins/Coin0)")
        ->required();
    app.add_option("--after-frames", o.afterFrames, "Frames from the strike to the picture")->check(CLI::Range(1, 1200));
    // The lambda captures the options by reference, so it sees the values they hold when it is
    // called.
    return command.Run(argc, argv, [&] { return lf::PropShots::Run(o); });
}
