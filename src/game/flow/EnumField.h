#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace lf {

// Enumerations travel through content as whole numbers; a number outside
// `first`..`last` is refused with the field's name instead of becoming a
// value no switch handles.
template <class E>
void VisitEnum(FieldVisitor& v, std::string_view name, E& value, E last, E first = E{}) {
    v(name, value);
    const int n = static_cast<int>(value);
    if (n < static_cast<int>(first) || n > static_cast<int>(last)) {
        v.Reject(name, "must be a whole number from " + std::to_string(static_cast<int>(first)) + " to " +
                           std::to_string(static_cast<int>(last)));
        value = first;
    }
}

template <class E>
void VisitEnumArray(FieldVisitor& v, std::string_view name, std::vector<E>& values, E last, E first = E{}) {
    v(name, values);
    for (E& value : values) {
        const int n = static_cast<int>(value);
        if (n >= static_cast<int>(first) && n <= static_cast<int>(last)) continue;
        v.Reject(name, "holds " + std::to_string(n) + "; each element must be a whole number from " +
                           std::to_string(static_cast<int>(first)) + " to " + std::to_string(static_cast<int>(last)));
        value = first;
    }
}

}  // namespace lf
