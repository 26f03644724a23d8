/*
 * Turns JSON values into text with a fixed layout. WriteValue tries the one-line form from Inline
 * first and opens a container only when that is too wide, calling itself for the members. Round
 * and Number prepare numbers before they are put into a value; Write does not round.
 */
#include "tools/level/JsonStyle.h"

#include <cmath>

namespace lf::tools {

namespace {
constexpr size_t kLineWidth = 150;
}

double JsonStyle::Round(double value) {
    const double r = std::round(value * 1000.0) / 1000.0;
    // -0.0004 rounds to -0.0, which equals 0 and is replaced by a plain 0.0.
    return r == 0 ? 0.0 : r;
}

nlohmann::ordered_json JsonStyle::Number(double value) {
    const double r = Round(value);
    // 2.0004 becomes the integer 2, while 2.5 stays a fraction. The limit keeps the cast well
    // inside int64_t.
    if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<int64_t>(r);
    return r;
}

std::string JsonStyle::Write(const nlohmann::ordered_json& value) {
    std::string out;
    WriteValue(value, 0, out);
    out += '\n';
    return out;
}

std::string JsonStyle::Inline(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) s += ", ";
            first = false;
            s += nlohmann::ordered_json(it.key()).dump() + ": " + Inline(it.value());
        }
        return s + "}";
    }
    if (value.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < value.size(); ++i) s += (i ? ", " : "") + Inline(value[i]);
        return s + "]";
    }
    return value.dump();
}

void JsonStyle::WriteValue(const nlohmann::ordered_json& value, int indent, std::string& out) {
    const std::string flat = Inline(value);
    const bool isContainer = value.is_object() || value.is_array();
    // At indent 4 a value of 146 characters stays on one line and one of 147 opens. Empty
    // containers stay closed at any depth.
    if (!isContainer || flat.size() + static_cast<size_t>(indent) <= kLineWidth || value.empty()) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    out += value.is_object() ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        // The parent writes the padding and key, so a nested call starts in the middle of a line.
        out += pad;
        if (value.is_object()) out += nlohmann::ordered_json(it.key()).dump() + ": ";
        WriteValue(it.value(), indent + 2, out);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (value.is_object() ? "}" : "]");
}

}  // namespace lf::tools
