/*
 * Checks a settings object in two stages: the constructor refuses a non-object and unknown keys,
 * then each Read looks up its key, checks what it found and assigns last. A Read that throws
 * therefore leaves the caller's value as it was, and an absent key returns without a fault. The
 * reader holds only a reference to the JSON, which must outlive it.
 */
#include "engine/services/SettingsReader.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/ContentError.h"

namespace lf {

SettingsReader::SettingsReader(const Json& json, std::string path, std::initializer_list<std::string_view> known)
    : json_(json), path_(std::move(path)) {
    if (!json_.is_object()) throw ContentError(path_, "", "expected a JSON object");
    // Catches misspelt names, which would otherwise be ignored and leave the default in force
    // unnoticed.
    for (const auto& item : json_.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            throw ContentError(path_, item.key(), "no such setting");
        }
    }
}

// The pointer leads into the caller's JSON. A key present with the value null is found, and then
// fails the kind test in Read.
const SettingsReader::Json* SettingsReader::Find(const char* key) const {
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

void SettingsReader::Read(const char* key, std::string& value) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_string()) throw ContentError(path_, key, "expected a string");
    value = j->get<std::string>();
}

void SettingsReader::Read(const char* key, bool& value) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_boolean()) throw ContentError(path_, key, "expected true or false");
    value = j->get<bool>();
}

void SettingsReader::Read(const char* key, int& value, int min, int max) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_number_integer()) throw ContentError(path_, key, "expected a whole number");
    // Tested at 64 bits before narrowing: 4294967297 read straight into a 32-bit int would become
    // 1.
    const bool isInRange = j->is_number_unsigned() ? j->get<uint64_t>() <= static_cast<uint64_t>(max)
                                                   : j->get<int64_t>() >= min && j->get<int64_t>() <= max;
    if (!isInRange) throw ContentError(path_, key, fmt::format("expected a whole number from {} to {}", min, max));
    value = j->get<int>();
}

void SettingsReader::Read(const char* key, double& value, double min, double max) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_number()) throw ContentError(path_, key, "expected a number");
    const double read = j->get<double>();
    // NaN compares false against both limits, so it needs the test of its own.
    if (!std::isfinite(read) || read < min || read > max) {
        throw ContentError(path_, key, fmt::format("expected a number from {} to {}", min, max));
    }
    value = read;
}

void SettingsReader::Read(const char* key, float& value, float min, float max) const {
    // Starts from the current value so that an absent key writes the same number back. Being a
    // double, it also selects the double overload, which does the checks.
    double read = value;
    Read(key, read, min, max);
    value = static_cast<float>(read);
}

}  // namespace lf
