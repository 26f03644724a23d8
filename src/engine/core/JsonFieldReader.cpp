/*
 * Walks a JSON object alongside a record's declared fields and stores the values it finds once
 * their kind has been checked. ReadRecord pushes a frame with the object, its path and the keys
 * seen, then lets the record call back the Visit methods, which get their value through Take from
 * the top frame. Nested records and array elements push frames of their own, so the paths in
 * errors follow the nesting. A fault is thrown as a ContentError, and fields read before it keep
 * their new values.
 */
#include "engine/core/JsonFieldReader.h"

#include <climits>
#include <cmath>

#include "engine/core/ContentError.h"

namespace lf {

std::string JsonFieldReader::KindOf(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    // Tested before is_number, which is true for integers as well.
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

// This throws, and the callers rely on it: they go on to use the value with no further check.
void JsonFieldReader::Fail(const std::string& pointer, const std::string& what) const {
    throw ContentError(file_, pointer, what);
}

// An empty name means the frame's own value, which is how an array element is read. The pointer is
// filled in even when the key is absent, but only a key that was found is marked as used.
const JsonFieldReader::Json* JsonFieldReader::Take(std::string_view name, std::string& pointer) {
    Frame& f = frames_.back();
    if (name.empty()) {
        pointer = f.pointer;
        return f.value;
    }
    std::string key(name);
    pointer = f.pointer + "/" + key;
    auto it = f.value->find(key);
    if (it == f.value->end()) return nullptr;
    f.used.insert(key);
    return &*it;
}

void JsonFieldReader::ReadRecord(const Json& object, const std::string& pointer, RecordAccess& record,
                                 const std::set<std::string>& ignored) {
    if (!object.is_object()) Fail(pointer, "expected an object, got " + KindOf(object));
    // The ignored keys start out as used, so the check after the visit passes over them.
    frames_.push_back({&object, pointer, ignored});
    record.VisitFields(*this);
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    // Runs after the visit because the fields mark their keys as they are visited. A nested record
    // has its own frame, so this level answers only for its own keys.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!f.used.count(it.key())) Fail(pointer + "/" + it.key(), "unknown field '" + it.key() + "'");
    }
}

void JsonFieldReader::Visit(std::string_view name, bool& v) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (!j->is_boolean()) Fail(p, "expected a bool, got " + KindOf(*j));
    v = j->get<bool>();
}

// A number written as a float is accepted when it has no fraction: 3.0 and 1e3 give 3 and 1000,
// while 3.5 falls through to the "expected an integer" error.
void JsonFieldReader::Visit(std::string_view name, int& v) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>()) {
        double d = j->get<double>();
        // Compared as a double first, since converting a double outside the range of int is
        // undefined behaviour.
        if (d < INT_MIN || d > INT_MAX) Fail(p, "integer out of range");
        v = static_cast<int>(d);
        return;
    }
    if (!j->is_number_integer()) Fail(p, "expected an integer, got " + KindOf(*j));
    auto i = j->get<long long>();
    // Compared before narrowing, so 3000000000 is refused rather than wrapped to a negative
    // number.
    if (i < INT_MIN || i > INT_MAX) Fail(p, "integer out of range");
    v = static_cast<int>(i);
}

void JsonFieldReader::Visit(std::string_view name, float& v) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (!j->is_number()) Fail(p, "expected a number, got " + KindOf(*j));
    v = j->get<float>();
}

void JsonFieldReader::Visit(std::string_view name, std::string& v) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (!j->is_string()) Fail(p, "expected a string, got " + KindOf(*j));
    v = j->get<std::string>();
}

template <int N>
void JsonFieldReader::ReadFloats(std::string_view name, float* out) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    // The length must match exactly; a shorter array does not leave the remaining components at
    // their old values. Elements are stored one by one, so those before a bad element have already
    // been written when the error is thrown.
    if (!j->is_array() || j->size() != N) Fail(p, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        const Json& e = (*j)[static_cast<size_t>(i)];
        if (!e.is_number()) Fail(p + "/" + std::to_string(i), "expected a number, got " + KindOf(e));
        out[i] = e.get<float>();
    }
}

// The components are written through a pointer to x, so they must lie next to each other in
// memory.
void JsonFieldReader::Visit(std::string_view name, Vec2& v) { ReadFloats<2>(name, &v.x); }
void JsonFieldReader::Visit(std::string_view name, Vec3& v) { ReadFloats<3>(name, &v.x); }

void JsonFieldReader::Visit(std::string_view name, Vec4& v) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (j->is_string()) {
        // Colours may be written "#RRGGBB" or "#RRGGBBAA".
        std::string s = j->get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(p, "expected a colour \"#RRGGBB[AA]\"");
        unsigned long value = 0;
        try {
            value = std::stoul(s.substr(1), nullptr, 16);
        } catch (...) {
            Fail(p, "expected a colour \"#RRGGBB[AA]\"");
        }
        // Six digits get an opaque alpha, so that both forms unpack alike: "#FF8000" becomes
        // 0xFF8000FF, which gives red 1, green 128/255, blue 0 and alpha 1.
        if (s.size() == 7) value = (value << 8) | 0xff;
        v = Vec4(((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                 (value & 0xff) / 255.0f);
        return;
    }
    // ReadFloats takes the field again from the same frame and marks it as used once more.
    frames_.back().used.erase(std::string(name));
    ReadFloats<4>(name, &v.x);
}

void JsonFieldReader::Visit(std::string_view name, Quat& v) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    // Three numbers are Euler angles and go through math::Euler. An array of another length is
    // treated as a quaternion, so its error asks for 4 numbers.
    if (j->is_array() && j->size() == 3) {
        Vec3 e;
        frames_.back().used.erase(std::string(name));
        ReadFloats<3>(name, &e.x);
        v = math::Euler(e);
        return;
    }
    float q[4] = {0, 0, 0, 1};
    ReadFloats<4>(name, q);
    // The file holds x, y, z, w but the constructor takes w first: [0, 0, 0, 1] becomes the
    // identity. Normalizing lets a file hold rounded components and still give a unit rotation.
    v = glm::normalize(Quat(q[3], q[0], q[1], q[2]));
}

