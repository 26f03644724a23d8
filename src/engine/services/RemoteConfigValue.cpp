/*
 * Converts one JSON value to the type the caller asks for. Each read tests the kind first and
 * falls back to 0, false or empty text; a default-made value holds null and so takes those
 * fallbacks.
 */
#include "engine/services/RemoteConfigValue.h"

#include <cmath>
#include <limits>

namespace lf {

int64_t RemoteConfigValue::LongValue() const {
    if (data_.is_boolean()) return data_.get<bool>() ? 1 : 0;
    // Must come before the signed test, which also holds for unsigned numbers: 2^63 read as
    // int64_t would turn negative instead of stopping at the maximum.
    if (data_.is_number_unsigned()) {
        const uint64_t value = data_.get<uint64_t>();
        return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                                  : static_cast<int64_t>(value);
    }
    if (data_.is_number_integer()) return data_.get<int64_t>();
    if (!data_.is_number_float()) return 0;
    const double value = std::trunc(data_.get<double>());
    // NaN and infinities give 0 and are not clamped. The range tests must precede the cast, which
    // is undefined for doubles outside the range: -2.7 gives -2, 1e19 the maximum.
    if (!std::isfinite(value)) return 0;
    // 2^63 is the first double beyond the range; the lower end is exact.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

bool RemoteConfigValue::BooleanValue() const {
    if (data_.is_boolean()) return data_.get<bool>();
    if (data_.is_number()) return data_.get<double>() != 0;
    if (data_.is_string()) {
        const std::string& text = data_.get_ref<const std::string&>();
        // The match is exact, so "True" and "yes" read as false.
        return text == "true" || text == "1";
    }
    return false;
}

double RemoteConfigValue::DoubleValue() const {
    if (data_.is_boolean()) return data_.get<bool>() ? 1 : 0;
    return data_.is_number() ? data_.get<double>() : 0;
}

std::string RemoteConfigValue::StringValue() const {
    // Returned directly because dump() would put quotes around it; other kinds become JSON text,
    // such as 5 or true.
    if (data_.is_string()) return data_.get<std::string>();
    if (data_.is_null()) return {};
    return data_.dump();
}

}  // namespace lf
