/*
 * Maps each ad format to its text name, and a value outside the enum to "?".
 */
#include "engine/ads/TypeAdUnit.h"

namespace lf {

std::string_view AdUnitName(TypeAdUnit unit) {
    switch (unit) {
        case TypeAdUnit::RewardedVideo: return "rewarded_video";
        case TypeAdUnit::Interstitial: return "interstitial";
        case TypeAdUnit::Banner: return "banner";
    }
    return "?";
}

}  // namespace lf
