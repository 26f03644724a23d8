/*
 * Feeds broken clips and controllers to their loaders and checks that each is refused with a
 * ContentError pointing at the faulty place. A table pairs a JSON document with the path expected,
 * and ExpectRefused parses it, runs the loader it is handed and compares. A document should hold
 * one fault, because loading ends at the first exception and a second fault would go unseen.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/core/ContentError.h"

namespace lf::test {
namespace {

// The path runs from the document's root with list positions counted from zero: /tracks/0/keys/1/0
// is the time of the second key in the first track. Something missing is reported where it
// belongs, as /layers, or at the entry that lacks it, as /tracks/0.
struct BadContent {
    const char* json;
    const char* where;
};

template <class Load>
void ExpectRefused(const BadContent& bad, Load load) {
    try {
        // A typing slip in the table's JSON raises the parser's own exception, which the handler
        // below does not catch, so it fails the test and cannot pass for a refusal.
        load(nlohmann::ordered_json::parse(bad.json));
        ADD_FAILURE() << "accepted " << bad.json;
    } catch (const ContentError& e) {
        // The path must match exactly, while the file merely has to be named.
        EXPECT_EQ(e.where(), bad.where) << e.what();
        EXPECT_FALSE(e.file().empty());
    }
}

TEST_F(AnimFixture, BadClipsAreRefusedNamingTheField) {
    // Unknown keys are refused, not skipped, so a misspelt length is caught. Key times must rise,
    // so two keys at 0 fail at the second, and events must not go back from 0.5 to 0.2. An event
    // at 2 lies outside a clip of length 1. A property must also fit its values: amount has no y
    // part, and localPosition needs more than one number per key.
    const BadContent cases[] = {
        {R"({"lenght": 1})", "/lenght"},
        {R"({"tracks": [{"property": "Nope.amount", "keys": [[0, 1]]}]})", "/tracks/0/property"},
        {R"({"tracks": [{"property": "AnimProbe.missing", "keys": [[0, 1]]}]})", "/tracks/0/property"},
        {R"({"tracks": [{"property": "AnimProbe.color.q", "keys": [[0, 1]]}]})", "/tracks/0/property"},
        {R"({"tracks": [{"property": "AnimProbe.amount.y", "keys": [[0, 1]]}]})", "/tracks/0/property"},
        {R"({"tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "/tracks/0/property"},
        {R"({"tracks": [{"property": "AnimProbe.amount", "keys": [[0, 1], [0, 2]]}]})", "/tracks/0/keys/1/0"},
        {R"({"tracks": [{"property": "localPosition", "keys": [[0, 1]]}]})", "/tracks/0/keys/0"},
        {R"({"tracks": [{"property": "localScale"}]})", "/tracks/0"},
        {R"({"tracks": [{"property": "AnimProbe.amount", "keys": [[0, 1]], "interpolation": "cubic"}]})",
         "/tracks/0/interpolation"},
        {R"({"tracks": [{"property": "AnimProbe.amount", "curves": [{"keys": [[0, 1, 0, 0]], "postWrapMode": 9}]}]})",
         "/tracks/0/curves/0/postWrapMode"},
        {R"({"length": 1, "events": [{"time": 2, "function": "Hit"}]})", "/events/0/time"},
        {R"({"events": [{"time": 0.5, "function": "Hit", "arg": [1]}]})", "/events/0/arg"},
        {R"({"events": [{"time": 0.5, "function": "Hit"}, {"time": 0.2, "function": "Hit"}]})", "/events/1/time"},
    };
    for (const BadContent& bad : cases) {
        // The loader takes parsed JSON, so the path is just a label for messages and no such file
        // is needed.
        ExpectRefused(bad, [](const nlohmann::ordered_json& j) { AnimationClipLoader::FromJson(j, "test/bad.json"); });
    }
}

TEST_F(AnimFixture, BadControllersAreRefusedNamingTheField) {
    // A clip that does exist lets the blend tree cases get past the clip lookup and fail on the
    // fault they are meant to show.
    AddClip("test/clip.json", R"({"length": 1})");
    // Names must be unique, and a duplicate is reported at its second use. A transition needs an
    // exit time or a condition, the condition's mode must suit the parameter's type, and less on a
    // float needs a threshold. A blend tree cannot be driven by a bool, and a child may hold a
    // clip or a nested tree but not both. The last case puts the unknown parameter g in a nested
    // tree, to show that the checks and the reported path follow the nesting down.
    const BadContent cases[] = {
        {R"({})", "/layers"},
        {R"({"layers": [{"states": []}]})", "/layers/0/states"},
        {R"({"parameters": [{"name": "a", "type": "bool"}, {"name": "a", "type": "int"}], "layers": []})",
         "/parameters/1/name"},
        {R"({"parameters": [{"name": "a", "type": "vector"}], "layers": []})", "/parameters/0/type"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "test/missing.json"}]}]})", "/layers/0/states/0/clip"},
        {R"({"layers": [{"defaultState": "B", "states": [{"name": "A"}]}]})", "/layers/0/defaultState"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "/layers/0/states/1/name"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         "/layers/0/states/0/transitions/0/to"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "/layers/0/states/0/transitions/0"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0/parameter"},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "b", "mode": "greater"}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0/mode"},
        {R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "less"}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0/threshold"},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "layers": [{"states": [{"name": "A",
            "blendTree": {"parameter": "b", "children": [{"clip": "test/clip.json", "threshold": 0}]}}]}]})",
         "/layers/0/states/0/blendTree/parameter"},
        {R"({"layers": [{"weight": 2, "states": [{"name": "A"}]}]})", "/layers/0/weight"},
        {R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"states": [{"name": "A",
            "blendTree": {"parameter": "f", "children": [{"clip": "test/clip.json", "threshold": 0,
              "blendTree": {"parameter": "f", "children": [{"clip": "test/clip.json", "threshold": 0}]}}]}}]}]})",
         "/layers/0/states/0/blendTree/children/0"},
        {R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"states": [{"name": "A",
            "blendTree": {"parameter": "f", "children": [{"threshold": 0,
              "blendTree": {"parameter": "g", "children": [{"clip": "test/clip.json", "threshold": 0}]}}]}}]}]})",
         "/layers/0/states/0/blendTree/children/0/blendTree/parameter"},
    };
    for (const BadContent& bad : cases) {
        ExpectRefused(bad, [](const nlohmann::ordered_json& j) { AnimatorControllerLoader::FromJson(j, "test/bad.json"); });
    }
}

}  // namespace
}  // namespace lf::test
