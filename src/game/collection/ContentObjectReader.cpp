/*
 * Checks and converts the fields of one JSON object, throwing at the first bad one. The typed
 * getters look their key up through Find, which tells a missing optional field from a missing
 * required one, and report faults through Fail, which joins the key to the object's own path. The
 * JSON object is held by reference, so it must outlive the reader.
 */
#include "game/collection/ContentObjectReader.h"

#include <algorithm>
#include <climits>

#include "engine/core/ContentError.h"

namespace lf {

ContentObjectReader::ContentObjectReader(const Json& json, std::string file, std::string where)
    : json_(json), file_(std::move(file)), where_(std::move(where)) {
    if (!json_.is_object()) Fail("", "expected a JSON object");
}

// Catches misspelt optional fields, which the getters would otherwise take as absent and replace
// with their fallback.
void ContentObjectReader::OnlyKeys(std::initializer_list<const char*> keys) const {
    for (const auto& item : json_.items()) {
        const bool isKnown = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; });
        if (!isKnown) Fail(item.key(), "no such field");
    }
}

const ContentObjectReader::Json* ContentObjectReader::Find(const char* key, bool isRequired) const {
    auto it = json_.find(key);
    if (it != json_.end()) return &*it;
    if (isRequired) Fail(key, "missing");
    return nullptr;
}

int ContentObjectReader::Int(const char* key, int min, int fallback, bool isRequired) const {
    const Json* v = Find(key, isRequired);
    if (!v) return fallback;
    if (!v->is_number_integer()) Fail(key, "expected a whole number");
    // Reading 64 bits first lets a value such as 3000000000 be rejected as above INT_MAX instead
    // of being cut down to an int.
    const auto n = v->get<long long>();
    if (n < min || n > INT_MAX) Fail(key, std::to_string(n) + " is out of range; expected at least " + std::to_string(min));
    return static_cast<int>(n);
}

bool ContentObjectReader::Bool(const char* key, bool fallback) const {
    const Json* v = Find(key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "expected true or false");
    return v->get<bool>();
}

std::string ContentObjectReader::String(const char* key, bool isRequired) const {
    const Json* v = Find(key, isRequired);
    if (!v) return {};
    if (!v->is_string()) Fail(key, "expected a string");
    std::string s = v->get<std::string>();
    if (isRequired && s.empty()) Fail(key, "must not be empty");
    return s;
}

const ContentObjectReader::Json& ContentObjectReader::Array(const char* key) const {
    const Json* v = Find(key, true);
    // Find throws when the key is missing, so v is not null here.
    if (!v->is_array() || v->empty()) Fail(key, "expected a non-empty array");
    return *v;
}

std::string ContentObjectReader::Where(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

void ContentObjectReader::Fail(const std::string& key, const std::string& what) const {
    throw ContentError(file_, key.empty() ? where_ : Where(key), what);
}

}  // namespace lf
