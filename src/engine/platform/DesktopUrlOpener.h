#pragma once
#include <string>
#include <vector>

namespace lf {

// Opens a web page with the desktop's own URL opener (xdg-open). The URL is
// one argument of the program, run directly and never through a shell, so
// nothing in it can add a command; text that is not an http or https URL,
// or that could read as an option, is refused.
class DesktopUrlOpener {
public:
    static constexpr const char* kProgram = "xdg-open";

    static bool Open(const std::string& url);
    // The argument vector Open runs (program first); empty when refused.
    static std::vector<std::string> Arguments(const std::string& url);
};

}  // namespace lf
