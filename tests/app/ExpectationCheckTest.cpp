/*
 * Checks how a Contains expectation is judged: each row pairs a JSON pointer into one fixed report
 * with the part to look for and the verdict expected from ExpectationCheck::Passed.
 */
#include <gtest/gtest.h>

#include "app/play/ExpectationCheck.h"

namespace lf {
namespace {

using Json = ExpectationCheck::Json;

// `contains` looks for one element holding every key it names, with the same values.
TEST(ExpectationCheckTest, ContainsFindsAnElementHoldingEveryKeyNamed) {
    const Json report = Json::parse(R"({"analytics": [
        {"service": "design", "name": "stage_1_win"},
        {"service": "progression", "name": "stage_1", "status": "Complete"}], "money": 3})");
    struct Case {
        const char* pointer;
        const char* part;
        bool isPassed;
    };
    // The third row fails because design and Complete sit in two different elements, and one
    // element has to hold both. The last two rows point at a number and at a path the report
    // lacks; both count as not passed.
    const Case cases[] = {
        {"/analytics", R"({"service": "design", "name": "stage_1_win"})", true},
        {"/analytics", R"({"status": "Complete"})", true},
        {"/analytics", R"({"service": "design", "status": "Complete"})", false},
        {"/analytics", R"({"name": "stage_2_win"})", false},
        {"/money", R"({"name": "stage_1_win"})", false},
        {"/missing", R"({"name": "stage_1_win"})", false},
    };
    for (const Case& c : cases) {
        const ScenarioExpectation e{c.pointer, ScenarioExpectation::TypeCheck::Contains, Json::parse(c.part)};
        EXPECT_EQ(ExpectationCheck::Passed(e, report), c.isPassed) << c.pointer << " " << c.part;
    }
}

}  // namespace
}  // namespace lf
