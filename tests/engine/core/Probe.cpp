/*
 * Registers the component types and the template loader that tests with JSON content need.
 */
#include "Probe.h"

#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace lf::test {

void RegisterTestTypes() {
    TypeRegistry::Add<Probe>();
    TypeRegistry::Add<Route>();
    Template::RegisterLoader();
}

}  // namespace lf::test
