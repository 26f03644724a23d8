/*
 * Command-line entry point that binds two output pictures, a seed and a distance to one options
 * object and hands the shooting to the shared command as a callback.
 */
#include "tools/shots/ShotCommand.h"
#include "tools/trialshots/TrialShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the lent whip's offer: the pickup on the path and the keep-or-return panel"};
    lf::TrialShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--pickup", o.pickupFile, "PNG of the pickup as the player walks up to it")->required();
    app.add_option("--panel", o.panelFile, "PNG of the keep-or-return panel over the won level")->required();
    app.add_option("--seed", o.session.seed, "Seed of the game's random source");
    app.add_option("--pickup-distance", o.pickupDistance, "Metres from the player to the pickup in the picture")
        ->check(CLI::Range(0.5, 30.0));
    // Captured by reference, so the callback sees what parsing wrote into `o`.
    return command.Run(argc, argv, [&] { return lf::TrialShots::Run(o); });
}
