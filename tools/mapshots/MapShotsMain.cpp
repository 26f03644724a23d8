#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>

#include "app/OptionError.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "tools/mapshots/MapShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the progress bar, the world map after a won level and its bonus offer"};
    lf::MapShots::Options o;
    std::string content;
    app.add_option("--bar", o.barFile, "PNG of the menu with its progress bar")->required();
    app.add_option("--map", o.mapFile, "PNG of the map after a won level")->required();
    app.add_option("--offer", o.offerFile, "PNG of the bonus offer")->required();
    app.add_option("--data-dir", o.dataDir, "Scratch save folder")->required();
    app.add_option("--content-dir", content, "Content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--level", o.level, "The level just won on the map")->check(CLI::Range(1, 100000));
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 4096));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 4096));
    CLI11_PARSE(app, argc, argv);
    lf::Assets::SetContentRoot(content);
    try {
        return lf::MapShots::Run(o);
    } catch (const lf::OptionError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const lf::ContentError& e) {
        std::cerr << "content error: " << e.what() << "\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cerr << "cannot run: " << e.what() << "\n";
        return 1;
    }
}
