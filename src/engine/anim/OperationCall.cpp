/*
 * Calls an operation of whatever signature with a single event argument. Invoke selects a branch
 * by the function type held in the variant, and IntOf and FloatOf convert the argument for the
 * numeric shapes.
 */
#include "engine/anim/OperationCall.h"

namespace lf {

int OperationCall::IntOf(const StaticArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
    return 0;
}

float OperationCall::FloatOf(const StaticArg& arg) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return 0;
}

void OperationCall::Invoke(const Operation& op, const StaticArg& arg) {
    std::visit(
        [&](const auto& fn) {
            using F = std::decay_t<decltype(fn)>;
            if constexpr (std::is_same_v<F, std::function<void()>>) {
                fn();
            } else if constexpr (std::is_same_v<F, std::function<void(bool)>>) {
                fn(IntOf(arg) != 0);
            } else if constexpr (std::is_same_v<F, std::function<void(int)>>) {
                fn(IntOf(arg));
            } else if constexpr (std::is_same_v<F, std::function<void(float)>>) {
                fn(FloatOf(arg));
            } else if constexpr (std::is_same_v<F, std::function<void(int, float)>>) {
                // The one argument fills both parameters: 2.5 is passed as 2 and 2.5.
                fn(IntOf(arg), FloatOf(arg));
            } else if constexpr (std::is_same_v<F, std::function<void(Vec2)>>) {
                fn(Vec2(FloatOf(arg)));
            } else if constexpr (std::is_same_v<F, ObjectCall>) {
                // An animation event carries no object: there is nothing to pass.
            } else {
                // The remaining shapes must accept a string, or this branch does not compile.
                // Numbers are not turned into text; they arrive as an empty string.
                auto* s = std::get_if<std::string>(&arg);
                fn(s ? *s : std::string());
            }
        },
        op);
}

}  // namespace lf
