#include "engine/render/gl/MaskFlag.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

namespace {

class BoolField final : public FieldVisitor {
public:
    explicit BoolField(std::string_view name) : name_(name) {}
    bool value = true;

    void Visit(std::string_view name, bool& v) override {
        if (name == name_) value = v;
    }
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

private:
    std::string_view name_;
};

}  // namespace

bool MaskFlag::IsMask(const Component& component) { return component.TypeName() == "Mask"; }

bool MaskFlag::ShowsGraphic(Component& mask) {
    BoolField field("showMaskGraphic");
    mask.VisitFields(field);
    return field.value;
}

}  // namespace lf
