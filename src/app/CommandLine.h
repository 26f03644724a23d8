#pragma once
#include <optional>
#include <string>

#include "AppOptions.h"

namespace lf {

// Reads the command line into AppOptions. A bad flag or value prints the
// usage and the fault; the caller exits with the code given.
class CommandLine {
public:
    struct Result {
        std::optional<AppOptions> options;
        int exitCode = 0;  // meaningful when options is empty
    };
    static Result Parse(int argc, char** argv);
};

}  // namespace lf
