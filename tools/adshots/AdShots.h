#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the adverts as a player meets them: the banner under the menu,
// a rewarded video card halfway through (opened by the money button), and an
// interstitial during its countdown. For the pictures in docs/.
class AdShots {
public:
    struct Options {
        std::string bannerFile;
        std::string videoFile;
        std::string interstitialFile;
        ShotSession::Options session{.level = 3};
    };

    // Returns the process exit code; 1 when an advert never came.
    static int Run(const Options& options);
};

}  // namespace lf
