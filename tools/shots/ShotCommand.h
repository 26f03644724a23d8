#pragma once
#include <functional>

#include <CLI/CLI.hpp>

#include "tools/shots/ShotSession.h"

namespace lf {

// The command line every screenshot command shares: the save and content
// folders, the start level and the window size, and one exit code for each
// kind of failure.
class ShotCommand {
public:
    // Adds the shared options to `app`, filling `session`.
    ShotCommand(CLI::App& app, ShotSession::Options& session);

    // Reads the command line, points the game at the content and runs
    // `shoot`; its exit code, 2 for a wrong option, 1 for bad content or a
    // missing display.
    int Run(int argc, char** argv, const std::function<int()>& shoot);

private:
    CLI::App& app_;
    std::string content_;
};

}  // namespace lf
