#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "app/play/ScenarioExpectation.h"

namespace lf {

// Checks a scenario's expectations against its finished report.
class ExpectationCheck {
public:
    using Json = nlohmann::ordered_json;

    // One entry per expectation: the pointer, the check, the value found
    // and whether it passed. A pointer to nothing fails.
    static Json Run(const std::vector<ScenarioExpectation>& expectations, const Json& report);
    static bool Passed(const ScenarioExpectation& e, const Json& report);
    static bool isAllPassed(const Json& results);
};

}  // namespace lf
