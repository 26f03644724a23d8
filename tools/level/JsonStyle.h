#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace lf::tools {

// Writes content JSON the way people read it: anything that fits on one
// line stays on one line, larger objects and arrays open one member a line.
// The same value always gives the same text, so generated files diff well.
class JsonStyle {
public:
    static std::string Write(const nlohmann::ordered_json& value);
    // A number rounded to thousandths, without a negative zero.
    static double Round(double value);
    // The rounded number as JSON: a whole number is written without a fraction.
    static nlohmann::ordered_json Number(double value);

private:
    static void WriteValue(const nlohmann::ordered_json& value, int indent, std::string& out);
    static std::string Inline(const nlohmann::ordered_json& value);
};

}  // namespace lf::tools
