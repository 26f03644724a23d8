/*
 * Finds out about a mask through its type name and a visit over its fields, keeping the one bool
 * whose name matches.
 */
#include "engine/render/gl/MaskFlag.h"

#include "engine/core/Component.h"
#include "engine/core/PartialFieldVisitor.h"

namespace lf {

namespace {

class BoolField final : public PartialFieldVisitor {
public:
    explicit BoolField(std::string_view name) : name_(name) {}
    bool value = true;

    using PartialFieldVisitor::Visit;
    void Visit(std::string_view name, bool& v) override {
        if (name == name_) value = v;
    }

private:
    // A view, not a copy: the text must outlive the visitor, as a string literal does.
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
