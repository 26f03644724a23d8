/*
 * Declares the visitor that turns fields into JSON, the counterpart of JsonFieldReader.
 * WriteRecord is the entry point: it opens the object that the Visit calls fill, so a Visit
 * outside it has no container to write to.
 */
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace lf {

// Writes declared fields as the JSON a content file would hold, so a dump
// loads back into the same values.
class JsonFieldWriter final : public FieldVisitor {
public:
    using Json = nlohmann::ordered_json;
    using DescribeRef = std::function<std::string(const Object&)>;
    // The callback turns a referenced object into the string stored for it, so the caller decides
    // how references are spelled.
    explicit JsonFieldWriter(DescribeRef describe) : describe_(std::move(describe)) {}

    Json WriteRecord(RecordAccess& record);

    void Visit(std::string_view name, bool& v) override { Put(name, v); }
    void Visit(std::string_view name, int& v) override { Put(name, v); }
    void Visit(std::string_view name, float& v) override { Put(name, v); }
    void Visit(std::string_view name, std::string& v) override { Put(name, v); }
    void Visit(std::string_view name, Vec2& v) override { Put(name, Json::array({v.x, v.y})); }
    void Visit(std::string_view name, Vec3& v) override { Put(name, Json::array({v.x, v.y, v.z})); }
    void Visit(std::string_view name, Vec4& v) override { Put(name, Json::array({v.x, v.y, v.z, v.w})); }
    // Written as x, y, z, w, the order in which the reader takes four numbers.
    void Visit(std::string_view name, Quat& v) override { Put(name, Json::array({v.x, v.y, v.z, v.w})); }
    void VisitRef(std::string_view name, RefAccess& r) override;
    void VisitAsset(std::string_view name, AssetAccess& a) override;
    void VisitEvent(std::string_view name, EventHookBase& e) override;
    void VisitArray(std::string_view name, ArrayAccess& a) override;
    void VisitRecord(std::string_view name, RecordAccess& r) override;

private:
    void Put(std::string_view name, Json value);
    // Containers still open, innermost last. They are locals of the calls that pushed them, so
    // each call pops its own before it returns.
    std::vector<Json*> stack_;
    DescribeRef describe_;
};

}  // namespace lf
