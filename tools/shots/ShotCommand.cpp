/*
 * Registers the shared options and turns the outcome of a run into an exit code. The options are
 * bound by reference and filled only when Run parses, so the caller's session struct must live
 * until then. Run sets the content root before it calls the callback, which is where a session
 * gets built.
 */
#include "tools/shots/ShotCommand.h"

#include <iostream>
#include <stdexcept>

#include "app/OptionError.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"

namespace lf {

ShotCommand::ShotCommand(CLI::App& app, ShotSession::Options& session) : app_(app) {
    app.add_option("--data-dir", session.dataDir, "Scratch save folder")->required();
    app.add_option("--content-dir", content_, "Content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--level", session.level, "Start at this level")->check(CLI::Range(1, 100000));
    app.add_option("--width", session.width, "Window width")->check(CLI::Range(64, 4096));
    app.add_option("--height", session.height, "Window height")->check(CLI::Range(64, 4096));
}

int ShotCommand::Run(int argc, char** argv, const std::function<int()>& shoot) {
    try {
        app_.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as well, since CLI11 throws it as a ParseError; exit prints the text
        // and returns 0 for it.
        return app_.exit(e);
    }
    Assets::SetContentRoot(content_);
    try {
        return shoot();
    } catch (const OptionError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const ContentError& e) {
        std::cerr << "content error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "cannot run: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace lf
