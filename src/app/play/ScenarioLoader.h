#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/play/Scenario.h"

namespace lf {

// Reads a scenario file (docs/scenarios.md). Every refusal is a
// ContentError naming the file, the step and the field, e.g.
// `smoke.json: step 3 (/steps/2/tap/target): unknown target 'enemy nose'`.
// Steps are also checked against each other: a drag or a release needs the
// finger down, a tap or a hold needs it up.
class ScenarioLoader {
public:
    using Json = nlohmann::ordered_json;

    static Scenario Load(const std::string& file);
    static Scenario FromJson(const Json& root, const std::string& file);

private:
    explicit ScenarioLoader(std::string file) : file_(std::move(file)) {}

    Scenario Read(const Json& root) const;
    void ReadStart(const Json& value, Scenario& out) const;
    ScenarioStep ReadStep(const Json& step, const std::string& at) const;
    void ReadTiming(const Json& step, const std::string& at, ScenarioStep& out) const;
    void ReadAction(const Json& step, const std::string& at, ScenarioStep& out) const;
    void ReadTap(const Json& value, const std::string& at, ScenarioStep& out, float defaultSeconds) const;
    void ReadDrag(const Json& value, const std::string& at, ScenarioStep& out) const;
    void ReadRelease(const Json& value, const std::string& at, ScenarioStep& out) const;
    TypeAppEvent ReadAppEvent(const Json& value, const std::string& at) const;
    ScenarioTarget ReadTarget(const Json& value, const std::string& at) const;
    ScenarioTarget ReadTargetObject(const Json& value, const std::string& at) const;
    ScenarioTarget NamedTarget(const std::string& name, const std::string& at) const;
    ScenarioCondition ReadCondition(const Json& value, const std::string& at) const;
    // A "ui" value: one scene path, or a list of them (the first one shown).
    std::vector<std::string> ReadUiPaths(const Json& value, const std::string& at) const;
    ScenarioCondition::Clause ReadClause(const Json& value, const std::string& at) const;
    ScenarioCondition::Clause ReadAnyClause(const Json& value, const std::string& at) const;
    ScenarioExpectation ReadExpectation(const Json& value, const std::string& at) const;
    void CheckPointerFlow(const Scenario& scenario) const;

    float Seconds(const Json& value, const std::string& at, float max) const;
    Vec2 Pair(const Json& value, const std::string& at) const;
    void RequireObject(const Json& value, const std::string& at) const;
    void OnlyKeys(const Json& object, const std::string& at, std::initializer_list<std::string_view> allowed) const;
    [[noreturn]] void Fail(const std::string& at, const std::string& what) const;

    std::string file_;
};

}  // namespace lf
