/*
 * Ties the hand-skin shop's options to the command line and runs the capture through ShotCommand,
 * which also supplies the folders, level and window size.
 */
#include "tools/shots/ShotCommand.h"
#include "tools/skinshots/SkinShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the hand-skin shop after a few draws, then the won skin worn in play"};
    lf::SkinShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--shop", o.shopFile, "PNG of the shop")->required();
    app.add_option("--hands", o.handsFile, "PNG of the won skin in play")->required();
    app.add_option("--group", o.group, "The group whose page is drawn on");
    // With 0 no draw is made, and the page is photographed as it stands.
    app.add_option("--draws", o.draws, "How many draws")->check(CLI::Range(0, 20));
    app.add_option("--money", o.money, "Money given before the shop opens")->check(CLI::Range(0, 1000000));
    // Looked up on the page chosen by --group, so a skin of another group ends the run with an
    // error.
    app.add_option("--wear", o.wear, "Give this skin of the page and wear it after the draws");
    app.add_option("--seed", o.session.seed, "Seed of the game's random source");
    return command.Run(argc, argv, [&] { return lf::SkinShots::Run(o); });
}
