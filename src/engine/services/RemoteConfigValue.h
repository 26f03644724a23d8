#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace lf {

// Where a remote-configuration value came from.
enum class TypeValueSource { Static = 0, Default = 1, Remote = 2 };

// One value of the remote configuration with its typed reads. A key the
// service knows nothing of reads as the static value: 0, false, "".
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(nlohmann::ordered_json data, TypeValueSource source) : data_(std::move(data)), source_(source) {}

    TypeValueSource source() const { return source_; }
    // Integers as they are, other numbers truncated toward zero and clamped
    // to the 64-bit range, flags as 0 or 1, anything else 0.
    int64_t LongValue() const;
    // Flags as they are, numbers as "not zero", the texts "true" and "1" as
    // true, anything else false.
    bool BooleanValue() const;
    double DoubleValue() const;
    std::string StringValue() const;

private:
    nlohmann::ordered_json data_;
    TypeValueSource source_ = TypeValueSource::Static;
};

}  // namespace lf
