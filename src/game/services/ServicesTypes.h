#pragma once

namespace lf {

// Registers the service components (configuration, adverts). Idempotent.
void RegisterServicesTypes();

}  // namespace lf
