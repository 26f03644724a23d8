#pragma once
#include <string>

#include "engine/core/MathUtil.h"

namespace lf {

// One advert a network can serve: what the overlay draws for it.
struct AdCreative {
    std::string title;    // the advertised game's name
    std::string tagline;  // one line under it
    std::string icon;     // sprite content path of its icon
    Vec4 color{1, 1, 1, 1};  // the advert's theme colour
};

}  // namespace lf