void JsonFieldReader::VisitRef(std::string_view name, RefAccess& r) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (j->is_null()) {
        r.Assign(nullptr);
        return;
    }
    if (!j->is_string()) Fail(p, "expected a reference string or null, got " + KindOf(*j));
    std::string error;
    Object* target = RefPath::Resolve(j->get<std::string>(), refs_, error);
    // The error must be looked at before the target, because a null target without an error is not
    // a fault and leaves the field as it was.
    if (!error.empty()) Fail(p, error);
    if (!target) return;  // a scene object absent while a template is checked alone
    if (!r.Assign(target)) {
        Fail(p, "'" + j->get<std::string>() + "' is not (and holds no) " + std::string(r.TargetType()));
    }
}

void JsonFieldReader::VisitAsset(std::string_view name, AssetAccess& a) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (j->is_null()) {
        a.Clear();
        return;
    }
    if (!j->is_string()) Fail(p, "expected an asset path or null, got " + KindOf(*j));
    // The loader's error is thrown again at this field's path, so the message names the place that
    // asked for the asset as well as the cause.
    try {
        a.Load(j->get<std::string>());
    } catch (const ContentError& e) {
        Fail(p, std::string("cannot load asset: ") + e.what());
    }
}

// The integer test comes before the general number test, or 2 would become a float argument. Null,
// arrays and objects give the monostate, which VisitEvent refuses.
StaticArg JsonFieldReader::ToStaticArg(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return static_cast<int>(j.get<long long>());
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    return std::monostate{};
}

void JsonFieldReader::VisitEvent(std::string_view name, EventHookBase& e) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (!j->is_array()) Fail(p, "expected an array of listeners, got " + KindOf(*j));
    // The file's list replaces the persistent listeners instead of adding to them. An absent key
    // returns earlier and keeps them, while an empty array removes them all.
    e.ClearPersistent();
    for (size_t i = 0; i < j->size(); ++i) {
        const Json& l = (*j)[i];
        std::string lp = p + "/" + std::to_string(i);
        if (!l.is_object()) Fail(lp, "expected a listener {\"target\", \"op\", \"arg\"}");
        for (auto it = l.begin(); it != l.end(); ++it) {
            if (it.key() != "target" && it.key() != "op" && it.key() != "arg") {
                Fail(lp + "/" + it.key(), "unknown field '" + it.key() + "'");
            }
        }
        auto t = l.find("target");
        auto op = l.find("op");
        if (t == l.end() || !t->is_string()) Fail(lp + "/target", "expected a reference string");
        if (op == l.end() || !op->is_string()) Fail(lp + "/op", "expected an operation name");
        std::string error;
        Object* target = RefPath::Resolve(t->get<std::string>(), refs_, error);
        if (!error.empty()) Fail(lp + "/target", error);
        // Without an error, a missing target only drops this listener; the ones after it are still
        // read.
        if (!target) continue;
        StaticArg arg;
        // Leaving out "arg" keeps the monostate and means no argument; an explicit null is an
        // error.
        if (auto a = l.find("arg"); a != l.end()) {
            arg = ToStaticArg(*a);
            if (std::holds_alternative<std::monostate>(arg)) Fail(lp + "/arg", "expected a bool, number or string");
        }
        std::string bindError = e.AddPersistent(*target, op->get<std::string>(), arg);
        if (!bindError.empty()) Fail(lp, bindError);
    }
}

void JsonFieldReader::VisitArray(std::string_view name, ArrayAccess& a) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    if (!j->is_array()) Fail(p, "expected an array, got " + KindOf(*j));
    // A refused resize means the array has a fixed length, which the message reports through
    // Size().
    if (!a.Resize(j->size())) {
        Fail(p, "expected exactly " + std::to_string(a.Size()) + " elements, got " + std::to_string(j->size()));
    }
    for (size_t i = 0; i < j->size(); ++i) {
        // Each element becomes a frame of its own, so a visit with an empty name reads the element
        // itself and errors carry its index, such as "/points/2".
        frames_.push_back({&(*j)[i], p + "/" + std::to_string(i), {}});
        a.VisitElement(i, *this);
        frames_.pop_back();
    }
}

// Lets a record refuse a value while it is being visited. The path comes from the innermost frame,
// and an empty name points at that frame itself.
void JsonFieldReader::Reject(std::string_view name, const std::string& what) {
    const std::string base = frames_.empty() ? std::string() : frames_.back().pointer;
    Fail(name.empty() ? base : base + "/" + std::string(name), what);
}

// Recurses through ReadRecord with no ignored keys, so a nested object may hold only keys that its
// record takes.
void JsonFieldReader::VisitRecord(std::string_view name, RecordAccess& r) {
    std::string p;
    const Json* j = Take(name, p);
    if (!j) return;
    ReadRecord(*j, p, r);
}

}  // namespace lf
