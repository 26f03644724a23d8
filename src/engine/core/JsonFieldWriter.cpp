/*
 * Builds JSON from a record's declared fields in the shapes JsonFieldReader accepts. The top of
 * the stack is the container being filled, an object in WriteRecord or an array in VisitArray, and
 * Put adds to it by key or at the end.
 */
#include "engine/core/JsonFieldWriter.h"

namespace lf {

void JsonFieldWriter::Put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    if (name.empty()) {
        top.push_back(std::move(value));
    } else {
        top[std::string(name)] = std::move(value);
    }
}

JsonFieldWriter::Json JsonFieldWriter::WriteRecord(RecordAccess& record) {
    Json out = Json::object();
    stack_.push_back(&out);
    record.VisitFields(*this);
    stack_.pop_back();
    return out;
}

void JsonFieldWriter::VisitRef(std::string_view name, RefAccess& r) {
    Object* o = r.Get();
    Put(name, o ? Json(describe_(*o)) : Json(nullptr));
}

void JsonFieldWriter::VisitAsset(std::string_view name, AssetAccess& a) {
    Put(name, a.Path().empty() ? Json(nullptr) : Json(a.Path()));
}

void JsonFieldWriter::VisitEvent(std::string_view name, EventHookBase& e) {
    Json list = Json::array();
    for (auto& p : e.persistent()) {
        // A listener whose target is gone is left out, since the reader demands a target string.
        Object* t = p.target.get();
        if (!t) continue;
        Json l = Json::object();
        l["target"] = describe_(*t);
        l["op"] = p.operation;
        std::visit(
            [&](const auto& v) {
                // No argument means no "arg" key; the reader would refuse a null there.
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) l["arg"] = v;
            },
            p.arg);
        list.push_back(std::move(l));
    }
    Put(name, std::move(list));
}

void JsonFieldWriter::VisitArray(std::string_view name, ArrayAccess& a) {
    Json arr = Json::array();
    stack_.push_back(&arr);
    for (size_t i = 0; i < a.Size(); ++i) a.VisitElement(i, *this);
    // Popped before Put, so the finished array goes into its parent and not into itself.
    stack_.pop_back();
    Put(name, std::move(arr));
}

void JsonFieldWriter::VisitRecord(std::string_view name, RecordAccess& r) { Put(name, WriteRecord(r)); }

}  // namespace lf
