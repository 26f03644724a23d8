/*
 * Ties the two picture files to the command line and runs the capture through ShotCommand, keeping
 * the level and window size preset in the options unless they are given.
 */
#include "tools/shots/ShotCommand.h"
#include "tools/treasureshots/TreasureShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs a won level's treasure open with its reward panel, and the chest screen"};
    lf::TreasureShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--treasure", o.treasureFile, "PNG of the open treasure at the finish")->required();
    app.add_option("--chest", o.chestFile, "PNG of the chest screen opening money")->required();
    return command.Run(argc, argv, [&] { return lf::TreasureShots::Run(o); });
}
