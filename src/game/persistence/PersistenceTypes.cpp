/*
 * Makes SaveSystem and Parameter known to the type registry and ties SaveSettings assets to their
 * Load function, which SaveSystem's settings field relies on.
 */
#include "game/persistence/PersistenceTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveSettings.h"
#include "game/persistence/SaveSystem.h"

namespace lf {

void RegisterPersistenceTypes() {
    TypeRegistry::Add<SaveSystem>();
    TypeRegistry::Add<Parameter>();
    Assets::RegisterLoader<SaveSettings>(&SaveSettings::Load);
}

}  // namespace lf
