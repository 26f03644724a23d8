#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RefPath.h"

namespace lf {

// Sets declared fields from a JSON object of a content file. Absent keys keep
// the field's value; a key no field declares, or a value of the wrong kind, is
// a ContentError naming the file and the JSON path.
class JsonFieldReader final : public FieldVisitor {
public:
    using Json = nlohmann::ordered_json;
    JsonFieldReader(std::string file, RefPath::Context refs) : file_(std::move(file)), refs_(refs) {}

    // Reads every declared field of `record` from `object`; `ignored` keys
    // belong to the caller (such as "type").
    void ReadRecord(const Json& object, const std::string& pointer, RecordAccess& record,
                    const std::set<std::string>& ignored = {});

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, Vec2& v) override;
    void Visit(std::string_view name, Vec3& v) override;
    void Visit(std::string_view name, Vec4& v) override;
    void Visit(std::string_view name, Quat& v) override;
    void VisitRef(std::string_view name, RefAccess& r) override;
    void VisitAsset(std::string_view name, AssetAccess& a) override;
    void VisitEvent(std::string_view name, EventHookBase& e) override;
    void VisitArray(std::string_view name, ArrayAccess& a) override;
    void VisitRecord(std::string_view name, RecordAccess& r) override;
    [[noreturn]] void Reject(std::string_view name, const std::string& what) override;

    [[noreturn]] void Fail(const std::string& pointer, const std::string& what) const;
    static StaticArg ToStaticArg(const Json& j);
    static std::string KindOf(const Json& j);

private:
    struct Frame {
        const Json* value;
        std::string pointer;
        std::set<std::string> used;
    };
    // The value for `name` in the current frame, or nullptr when absent.
    const Json* Take(std::string_view name, std::string& pointer);
    template <int N>
    void ReadFloats(std::string_view name, float* out);

    std::string file_;
    RefPath::Context refs_;
    std::vector<Frame> frames_;
};

}  // namespace lf
