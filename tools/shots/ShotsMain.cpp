#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>

#include "app/OptionError.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "tools/shots/StrikeShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the whip at work: a strike in mid-air and a held drag"};
    lf::StrikeShots::Options o;
    std::string content;
    app.add_option("--strike", o.strikeFile, "PNG of the strike")->required();
    app.add_option("--drag", o.dragFile, "PNG of the drag")->required();
    app.add_option("--data-dir", o.dataDir, "Scratch save folder")->required();
    app.add_option("--content-dir", content, "Content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--level", o.level, "Start at this level")->check(CLI::Range(1, 100000));
    app.add_option("--weapon", o.weapon, "Play with this whip of the weapon switch (base, electric, ...)");
    app.add_option("--after", o.afterFile, "PNG taken --after-frames after the strike's picture");
    app.add_option("--after-frames", o.afterFrames, "Frames from the strike's picture to --after")
        ->check(CLI::Range(1, 600));
    app.add_option("--drag-frames", o.dragFrames, "Frames the drag is held, once moved, before its picture")
        ->check(CLI::Range(1, 1200));
    app.add_option("--drag-scale", o.dragScale, "How far the finger goes in the drag, times the usual")
        ->check(CLI::Range(0.1f, 10.0f));
    app.add_option("--zone", o.zone, "Strike this hit zone of the enemy, by name (LeftForeArm, Head, ...)");
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 4096));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 4096));
    CLI11_PARSE(app, argc, argv);
    lf::Assets::SetContentRoot(content);
    try {
        return lf::StrikeShots::Run(o);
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
