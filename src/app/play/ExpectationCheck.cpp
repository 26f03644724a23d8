/*
 * Compares values in a JSON report with what a list of expectations asks of them. Run looks up
 * each expectation's pointer, has Passed judge it and writes the outcome as one JSON entry;
 * isAllPassed then folds those entries into one answer. Nothing is kept between calls.
 */
#include "app/play/ExpectationCheck.h"

namespace lf {

namespace {

using TypeCheck = ScenarioExpectation::TypeCheck;

// A malformed pointer makes the json_pointer constructor throw, which ends as null just like a
// path that leads nowhere. The result points into `report`, so it must not outlive it.
const ExpectationCheck::Json* At(const ExpectationCheck::Json& report, const std::string& pointer) {
    try {
        const ExpectationCheck::Json::json_pointer p(pointer);
        return report.contains(p) ? &report.at(p) : nullptr;
    } catch (const ExpectationCheck::Json::exception&) {
        return nullptr;
    }
}

const char* CheckName(TypeCheck c) {
    switch (c) {
        case TypeCheck::Equals: return "equals";
        case TypeCheck::NotEquals: return "notEquals";
        case TypeCheck::Min: return "min";
        case TypeCheck::Max: return "max";
        case TypeCheck::EqualsReport: return "equalsReport";
        case TypeCheck::Contains: return "contains";
    }
    return "?";
}

// Some element of the list holds every key of `part` with its value.
bool HasElementWith(const ExpectationCheck::Json& list, const ExpectationCheck::Json& part) {
    if (!list.is_array()) return false;
    for (const auto& element : list) {
        if (!element.is_object()) continue;
        bool isMatch = true;
        // Only the keys of `part` are compared, so {"id": 3} matches {"id": 3, "hp": 10}; an empty
        // `part` matches the first object.
        for (const auto& item : part.items()) {
            const auto it = element.find(item.key());
            isMatch = isMatch && it != element.end() && *it == item.value();
        }
        if (isMatch) return true;
    }
    return false;
}

}  // namespace

bool ExpectationCheck::Passed(const ScenarioExpectation& e, const Json& report) {
    const Json* found = At(report, e.pointer);
    // This comes before the switch, so a missing value fails NotEquals too.
    if (!found) return false;
    switch (e.check) {
        case TypeCheck::Equals: return *found == e.value;
        case TypeCheck::NotEquals: return *found != e.value;
        // Both bounds are inclusive: 5 passes Min 5 and Max 5. A found value that is no number
        // fails.
        case TypeCheck::Min: return found->is_number() && found->get<double>() >= e.value.get<double>();
        case TypeCheck::Max: return found->is_number() && found->get<double>() <= e.value.get<double>();
        case TypeCheck::EqualsReport: {
            // Here the expected value is itself a pointer into the same report.
            const Json* other = At(report, e.value.get<std::string>());
            return other && *other == *found;
        }
        case TypeCheck::Contains: return HasElementWith(*found, e.value);
    }
    return false;
}

ExpectationCheck::Json ExpectationCheck::Run(const std::vector<ScenarioExpectation>& expectations, const Json& report) {
    Json out = Json::array();
    for (const ScenarioExpectation& e : expectations) {
        const Json* found = At(report, e.pointer);
        // The check's name serves as a key, giving for example {"report": "/coins", "min": 3,
        // "found": 5, "passed": true}.
        out.push_back({{"report", e.pointer},
                       {CheckName(e.check), e.value},
                       {"found", found ? *found : Json(nullptr)},
                       {"passed", Passed(e, report)}});
    }
    return out;
}

bool ExpectationCheck::isAllPassed(const Json& results) {
    for (const Json& r : results) {
        // An entry without "passed" counts as failed, while an empty list passes.
        if (!r.value("passed", false)) return false;
    }
    return true;
}

}  // namespace lf
