/*
 * Pins down what ScenarioLoader accepts and how it refuses. Load parses a text and passes it to
 * FromJson under the file name play.json; ErrorOf calls Load and turns a ContentError into its
 * message, so a table of texts and expected fragments can cover the refusals. One test reads a
 * scenario of nine steps and checks the fields they end up in, and the last goes through a file
 * path instead of a text. Messages count steps from 1 while their JSON paths count from 0, so step
 * 2 goes with /steps/1.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/play/ScenarioLoader.h"
#include "engine/core/ContentError.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;
using TypeAction = ScenarioStep::TypeAction;
using TypeTarget = ScenarioTarget::TypeTarget;
using TypeClause = ScenarioCondition::TypeClause;

// The text must be well-formed JSON: a syntax error is thrown by Json::parse as the JSON library's
// own exception, which ErrorOf does not catch.
Scenario Load(const std::string& text) { return ScenarioLoader::FromJson(Json::parse(text), "play.json"); }

// A text that loads gives "no error", which matches none of the fragments in the table, so a
// mistake the loader let through shows up as a failed row.
std::string ErrorOf(const std::string& text) {
    try {
        Load(text);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ScenarioLoaderTest, ReadsEveryKindOfStep) {
    // The order of the steps matters, because the loader follows the finger: the hold in step 2
    // puts it down, the drag in step 3 needs it down, and the release in step 4 lifts it so that
    // the tap and the restart after it are allowed.
    const Scenario s = Load(R"({
      "name": "throw one off", "timeLimit": 30, "seed": 7, "start": {"money": 900},
      "steps": [
        {"when": "ready", "tap": "screen centre"},
        {"at": 2, "when": ["section active", {"ui": "/Hud/Pause"}], "timeout": 5,
         "hold": {"target": "enemy main zone", "seconds": 0.6}},
        {"when": "gripping", "drag": {"path": [{"beyondEdge": 3}, [10, 20], {"enemy": "main zone", "other": true}], "seconds": 1}},
        {"release": {"target": {"screen": [0.5, 0.25], "offset": [4, -4]}}},
        {"after": 1, "tap": {"target": {"enemy": "head"}, "seconds": 0.1}, "note": "finish it"},
        {"wait": 1.5},
        {"restart": true},
        {"app": "minimised"},
        {"when": {"ui": ["/Hud/A/Take", "/Hud/A/Later"]}, "tap": {"ui": ["/Hud/A/Take", "/Hud/A/Later"]}}
      ],
      "expect": [{"report": "/levels/0/result", "equals": "won"}, {"report": "/money", "min": 1},
                 {"report": "/analytics", "contains": {"service": "app"}}]
    })");
    EXPECT_EQ(s.name, "throw one off");
    EXPECT_FLOAT_EQ(s.timeLimit, 30);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.startMoney, 900);
    ASSERT_EQ(s.steps.size(), 9u);
    EXPECT_EQ(s.steps[0].action, TypeAction::Tap);
    // The name "screen centre" is stored as a fraction of the screen, not as a point in pixels.
    EXPECT_EQ(s.steps[0].targets[0].type, TypeTarget::ScreenFraction);
    EXPECT_FLOAT_EQ(s.steps[0].seconds, 0.05f) << "a quick tap unless told";
    EXPECT_EQ(s.steps[1].at, 2.0f);
    // A list under `when` gives one clause per entry in the same order, so the ui path is clause
    // 1.
    ASSERT_EQ(s.steps[1].when.clauses.size(), 2u);
    EXPECT_EQ(s.steps[1].when.clauses[1].type, TypeClause::UiShown);
    EXPECT_EQ(s.steps[1].when.clauses[1].name, "/Hud/Pause");
    EXPECT_EQ(s.steps[1].timeout, 5.0f);
    EXPECT_EQ(s.steps[1].targets[0].type, TypeTarget::EnemyMainZone);
    // The path becomes the step's targets in the order written: beyond the edge, the bare pair as
    // a point, then the main zone of the other enemy.
    ASSERT_EQ(s.steps[2].targets.size(), 3u);
    EXPECT_EQ(s.steps[2].when.clauses[0].type, TypeClause::Gripping);
    EXPECT_TRUE(s.steps[2].targets[2].isOtherEnemy);
    EXPECT_EQ(s.steps[2].targets[0].type, TypeTarget::BeyondEdge);
    EXPECT_FLOAT_EQ(s.steps[2].targets[0].distance, 3);
    EXPECT_EQ(s.steps[2].targets[1].point, Vec2(10, 20));
    // An offset is kept apart from the target it shifts, here the screen fraction 0.5, 0.25.
    EXPECT_EQ(s.steps[3].targets[0].offset, Vec2(4, -4));
    EXPECT_EQ(s.steps[4].targets[0].type, TypeTarget::EnemyHead);
    EXPECT_FLOAT_EQ(s.steps[4].after, 1);
    EXPECT_EQ(s.steps[4].note, "finish it");
    // The length of a wait goes into the same field as the length of a tap or a hold.
    EXPECT_FLOAT_EQ(s.steps[5].seconds, 1.5f);
    EXPECT_EQ(s.steps[6].action, TypeAction::Restart);
    EXPECT_EQ(s.steps[7].action, TypeAction::App);
    EXPECT_EQ(s.steps[7].appEvent, TypeAppEvent::Minimised);
    // A list of ui paths is kept whole and in order, in `names` for the condition and in `uiPaths`
    // for the target. The target's single `uiPath` holds the first of them as well.
    const std::vector<std::string> either{"/Hud/A/Take", "/Hud/A/Later"};
    EXPECT_EQ(s.steps[8].when.clauses[0].names, either);
    EXPECT_EQ(s.steps[8].targets[0].uiPaths, either);
    EXPECT_EQ(s.steps[8].targets[0].uiPath, "/Hud/A/Take");
    ASSERT_EQ(s.expectations.size(), 3u);
    // The key beside `report` picks the check: `min` gives Min and `contains` gives Contains.
    EXPECT_EQ(s.expectations[1].check, ScenarioExpectation::TypeCheck::Min);
    EXPECT_EQ(s.expectations[2].check, ScenarioExpectation::TypeCheck::Contains);
}

// Each refusal names the file, the step as a designer counts it, and the
// field, so a typo is found without reading the loader.
TEST(ScenarioLoaderTest, RefusesWithFileStepAndField) {
    // The error is a fragment that may stand anywhere in the message, so a row can leave out the
    // file name or the step number where another row already covers it.
    struct Case {
        const char* text;
        const char* error;
    };
    // Several rows turn on state carried between steps. A hold leaves the finger down and a wait
    // does not lift it, so in hold, wait, tap the refusal falls on step 3 and names step 1, where
    // the finger went down; a restart or a fight is refused in the same way. A drag or a release
    // with no hold before it is refused too. The timeout of 1e40 is a valid JSON number but too
    // large for a float, and must be refused, not read as infinity.
    const Case cases[] = {
        {R"([])", "play.json: /: expected an object"},
        {R"({"name": "x"})", "play.json: /steps: missing"},
        {R"({"steps": []})", "/steps: expected a non-empty array"},
        {R"({"stpes": [], "steps": [{"wait": 1}]})", "play.json: /stpes: unknown key 'stpes'"},
        {R"({"timeLimit": 0, "steps": [{"wait": 1}]})", "/timeLimit: expected more than 0 seconds"},
        {R"({"seed": -1, "steps": [{"wait": 1}]})", "/seed: expected a whole number"},
        {R"({"start": {"money": -1}, "steps": [{"wait": 1}]})", "/start/money: expected a whole number"},
        {R"({"start": {"level": 3}, "steps": [{"wait": 1}]})", "/start/level: unknown key 'level'"},
        {R"({"steps": [{"note": "nothing"}]})", "play.json: step 1 (/steps/0): expected one action"},
        {R"({"steps": [{"wait": 1, "tap": [1, 2]}]})", "step 1 (/steps/0/wait): a step does one thing"},
        {R"({"steps": [{"wait": 1}, {"tap": "enemy nose"}]})", "step 2 (/steps/1/tap): unknown target 'enemy nose'"},
        {R"({"steps": [{"tap": {"target": {"screen": [2, 0]}}}]})", "step 1 (/steps/0/tap/target/screen): expected fractions"},
        {R"({"steps": [{"tap": {"target": {"enemy": "foot"}}}]})", "(/steps/0/tap/target/enemy): expected \"head\" or \"main zone\""},
        {R"({"steps": [{"tap": {"target": {"ui": "/A", "screen": [0, 0]}}}]})", "(/steps/0/tap/target): expected exactly one of"},
        {R"({"steps": [{"tap": {"target": {"ui": "/A", "other": true}}}]})", "(/steps/0/tap/target/other): goes with 'enemy'"},
        {R"({"steps": [{"tap": {"target": [1, "2"]}}]})", "(/steps/0/tap/target/1): expected a number, got a string"},
        {R"({"steps": [{"tap": {"ui": []}}]})", "(/steps/0/tap/ui): expected a scene path such as \"/Hud/StartArea\", or a list"},
        {R"({"steps": [{"when": {"ui": ["/A", 3]}, "wait": 1}]})", "(/steps/0/when/ui/1): expected a scene path"},
        {R"({"steps": [{"tap": {"target": [1, 2], "secs": 1}}]})", "(/steps/0/tap/secs): unknown key 'secs'"},
        {R"({"steps": [{"wait": -1}]})", "step 1 (/steps/0/wait): expected seconds from 0"},
        {R"({"steps": [{"wait": "1"}]})", "(/steps/0/wait): expected a number of seconds, got a string"},
        {R"({"steps": [{"when": "flying", "wait": 1}]})", "step 1 (/steps/0/when): unknown condition 'flying'"},
        {R"({"steps": [{"when": [], "wait": 1}]})", "(/steps/0/when): expected at least one condition"},
        {R"({"steps": [{"when": ["ready", 3], "wait": 1}]})", "(/steps/0/when/1): expected a condition name"},
        {R"({"steps": [{"timeout": 1e40, "wait": 1}]})", "(/steps/0/timeout): expected seconds"},
        {R"({"steps": [{"hold": [1, 1]}, {"drag": [5, 5]}]})", "step 2 (/steps/1/drag): expected a non-empty array of targets"},
        {R"({"steps": [{"drag": [[5, 5]]}]})", "step 1 (/steps/0/drag): the finger is not down here"},
        {R"({"steps": [{"release": true}]})", "step 1 (/steps/0/release): the finger is not down here"},
        {R"({"steps": [{"hold": [1, 1]}, {"wait": 1}, {"tap": [1, 1]}]})", "step 3 (/steps/2/tap): the finger is still down from step 1"},
        {R"({"steps": [{"hold": [1, 1]}, {"restart": true}]})", "step 2 (/steps/1/restart): the finger is still down"},
        {R"({"steps": [{"restart": false}]})", "(/steps/0/restart): expected true"},
        {R"({"steps": [{"app": "asleep"}]})", "(/steps/0/app): expected \"focus lost\""},
        {R"({"steps": [{"wait": 1}], "expect": [{"report": "/analytics", "contains": "app"}]})", "/expect/0/contains: expected an object"},
        {R"({"steps": [{"hold": [1, 1], "until": "won"}]})", "step 1 (/steps/0/until): only a 'tap' or a 'wait' repeats"},
        {R"({"steps": [{"tap": [1, 1], "until": "winning"}]})", "step 1 (/steps/0/until): unknown condition 'winning'"},
        {R"({"steps": [{"hold": [1, 1], "unless": "won"}, {"release": true}]})", "step 1 (/steps/0/unless): only a 'tap' or a 'wait' can be passed over"},
        {R"({"steps": [{"fight": true}]})", "step 1 (/steps/0/until): missing; a fight goes on until this holds"},
        {R"({"steps": [{"fight": 1, "until": "won"}]})", "step 1 (/steps/0/fight): expected true"},
        {R"({"steps": [{"hold": [1, 1]}, {"fight": true, "until": "won"}]})", "step 2 (/steps/1/fight): the finger is still down"},
        {R"({"steps": [{"when": {"any": []}, "wait": 1}]})", "(/steps/0/when/any): expected a non-empty list of conditions"},
        {R"({"steps": [{"when": {"any": ["won", "flying"]}, "wait": 1}]})", "(/steps/0/when/any/1): unknown condition 'flying'"},
        {R"({"steps": [{"when": {"any": ["won"], "ui": "/A"}, "wait": 1}]})", "(/steps/0/when/ui): unknown key 'ui'"},
        {R"({"steps": [{"wait": 1}], "expect": [{"report": "levels", "equals": 1}]})", "play.json: /expect/0/report: not a JSON pointer"},
        {R"({"steps": [{"wait": 1}], "expect": [{"report": "/money", "min": "1"}]})", "/expect/0/min: expected a number"},
        {R"({"steps": [{"wait": 1}], "expect": [{"report": "/money", "min": 1, "max": 2}]})", "/expect/0: expected exactly one of"},
    };
    for (const Case& c : cases) {
        // The text after << is evaluated only when the check fails, so ErrorOf runs a second time
        // just for the rows that need explaining.
        EXPECT_NE(ErrorOf(c.text).find(c.error), std::string::npos) << c.text << "\n  gave: " << ErrorOf(c.text);
    }
}

TEST(ScenarioLoaderTest, AMissingOrBrokenFileNamesTheFile) {
    try {
        ScenarioLoader::Load("/no/such/scenario.json");
        // Without this the test would pass when Load returned normally, since the only check sits
        // in the catch block. FAIL returns from the test and throws nothing, so the handler below
        // does not see it.
        FAIL() << "loaded a file that is not there";
    } catch (const ContentError& e) {
        // The whole path has to be in the message, not just the last part of it.
        EXPECT_NE(std::string(e.what()).find("/no/such/scenario.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace lf::test
