#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lf {

class Component;

// Component types content can name. Each subsystem registers its own types
// in one function (RegisterPhysicsTypes, ...), called at start-up and by tests.
class TypeRegistry {
public:
    struct Entry {
        std::function<std::unique_ptr<Component>()> create;
        std::function<bool(const Component&)> isInstance;
    };

    template <class T>
    static void Add() {
        Entries()[std::string(T::kTypeName)] = {
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    }
    static const Entry* Find(std::string_view name);
    static bool IsA(const Component& c, std::string_view typeName);

private:
    static std::map<std::string, Entry, std::less<>>& Entries();
};

}  // namespace lf
