#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>

#include "app/OptionError.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "tools/adshots/AdShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the adverts: the banner, a rewarded video card and an interstitial"};
    lf::AdShots::Options o;
    std::string content;
    app.add_option("--banner", o.bannerFile, "PNG of the menu with its banner")->required();
    app.add_option("--video", o.videoFile, "PNG of a rewarded video halfway")->required();
    app.add_option("--interstitial", o.interstitialFile, "PNG of an interstitial's countdown")->required();
    app.add_option("--data-dir", o.dataDir, "Scratch save folder")->required();
    app.add_option("--content-dir", content, "Content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--level", o.level, "Start at this level")->check(CLI::Range(1, 100000));
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 4096));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 4096));
    CLI11_PARSE(app, argc, argv);
    lf::Assets::SetContentRoot(content);
    try {
        return lf::AdShots::Run(o);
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
