/*
 * Reads the command line, points the asset system at the content folder and has LevelPreview write
 * the picture, turning any exception into a message and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "tools/preview/LevelPreview.h"

// lashfall-preview: draws a level template from above and from the
// player's first stage point into a PNG, offscreen.
int main(int argc, char** argv) {
    CLI::App app{"Draws a level template into a PNG"};
    lf::tools::LevelPreview::Options o;
    std::string content = "content";
    std::string out;
    app.add_option("level", o.level, "Level template, as a content path")->required();
    app.add_option("--world", o.world, "World scenery template, as a content path");
    // Rejected at parsing when the folder does not exist, before a window is created.
    app.add_option("--content-dir", content, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "PNG file to write")->required();
    app.add_option("--width", o.width, "Width of each half")->check(CLI::Range(64, 4096));
    app.add_option("--height", o.height, "Height")->check(CLI::Range(64, 4096));
    CLI11_PARSE(app, argc, argv);
    lf::Log::SetQuiet(true);
    // Has to precede the preview, which resolves the level and world paths against this root.
    lf::Assets::SetContentRoot(content);
    try {
        // Constructed inside the try so that a failure to open the window is reported like broken
        // content.
        lf::tools::LevelPreview preview(o);
        preview.Write(out);
    } catch (const std::exception& e) {
        std::cerr << "lashfall-preview: " << e.what() << "\n";
        return 1;
    }
    std::cout << "wrote " << out << "\n";
    return 0;
}
