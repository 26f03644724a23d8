#pragma once
#include <string>

#include "engine/core/ObjectRegistry.h"

namespace lf {

// Anything a Ref can point at: scene objects and components. Not copyable:
// identity is the registry slot.
class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Release(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Marks the object dead for every Ref before its memory goes.
    void ReleaseId() { ObjectRegistry::Release(id_); }

private:
    ObjectId id_;
};

}  // namespace lf
