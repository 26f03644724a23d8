/*
 * Keeps one table of component types by name, built on first use, so registration does not depend
 * on static initialisation order. IsA tries the component's own name before the registered
 * dynamic_cast test; an unregistered name matches no other way.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace lf {

std::map<std::string, TypeRegistry::Entry, std::less<>>& TypeRegistry::Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

const TypeRegistry::Entry* TypeRegistry::Find(std::string_view name) {
    auto& e = Entries();
    auto it = e.find(name);
    return it == e.end() ? nullptr : &it->second;
}

bool TypeRegistry::IsA(const Component& c, std::string_view typeName) {
    if (c.TypeName() == typeName) return true;
    const Entry* e = Find(typeName);
    return e && e->isInstance(c);
}

}  // namespace lf
