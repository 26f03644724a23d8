#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>

#include "app/OptionError.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "tools/propshots/PropShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs a prop of a level at work: a trap set off, a barrel blown up"};
    lf::PropShots::Options o;
    std::string content;
    app.add_option("--shot", o.shotFile, "PNG of what follows the strike")->required();
    app.add_option("--data-dir", o.dataDir, "Scratch save folder")->required();
    app.add_option("--content-dir", content, "Content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--level", o.level, "Start at this level")->check(CLI::Range(1, 100000));
    app.add_option("--seed", o.seed, "Seed of the game's random source");
    app.add_option("--prop", o.prop, "The place of the first section's prop to strike (Trap0, Barrel0, ...)")
        ->required();
    app.add_option("--after-frames", o.afterFrames, "Frames from the strike to the picture")->check(CLI::Range(1, 1200));
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 4096));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 4096));
    CLI11_PARSE(app, argc, argv);
    lf::Assets::SetContentRoot(content);
    try {
        return lf::PropShots::Run(o);
    } catch (const lf::OptionError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const lf::ContentError& e) {
        std::cerr << "content error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}
