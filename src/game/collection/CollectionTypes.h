#pragma once

namespace lf {

// Registers the collection components. Idempotent.
void RegisterCollectionTypes();

}  // namespace lf
