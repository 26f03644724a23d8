#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace lf::tools {

// lashfall-icons: draws the icons of ui/icons/icons.json into the icon
// folder (recording their sources), or checks the committed ones.
class IconTool {
public:
    struct Options {
        std::filesystem::path contentRoot = "content";
        bool isCheck = false;
        std::vector<std::string> only;  // icon files to draw; all when empty
        std::filesystem::path outDir;   // elsewhere than the icon folder (sources are then left alone)
        std::filesystem::path sheet;    // only lay the committed icons side by side into this PNG
    };
    // The exit code: 0 done, 1 faults (named on stderr).
    static int Run(const Options& options);
};

}  // namespace lf::tools
