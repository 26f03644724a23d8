#pragma once
#include <string>

namespace lf {

// Plays the game in a window at a fixed frame time and photographs the
// adverts as a player meets them: the banner under the menu, a rewarded
// video card halfway through (opened by the money button), and an
// interstitial during its countdown. Taps go through the UI pointer path.
// For the pictures in docs/.
class AdShots {
public:
    struct Options {
        std::string bannerFile;
        std::string videoFile;
        std::string interstitialFile;
        std::string dataDir;
        int level = 3;
        int width = 720;
        int height = 1280;
    };

    // Returns the process exit code; 1 when an advert never came.
    static int Run(const Options& options);
};

}  // namespace lf
