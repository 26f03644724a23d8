#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/MathUtil.h"

namespace lf {

class Component;

// An operation bound to its component, in one of the shapes content can call.
using Operation = std::variant<std::function<void()>, std::function<void(bool)>, std::function<void(int)>,
                               std::function<void(float)>, std::function<void(int, float)>,
                               std::function<void(Vec2)>, std::function<void(std::string)>>;

// Components list the operations content may call by name:
//   void VisitOperations(OperationVisitor& v) override { v("StartGame", this, &GameLogic::StartGame); }
class OperationVisitor {
public:
    virtual ~OperationVisitor() = default;
    virtual void Visit(std::string_view name, Operation op) = 0;
    // Cheap test before the operation is bound; a visitor looking for one name says no to the rest.
    virtual bool Wants(std::string_view name) const {
        (void)name;
        return true;
    }

    template <class C, class... A>
    void operator()(std::string_view name, C* self, void (C::*fn)(A...)) {
        if (!Wants(name)) return;
        if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, std::string> && ...)) {
            Visit(name, std::function<void(std::string)>([self, fn](std::string s) { (self->*fn)(s); }));
        } else {
            Visit(name, std::function<void(std::decay_t<A>...)>(
                            [self, fn](std::decay_t<A>... a) { (self->*fn)(a...); }));
        }
    }
};

// The operation `name` of `component`, bound, or nothing.
std::optional<Operation> FindOperation(Component& component, std::string_view name);

}  // namespace lf
