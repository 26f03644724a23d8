#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace lf {

// A check on the finished report, written as a JSON pointer into it and
// what the value there must be.
struct ScenarioExpectation {
    enum class TypeCheck { Equals, NotEquals, Min, Max, EqualsReport, Contains };

    std::string pointer;  // e.g. "/levels/0/result"
    TypeCheck check = TypeCheck::Equals;
    nlohmann::ordered_json value;  // EqualsReport: the other pointer, as a string; Contains: an object
};

}  // namespace lf
