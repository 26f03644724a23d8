/*
 * Turns an operation name from content into a callable and adds it to a hook. An object offers
 * only the operation spelled out here, while a component offers SetEnabled plus whatever
 * FindOperation finds. AddPersistent picks the lookup by the target's dynamic type, then lets the
 * concrete hook bind the result to its own arguments.
 */
#include "engine/core/EventHook.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace lf {

namespace {
std::optional<Operation> ObjectOperation(GameObject& g, const std::string& op) {
    if (op == "SetActive") {
        Ref<GameObject> ref(&g);
        return Operation(std::function<void(bool)>([ref](bool v) {
            if (ref) ref->SetActive(v);
        }));
    }
    return std::nullopt;
}

std::optional<Operation> ComponentOperation(Component& c, const std::string& op) {
    if (op == "SetEnabled") {
        Ref<Component> ref(&c);
        return Operation(std::function<void(bool)>([ref](bool v) {
            if (ref) ref->SetEnabled(v);
        }));
    }
    return FindOperation(c, op);
}
}  // namespace

std::string EventHookBase::AddPersistent(Object& target, const std::string& operation, StaticArg arg) {
    std::optional<Operation> op;
    if (auto* g = dynamic_cast<GameObject*>(&target)) {
        op = ObjectOperation(*g, operation);
        if (!op) return "the object has no operation '" + operation + "' (objects offer SetActive)";
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        op = ComponentOperation(*c, operation);
        if (!op) return std::string(c->TypeName()) + " has no operation '" + operation + "'";
    } else {
        return "the target is neither an object nor a component";
    }
    // Binding comes first, so a refused operation leaves no record. EventHook::Invoke pairs
    // bound_[i] with persistent_[i], so both lists must grow together.
    if (!Bind(std::move(*op), arg)) return "operation '" + operation + "' does not take the hook's arguments";
    persistent_.push_back({Ref<Object>(&target), operation, std::move(arg)});
    return {};
}

}  // namespace lf
