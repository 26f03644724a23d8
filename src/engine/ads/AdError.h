#pragma once
#include <string>

namespace lf {

// Why an ad could not be loaded or shown, as the mediation service reports it.
struct AdError {
    int code = 0;
    std::string description;

    bool operator==(const AdError&) const = default;
};

}  // namespace lf
