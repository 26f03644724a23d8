#pragma once

namespace lf {

// Registers the persistence components and the cipher settings loader.
// Safe to call more than once.
void RegisterPersistenceTypes();

}  // namespace lf
