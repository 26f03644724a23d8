/*
 * Command line entry that reads the session's options and three required picture paths, then hands
 * them to AdShots::Run, whose result goes back through ShotCommand as the exit code.
 */
#include "tools/adshots/AdShots.h"
#include "tools/shots/ShotCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the adverts: the banner, a rewarded video card and an interstitial"};
    lf::AdShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--banner", o.bannerFile, "PNG of the menu with its banner")->required();
    app.add_option("--video", o.videoFile, "PNG of a rewarded video halfway")->required();
    app.add_option("--interstitial", o.interstitialFile, "PNG of an interstitial's countdown")->required();
    return command.Run(argc, argv, [&] { return lf::AdShots::Run(o); });
}
