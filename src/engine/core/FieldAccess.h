#pragma once
#include <string>
#include <string_view>

namespace lf {

class FieldVisitor;
class Object;

// Type-erased views of the field kinds that need more than a value.

// A Ref field. Assign accepts an object or a component and converts it to the
// field's target type (an object's component, a component's object); false
// when the target has no such part.
struct RefAccess {
    virtual ~RefAccess() = default;
    virtual Object* Get() const = 0;
    virtual bool Assign(Object* target) = 0;
    virtual std::string_view TargetType() const = 0;
};

// An asset field: a shared, read-only resource known by its content path.
struct AssetAccess {
    virtual ~AssetAccess() = default;
    virtual const std::string& Path() const = 0;
    virtual void Load(const std::string& path) = 0;  // throws ContentError
    virtual void Clear() = 0;
};

struct ArrayAccess {
    virtual ~ArrayAccess() = default;
    virtual size_t Size() const = 0;
    virtual bool Resize(size_t n) = 0;  // false for a fixed size
    virtual void VisitElement(size_t i, FieldVisitor& v) = 0;
};

struct RecordAccess {
    virtual ~RecordAccess() = default;
    virtual void VisitFields(FieldVisitor& v) = 0;
};

}  // namespace lf
