#pragma once

namespace lf {

// Registers the platform services' component and settings loaders. Idempotent.
void RegisterPlatformServiceTypes();

}  // namespace lf
