/*
 * Reads typed values out of JSON objects and turns a wrong shape into an exception that carries
 * the file and path. The getters look the key up with Find, check the kind of value and then
 * convert it; Fail throws, so the code after a check can rely on it. Call RequireObject before the
 * getters, because looking up a key in something that is not an object just reports it as missing.
 */
#include "engine/anim/JsonChecks.h"

#include <climits>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/JsonFieldReader.h"

namespace lf {

void JsonChecks::Fail(const std::string& pointer, const std::string& what) const {
    throw ContentError(file_, pointer, what);
}

void JsonChecks::RequireObject(const Json& j, const std::string& pointer) const {
    if (!j.is_object()) Fail(pointer, "expected an object, got " + JsonFieldReader::KindOf(j));
}

void JsonChecks::RequireArray(const Json& j, const std::string& pointer) const {
    if (!j.is_array()) Fail(pointer, "expected an array, got " + JsonFieldReader::KindOf(j));
}

void JsonChecks::OnlyKeys(const Json& object, const std::string& pointer,
                          std::initializer_list<std::string_view> allowed) const {
    // Needs an object, since it.key() throws the JSON library's own error on other kinds. The
    // first unknown key ends the walk.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) Fail(Child(pointer, it.key()), "unknown key '" + it.key() + "'");
    }
}

// The pointer leads into the object itself, so it is good as long as the object lives unchanged.
const JsonChecks::Json* JsonChecks::Find(const Json& object, std::string_view key) const {
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

std::string JsonChecks::String(const Json& object, const std::string& pointer, std::string_view key) const {
    const Json* j = Find(object, key);
    if (!j) Fail(Child(pointer, key), "missing; expected a string");
    if (!j->is_string()) Fail(Child(pointer, key), "expected a string, got " + JsonFieldReader::KindOf(*j));
    return j->get<std::string>();
}

std::string JsonChecks::String(const Json& object, const std::string& pointer, std::string_view key,
                               const std::string& fallback) const {
    // Absence alone gives the fallback: a key that is present with null goes on to the required
    // form and is refused there.
    if (!Find(object, key)) return fallback;
    return String(object, pointer, key);
}

float JsonChecks::Number(const Json& object, const std::string& pointer, std::string_view key) const {
    const Json* j = Find(object, key);
    if (!j) Fail(Child(pointer, key), "missing; expected a number");
    if (!j->is_number()) Fail(Child(pointer, key), "expected a number, got " + JsonFieldReader::KindOf(*j));
    const double d = j->get<double>();
    // The limit of 1e30 lies well inside float's range of about 3.4e38, so the cast below cannot
    // overflow.
    if (!std::isfinite(d) || std::abs(d) > 1e30) Fail(Child(pointer, key), "number out of range");
    return static_cast<float>(d);
}

float JsonChecks::Number(const Json& object, const std::string& pointer, std::string_view key, float fallback) const {
    if (!Find(object, key)) return fallback;
    return Number(object, pointer, key);
}

int JsonChecks::Integer(const Json& object, const std::string& pointer, std::string_view key, int fallback) const {
    const Json* j = Find(object, key);
    if (!j) return fallback;
    // A number written as 2.0 is parsed as floating point and refused, although its value is
    // whole.
    if (!j->is_number_integer()) Fail(Child(pointer, key), "expected an integer, got " + JsonFieldReader::KindOf(*j));
    const long long i = j->get<long long>();
    // Compared while still a long long: 3000000000 is seen at full size and refused instead of
    // being narrowed to another number.
    if (i < INT_MIN || i > INT_MAX) Fail(Child(pointer, key), "integer out of range");
    return static_cast<int>(i);
}

bool JsonChecks::Bool(const Json& object, const std::string& pointer, std::string_view key, bool fallback) const {
    const Json* j = Find(object, key);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(Child(pointer, key), "expected a bool, got " + JsonFieldReader::KindOf(*j));
    return j->get<bool>();
}

}  // namespace lf
