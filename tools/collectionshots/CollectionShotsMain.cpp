/*
 * Command line entry for the collection's pictures: only the rate prompt's path is required, and a
 * picture whose path is left out stays empty in the options, by which CollectionShots::Run decides
 * what to skip.
 */
#include "tools/collectionshots/CollectionShots.h"
#include "tools/shots/ShotCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the collection's screens: the rate prompt, the missions panel and a mission's toast"};
    lf::CollectionShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--rate", o.rateFile, "PNG of the rate prompt with four stars chosen")->required();
    app.add_option("--missions", o.missionsFile, "PNG of the missions panel");
    app.add_option("--toast", o.toastFile, "PNG of a completed mission's toast");
    app.add_option("--gems", o.gemsFile, "PNG of the gem panel with two gems owned");
    return command.Run(argc, argv, [&] { return lf::CollectionShots::Run(o); });
}
