#pragma once

namespace lf {

// Banner sizes the mediation service offers. `Banner` is the standard strip
// (320 by 50 density-independent points, the phone's width on our canvas).
enum class TypeBannerSize { Banner = 0, Large = 1 };

// Where the banner sits.
enum class TypeBannerPosition { Bottom = 0, Top = 1 };

}  // namespace lf
