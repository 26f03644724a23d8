#pragma once
#include <stdexcept>
#include <string>

namespace lf {

// A command-line value that only the loaded content can refuse (a bonus
// template that does not exist). main() prints it and exits with 2, as for
// any other bad flag.
class OptionError : public std::runtime_error {
public:
    explicit OptionError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace lf
