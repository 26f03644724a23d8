#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace lf {

// A weak, generation-checked reference. Once its target is destroyed it reads
// as none for every holder, without any holder being told.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    Ref(T& p) : id_(static_cast<const Object&>(p).id()) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a none reference");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }

private:
    ObjectId id_;
};

}  // namespace lf
