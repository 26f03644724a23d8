#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Ref.h"

namespace lf {

class Object;

// A fixed argument content gives a listener instead of the hook's own.
using StaticArg = std::variant<std::monostate, bool, int, float, std::string>;

// The part of an event hook that content fills: calls of named operations on
// scene objects, kept as weak references so a destroyed target is skipped.
class EventHookBase {
public:
    struct Persistent {
        Ref<Object> target;
        std::string operation;
        StaticArg arg;
    };
    virtual ~EventHookBase() = default;
    const std::vector<Persistent>& persistent() const { return persistent_; }
    // Binds `operation` of `target` (a component, or an object for its own
    // operations such as "SetActive"); returns an error text, empty on success.
    std::string AddPersistent(Object& target, const std::string& operation, StaticArg arg);
    void ClearPersistent() {
        persistent_.clear();
        ClearBound();
    }

protected:
    virtual bool Bind(Operation op, const StaticArg& arg) = 0;
    virtual void ClearBound() = 0;
    bool TargetAlive(size_t i) const { return static_cast<bool>(persistent_[i].target); }

private:
    std::vector<Persistent> persistent_;
};

// A hook may carry one scene object or component (`EventHook<Arms*>`), which
// content passes to an operation taking that type (`SetArms`); the carried
// type must be complete where the hook's owner is built.
template <class... A>
class EventHook final : public EventHookBase {
public:
    using Listener = std::function<void(A...)>;
    static constexpr bool kCarriesObject = sizeof...(A) == 1 && (std::is_pointer_v<A> && ...);

    int AddListener(Listener l) {
        listeners_.push_back({nextId_, std::move(l)});
        return nextId_++;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const auto& e) { return e.id == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return bound_.size() + listeners_.size(); }

    // Content listeners first, in order, then those added by code.
    void Invoke(A... args) {
        auto bound = bound_;
        for (size_t i = 0; i < bound.size(); ++i) {
            if (i < persistent().size() && TargetAlive(i)) bound[i](args...);
        }
        auto listeners = listeners_;
        for (auto& e : listeners) e.fn(args...);
    }

protected:
    bool Bind(Operation op, const StaticArg& arg) override {
        Listener l;
        std::visit(
            [&](auto& fn) {
                using F = std::decay_t<decltype(fn)>;
                if constexpr (std::is_same_v<F, std::function<void()>>) {
                    l = [fn](A...) { fn(); };
                } else if constexpr (std::is_same_v<F, ObjectCall>) {
                    if constexpr (kCarriesObject) {
                        if (std::holds_alternative<std::monostate>(arg)) l = [fn](A... o) { fn(static_cast<Object*>(o)...); };
                    }
                } else if constexpr (std::is_same_v<F, std::function<void(A...)>> && sizeof...(A) > 0) {
                    if (std::holds_alternative<std::monostate>(arg)) l = fn;
                }
                if (!l) l = StaticCall(fn, arg);
            },
            op);
        if (!l) return false;
        bound_.push_back(std::move(l));
        return true;
    }
    void ClearBound() override { bound_.clear(); }

private:
    template <class F>
    static Listener StaticCall(const F& fn, const StaticArg& arg) {
        Listener l;
        auto bindWith = [&](auto value) {
            if constexpr (std::is_invocable_v<F, decltype(value)>) {
                l = [fn, value](A...) { fn(value); };
            }
        };
        if (auto* b = std::get_if<bool>(&arg)) {
            if constexpr (std::is_same_v<F, std::function<void(bool)>>) bindWith(*b);
        } else if (auto* i = std::get_if<int>(&arg)) {
            if constexpr (std::is_same_v<F, std::function<void(int)>>) bindWith(*i);
            if constexpr (std::is_same_v<F, std::function<void(float)>>) bindWith(static_cast<float>(*i));
        } else if (auto* f = std::get_if<float>(&arg)) {
            if constexpr (std::is_same_v<F, std::function<void(float)>>) bindWith(*f);
        } else if (auto* s = std::get_if<std::string>(&arg)) {
            if constexpr (std::is_same_v<F, std::function<void(std::string)>>) bindWith(*s);
        }
        return l;
    }

    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Listener> bound_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace lf
