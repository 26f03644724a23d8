#pragma once

namespace lf {

// Registers the local ad network's components and its settings loader. Idempotent.
void RegisterAdsTypes();

}  // namespace lf
