#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace lf {

class Component;

// An operation that takes one scene object or component (`SetArms(Arms*)`).
// It is called with any Object and does nothing for one of another type,
// so a hook carrying objects can only ever pass what the operation takes.
struct ObjectCall {
    std::function<void(Object*)> fn;
    std::string typeName;  // the type the operation takes, for error texts
    void operator()(Object* o) const { fn(o); }
};

// An operation bound to its component, in one of the shapes content can call.
using Operation = std::variant<std::function<void()>, std::function<void(bool)>, std::function<void(int)>,
                               std::function<void(float)>, std::function<void(int, float)>,
                               std::function<void(Vec2)>, std::function<void(std::string)>, ObjectCall>;

namespace detail {
// T* or T& with T an Object: the shapes an object-carrying operation takes.
template <class A>
struct ObjectArg {
    static constexpr bool value = false;
};
template <class T>
struct ObjectArg<T*> {
    static constexpr bool value = std::is_base_of_v<Object, T>;
    using Type = T;
};
template <class T>
struct ObjectArg<T&> {
    static constexpr bool value = std::is_base_of_v<Object, T> && !std::is_const_v<T>;
    using Type = T;
};
}  // namespace detail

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
        if constexpr (sizeof...(A) == 1 && (detail::ObjectArg<A>::value && ...)) {
            Visit(name, BindObject<C, A...>(self, fn));
        } else if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, std::string> && ...)) {
            Visit(name, std::function<void(std::string)>([self, fn](std::string s) { (self->*fn)(s); }));
        } else {
            Visit(name, std::function<void(std::decay_t<A>...)>(
                            [self, fn](std::decay_t<A>... a) { (self->*fn)(a...); }));
        }
    }

private:
    template <class C, class A>
    static ObjectCall BindObject(C* self, void (C::*fn)(A)) {
        using T = typename detail::ObjectArg<A>::Type;
        ObjectCall op;
        op.typeName = typeid(T).name();
        if constexpr (requires { T::kTypeName; }) op.typeName = std::string(T::kTypeName);
        op.fn = [self, fn](Object* o) {
            T* t = dynamic_cast<T*>(o);
            if (!t) return;
            if constexpr (std::is_pointer_v<A>) {
                (self->*fn)(t);
            } else {
                (self->*fn)(*t);
            }
        };
        return op;
    }
};

// The operation `name` of `component`, bound, or nothing.
std::optional<Operation> FindOperation(Component& component, std::string_view name);

}  // namespace lf
