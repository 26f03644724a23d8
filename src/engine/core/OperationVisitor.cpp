/*
 * Finds one operation by walking the component's own listing with a visitor that has only the
 * wanted name bound.
 */
#include "engine/core/OperationVisitor.h"

#include "engine/core/Component.h"

namespace lf {

namespace {
class Finder final : public OperationVisitor {
public:
    explicit Finder(std::string_view name) : name_(name) {}
    // After a match all later names are refused, so the first of two equal names wins.
    bool Wants(std::string_view name) const override { return !found && name == name_; }
    void Visit(std::string_view name, Operation op) override {
        if (name == name_ && !found) found = std::move(op);
    }
    std::optional<Operation> found;

private:
    std::string_view name_;
};
}  // namespace

std::optional<Operation> FindOperation(Component& component, std::string_view name) {
    Finder f(name);
    component.VisitOperations(f);
    return std::move(f.found);
}

}  // namespace lf
