/*
 * Command-line entry that sets the session's level and portrait size, declares the three required
 * picture paths and passes both to MapShots::Run.
 */
#include <CLI/CLI.hpp>

#include "tools/mapshots/MapShots.h"
#include "tools/shots/ShotCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the progress bar, the world map after a won level and its bonus offer"};
    lf::ShotSession::Options session;
    session.level = 7;
    session.width = 540;
    session.height = 960;
    lf::MapShots::Options o;
    lf::ShotCommand command(app, session);
    app.add_option("--bar", o.barFile, "PNG of the menu with its progress bar")->required();
    app.add_option("--map", o.mapFile, "PNG of the map after a won level")->required();
    app.add_option("--offer", o.offerFile, "PNG of the bonus offer")->required();
    // Captured by reference, so the values used are those held when the lambda is called.
    return command.Run(argc, argv, [&] { return lf::MapShots::Run(session, o); });
}
