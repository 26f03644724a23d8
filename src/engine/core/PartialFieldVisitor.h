#pragma once
#include "engine/core/FieldVisitor.h"

namespace lf {

// A field visitor that passes over every kind of field; visitors looking for
// one field or one kind override only what they read.
class PartialFieldVisitor : public FieldVisitor {
public:
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Vec2&) override {}
    void Visit(std::string_view, Vec3&) override {}
    void Visit(std::string_view, Vec4&) override {}
    void Visit(std::string_view, Quat&) override {}
    void VisitRef(std::string_view, RefAccess&) override {}
    void VisitAsset(std::string_view, AssetAccess&) override {}
    void VisitEvent(std::string_view, EventHookBase&) override {}
    void VisitArray(std::string_view, ArrayAccess&) override {}
    void VisitRecord(std::string_view, RecordAccess&) override {}
};

}  // namespace lf
