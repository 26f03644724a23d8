/*
 * Command line for the screen pictures: FlowShots::Run does the work, and leaving out an option
 * leaves its file name empty, which skips that screen.
 */
#include "tools/flowshots/FlowShots.h"
#include "tools/shots/ShotCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the menu's settings opened and the failed screen of a lost level"};
    lf::FlowShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--settings", o.settingsFile, "PNG of the menu with the settings opened");
    app.add_option("--failed", o.failedFile, "PNG of the failed screen after a loss in play");
    return command.Run(argc, argv, [&] { return lf::FlowShots::Run(o); });
}
