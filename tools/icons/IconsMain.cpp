/*
 * Parses the command line into IconTool::Options, runs the tool and returns its exit code, or
 * prints a caught exception to stderr and returns 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "tools/icons/IconTool.h"

// lashfall-icons: the shop's icons, drawn offscreen from the game's own models.
int main(int argc, char** argv) {
    CLI::App app{"Draws the icons listed in ui/icons/icons.json, or checks the committed ones"};
    lf::tools::IconTool::Options o;
    std::string content = "content";
    std::string out;
    std::string sheet;
    app.add_option("--content-dir", content, "Content folder")->check(CLI::ExistingDirectory);
    app.add_flag("--check", o.isCheck, "Check the committed icons without drawing");
    app.add_option("--only", o.only, "Draw only these icon files (whip_base.png ...)");
    app.add_option("--out", out, "Write the pictures into this folder instead of the content");
    app.add_option("--sheet", sheet, "Only lay the committed icons side by side into this PNG");
    // The macro itself returns from main on a bad option or --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    lf::Log::SetQuiet(true);
    // The strings become paths only after parsing has filled them. Without --out or --sheet the
    // path stays empty, which IconTool reads as not asked for.
    o.contentRoot = content;
    o.outDir = out;
    o.sheet = sheet;
    try {
        return lf::tools::IconTool::Run(o);
    } catch (const lf::ContentError& e) {
        std::cerr << "lashfall-icons: content error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "lashfall-icons: " << e.what() << "\n";
        return 1;
    }
}
