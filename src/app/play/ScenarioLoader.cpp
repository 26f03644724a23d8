/*
 * Turns scenario JSON into a Scenario, and throws a ContentError naming the file and the place at
 * the first thing it cannot accept. Load reads the file and FromJson makes a loader that holds the
 * file name for messages; Read then takes the root apart, handing each step, target, condition and
 * check to a smaller reader. Each reader gets a JSON value with its path, and extends the path as
 * it goes deeper so that Fail can point at the exact spot. When the steps are complete,
 * CheckPointerFlow goes over them in order, because whether the finger is down depends on the
 * steps before.
 */
#include "app/play/ScenarioLoader.h"

#include <cmath>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Template.h"

namespace lf {

namespace {

using TypeAction = ScenarioStep::TypeAction;
using TypeClause = ScenarioCondition::TypeClause;
using TypeTarget = ScenarioTarget::TypeTarget;

constexpr float kDefaultTapSeconds = 0.05f;  // well under any hold time: a quick finger
constexpr float kDefaultDragSeconds = 0.3f;
// In world units, the largest distance "beyondEdge" takes. The refusal in ReadTargetObject spells
// out 100, so the two change together.
constexpr float kMaxEdgeDistance = 100;
// Bounds the size of each number Pair reads, on either side of zero. Screen fractions pass through
// this bound too, before their own narrower one.
constexpr float kMaxPixels = 1e6f;

// Extends a path by one key or array index, in the form of a JSON pointer. The root is the empty
// path, so Child("", "name") gives "/name" and Child("/steps", 2) gives "/steps/2", the shape Fail
// looks for.
std::string Child(const std::string& at, std::string_view key) { return at + "/" + std::string(key); }
std::string Child(const std::string& at, size_t index) { return at + "/" + std::to_string(index); }

struct ActionName {
    const char* key;
    TypeAction action;
};
// Read both ways: ReadAction goes from key to action, ActionKey back again for messages. A new
// action also needs its key in ReadStep's allowed list, a case in ReadAction's switch and a place
// in the message for a missing action.
constexpr ActionName kActions[] = {{"tap", TypeAction::Tap},         {"hold", TypeAction::Hold},
                                   {"drag", TypeAction::Drag},       {"release", TypeAction::Release},
                                   {"wait", TypeAction::Wait},       {"restart", TypeAction::Restart},
                                   {"app", TypeAction::App},         {"fight", TypeAction::Fight}};

struct ClauseName {
    const char* name;
    TypeClause type;
};
// The seven game-flow states share one type, so the clause keeps its name to tell them apart.
// UiShown and Any have no entry because they are written as objects, which ReadClause handles
// before it looks here.
constexpr ClauseName kClauses[] = {
    {"start-up", TypeClause::State},           {"ready", TypeClause::State},
    {"fighting", TypeClause::State},           {"walking", TypeClause::State},
    {"finishing", TypeClause::State},          {"won", TypeClause::State},
    {"lost", TypeClause::State},               {"not walking", TypeClause::NotWalking},
    {"section active", TypeClause::SectionActive}, {"enemy alive", TypeClause::EnemyAlive},
    {"no enemy alive", TypeClause::NoEnemyAlive},  {"strike ready", TypeClause::StrikeReady},
    {"gripping", TypeClause::Gripping},        {"bullet flying", TypeClause::BulletFlying}};

// Built from the table, so that a condition added there shows up in the error message by itself.
std::string ClauseList() {
    std::string s;
    for (const auto& c : kClauses) s += (s.empty() ? "'" : ", '") + std::string(c.name) + "'";
    return s;
}

// The "?" is a fallback for an action without a table entry; steps made by ReadAction take their
// action from the same table and so find their key.
const char* ActionKey(TypeAction action) {
    for (const auto& a : kActions) {
        if (a.action == action) return a.key;
    }
    return "?";
}

}  // namespace

Scenario ScenarioLoader::Load(const std::string& file) {
    return FromJson(Template::ReadJsonFile(file, file), file);
}

// The loader lasts only for this call. The Scenario holds its own copies of the strings and
// expected values, so the JSON may be dropped afterwards.
Scenario ScenarioLoader::FromJson(const Json& root, const std::string& file) {
    return ScenarioLoader(file).Read(root);
}

// "/steps/2/tap" names step 3 as well as the field: a designer counts steps from one.
void ScenarioLoader::Fail(const std::string& at, const std::string& what) const {
    static const std::string kSteps = "/steps/";
    std::string where = at.empty() ? "/" : at;
    if (at.rfind(kSteps, 0) == 0) {
        // For "/steps/2/tap" the index runs from character 7 to the slash at 8, giving "2" and
        // then "step 3 (/steps/2/tap)". A path that stops at the index, such as "/steps/2", has no
        // second slash, and the rest of the string is the index.
        const size_t end = at.find('/', kSteps.size());
        const std::string index = at.substr(kSteps.size(), end == std::string::npos ? std::string::npos : end - kSteps.size());
        // Only digits, and at most eight of them, reach std::stoi, so it can neither throw nor
        // overflow when one is added. Anything else keeps the plain path.
        if (!index.empty() && index.find_first_not_of("0123456789") == std::string::npos && index.size() < 9) {
            where = "step " + std::to_string(std::stoi(index) + 1) + " (" + at + ")";
        }
    }
    // Every call ends in a throw. The readers count on that: code after a failed check runs on
    // values that passed it, and functions such as ReadTarget end in Fail with no return after it.
    throw ContentError(file_, where, what);
}

// Comes before OnlyKeys wherever a value may be of another kind, since asking an array's iterator
// for a key throws the JSON library's own error, without the file and place.
void ScenarioLoader::RequireObject(const Json& value, const std::string& at) const {
    if (!value.is_object()) Fail(at, "expected an object, got " + JsonFieldReader::KindOf(value));
}

// Refuses a misspelt key, which would otherwise be passed over and leave a default in force
// unnoticed. Missing keys are left to the callers.
void ScenarioLoader::OnlyKeys(const Json& object, const std::string& at,
                              std::initializer_list<std::string_view> allowed) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isKnown = false;
        for (std::string_view a : allowed) isKnown = isKnown || it.key() == a;
        if (!isKnown) Fail(Child(at, it.key()), "unknown key '" + it.key() + "'");
    }
}

// Both ends of the range are allowed, so a caller that cannot use 0 tests for it afterwards. The
// range is tested on the double, before narrowing to float. The message prints the limit as a
// whole number, which suits limits without a fraction.
float ScenarioLoader::Seconds(const Json& value, const std::string& at, float max) const {
    if (!value.is_number()) Fail(at, "expected a number of seconds, got " + JsonFieldReader::KindOf(value));
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < 0 || d > max) {
        Fail(at, "expected seconds from 0 to " + std::to_string(static_cast<int>(max)));
    }
    return static_cast<float>(d);
}

// Serves pixels, screen fractions and offsets alike, so only size is tested here and any tighter
// range is the caller's. A bad number is reported at its own index, for example "/steps/0/tap/1".
Vec2 ScenarioLoader::Pair(const Json& value, const std::string& at) const {
    if (!value.is_array() || value.size() != 2) Fail(at, "expected two numbers [x, y]");
    Vec2 out;
    for (size_t i = 0; i < 2; ++i) {
        if (!value[i].is_number()) Fail(Child(at, i), "expected a number, got " + JsonFieldReader::KindOf(value[i]));
        const double d = value[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > kMaxPixels) Fail(Child(at, i), "number out of range");
        out[static_cast<int>(i)] = static_cast<float>(d);
    }
    return out;
}

// Only "steps" is required; other absent keys leave the defaults of Scenario in place.
Scenario ScenarioLoader::Read(const Json& root) const {
    RequireObject(root, "");
    OnlyKeys(root, "", {"name", "description", "timeLimit", "seed", "start", "steps", "expect"});
    Scenario s;
    s.file = file_;
    if (const auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) Fail("/name", "expected a string, got " + JsonFieldReader::KindOf(*it));
        s.name = it->get<std::string>();
    }
    // The description is for readers of the file: its kind is checked, but it is not kept.
    if (const auto it = root.find("description"); it != root.end() && !it->is_string()) {
        Fail("/description", "expected a string, got " + JsonFieldReader::KindOf(*it));
    }
    if (const auto it = root.find("timeLimit"); it != root.end()) {
        s.timeLimit = Seconds(*it, "/timeLimit", Scenario::kMaxTimeLimit);
        // Seconds lets 0 through, but a run needs some time. The test is on the float, so a number
        // too small for a float, which becomes 0, is refused as well.
        if (s.timeLimit <= 0) Fail("/timeLimit", "expected more than 0 seconds");
    }
    if (const auto it = root.find("seed"); it != root.end()) {
        // The range is tested in long long before narrowing, so 4294967296 is refused rather than
        // wrapping to 0. An unsigned number too big for long long comes out negative and fails the
        // same test. A number written with a fraction, even 5.0, is not an integer here.
        if (!it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() > static_cast<long long>(std::numeric_limits<uint32_t>::max())) {
            Fail("/seed", "expected a whole number from 0 to 4294967295");
        }
        s.seed = static_cast<uint32_t>(it->get<long long>());
    }
    if (const auto it = root.find("start"); it != root.end()) ReadStart(*it, s);
    const auto steps = root.find("steps");
    if (steps == root.end()) Fail("/steps", "missing; expected an array of steps");
    if (!steps->is_array() || steps->empty()) Fail("/steps", "expected a non-empty array of steps");
    for (size_t i = 0; i < steps->size(); ++i) s.steps.push_back(ReadStep((*steps)[i], Child("/steps", i)));
    if (const auto it = root.find("expect"); it != root.end()) {
        if (!it->is_array()) Fail("/expect", "expected an array of checks, got " + JsonFieldReader::KindOf(*it));
        for (size_t i = 0; i < it->size(); ++i) s.expectations.push_back(ReadExpectation((*it)[i], Child("/expect", i)));
    }
    // Has to come last: it needs the whole list of steps, with their actions and conditions
    // already read.
    CheckPointerFlow(s);
    return s;
}

// An empty "start" leaves startMoney unset, which is not the same as a given amount of 0.
void ScenarioLoader::ReadStart(const Json& value, Scenario& out) const {
    RequireObject(value, "/start");
    OnlyKeys(value, "/start", {"money"});
    const auto it = value.find("money");
    if (it == value.end()) return;
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > std::numeric_limits<int>::max()) {
        Fail("/start/money", "expected a whole number from 0 to 2147483647");
    }
    out.startMoney = static_cast<int>(it->get<long long>());
}

ScenarioStep ScenarioLoader::ReadStep(const Json& step, const std::string& at) const {
    RequireObject(step, at);
    OnlyKeys(step, at,
             {"tap", "hold", "drag", "release", "wait", "restart", "app", "fight", "at", "after", "when", "until", "unless",
              "timeout", "note"});
    ScenarioStep out;
    if (const auto it = step.find("note"); it != step.end()) {
        if (!it->is_string()) Fail(Child(at, "note"), "expected a string, got " + JsonFieldReader::KindOf(*it));
        out.note = it->get<std::string>();
    }
    // Timing goes before the action because the "fight" case in ReadAction looks at out.until,
    // which ReadTiming fills.
    ReadTiming(step, at, out);
    ReadAction(step, at, out);
    return out;
}

// The parameter is the step's path in the JSON, while the key "at" is a time in seconds. An absent
// key leaves its field as ScenarioStep set it, and an absent condition stays empty, which later
// checks read as not given.
void ScenarioLoader::ReadTiming(const Json& step, const std::string& at, ScenarioStep& out) const {
    if (const auto it = step.find("at"); it != step.end()) out.at = Seconds(*it, Child(at, "at"), Scenario::kMaxTimeLimit);
    if (const auto it = step.find("after"); it != step.end()) {
        out.after = Seconds(*it, Child(at, "after"), Scenario::kMaxTimeLimit);
    }
    if (const auto it = step.find("when"); it != step.end()) out.when = ReadCondition(*it, Child(at, "when"));
    if (const auto it = step.find("until"); it != step.end()) out.until = ReadCondition(*it, Child(at, "until"));
    if (const auto it = step.find("unless"); it != step.end()) out.unless = ReadCondition(*it, Child(at, "unless"));
    if (const auto it = step.find("timeout"); it != step.end()) {
        out.timeout = Seconds(*it, Child(at, "timeout"), Scenario::kMaxTimeLimit);
    }
}

// The search goes on after the first match so that a second action is caught. It follows the
// table's order, not the file's: a step with "wait" and "tap" is refused at "wait" with the
// message that it already has 'tap'.
void ScenarioLoader::ReadAction(const Json& step, const std::string& at, ScenarioStep& out) const {
    const ActionName* found = nullptr;
    for (const auto& a : kActions) {
        if (!step.contains(a.key)) continue;
        if (found) Fail(Child(at, a.key), std::string("a step does one thing; it already has '") + found->key + "'");
        found = &a;
    }
    if (!found) Fail(at, "expected one action: 'tap', 'hold', 'drag', 'release', 'wait', 'restart', 'app' or 'fight'");
    out.action = found->action;
    const Json& value = step.at(found->key);
    const std::string where = Child(at, found->key);
    switch (out.action) {
        // Tap and hold are written alike and share a reader. Without "seconds" a tap lasts 0.05
        // and a hold gets 0; the finger staying down after a hold is a matter of the action, not
        // of this number.
        case TypeAction::Tap: ReadTap(value, where, out, kDefaultTapSeconds); break;
        case TypeAction::Hold: ReadTap(value, where, out, 0); break;
        case TypeAction::Drag: ReadDrag(value, where, out); break;
        case TypeAction::Release: ReadRelease(value, where, out); break;
        case TypeAction::Wait: out.seconds = Seconds(value, where, Scenario::kMaxTimeLimit); break;
        case TypeAction::Restart:
            // The value carries no setting, so only a literal true is taken; false or 1 is refused
            // rather than read as some other wish.
            if (value != Json(true)) Fail(where, "expected true");
            break;
        case TypeAction::App: out.appEvent = ReadAppEvent(value, where); break;
        case TypeAction::Fight:
            if (value != Json(true)) Fail(where, "expected true");
            if (out.until.empty()) Fail(Child(at, "until"), "missing; a fight goes on until this holds");
            break;
    }
}

// Compares whole JSON values, so a number or an object matches no name and gets the same message
// as a misspelt one. A new event has to be added to both the list and the message.
TypeAppEvent ScenarioLoader::ReadAppEvent(const Json& value, const std::string& at) const {
    for (const TypeAppEvent e : {TypeAppEvent::FocusLost, TypeAppEvent::FocusGained, TypeAppEvent::Minimised,
                                 TypeAppEvent::Restored}) {
        if (value == Json(ApplicationEvents::Name(e))) return e;
    }
    Fail(at, "expected \"focus lost\", \"focus gained\", \"minimised\" or \"restored\"");
}

// A tap or a hold: a target alone, or {"target": ..., "seconds": ...}.
void ScenarioLoader::ReadTap(const Json& value, const std::string& at, ScenarioStep& out, float defaultSeconds) const {
    out.seconds = defaultSeconds;
    // An object without "target" is itself the target, such as {"ui": "/Hud/StartArea"}. Adding
    // "seconds" beside "ui" therefore fails as an unknown key of the target; the long form has to
    // wrap it: {"target": {"ui": "/Hud/StartArea"}, "seconds": 1}.
    if (!value.is_object() || !value.contains("target")) {
        out.targets.push_back(ReadTarget(value, at));
        return;
    }
    OnlyKeys(value, at, {"target", "seconds"});
    out.targets.push_back(ReadTarget(value.at("target"), Child(at, "target")));
    if (const auto it = value.find("seconds"); it != value.end()) {
        out.seconds = Seconds(*it, Child(at, "seconds"), Scenario::kMaxTimeLimit);
    }
}

// A drag: the path alone, or {"path": [...], "seconds": ...}.
void ScenarioLoader::ReadDrag(const Json& value, const std::string& at, ScenarioStep& out) const {
    out.seconds = kDefaultDragSeconds;
    // Points at the array in either form, and pathAt follows it, so that errors in a point name
    // the place where it was really written.
    const Json* path = &value;
    std::string pathAt = at;
    if (value.is_object()) {
        OnlyKeys(value, at, {"path", "seconds"});
        const auto it = value.find("path");
        if (it == value.end()) Fail(Child(at, "path"), "missing; expected the points to drag through");
        path = &*it;
        pathAt = Child(at, "path");
        if (const auto s = value.find("seconds"); s != value.end()) {
            out.seconds = Seconds(*s, Child(at, "seconds"), Scenario::kMaxTimeLimit);
        }
    }
    // Two numbers alone would read as one point: a path is a list of targets.
    if (!path->is_array() || path->empty() || (path->size() == 2 && (*path)[0].is_number())) {
        Fail(pathAt, "expected a non-empty array of targets");
    }
    // A list of one target is enough. Points keep the order of the file, and each may be of any
    // kind ReadTarget knows, so pixels and names can be mixed.
    for (size_t i = 0; i < path->size(); ++i) out.targets.push_back(ReadTarget((*path)[i], Child(pathAt, i)));
}

// A release: true where the finger is, or {"target": ...} to lift elsewhere.
void ScenarioLoader::ReadRelease(const Json& value, const std::string& at, ScenarioStep& out) const {
    // No target in the step stands for lifting where the finger is; an empty object comes to the
    // same.
    if (value == Json(true)) return;
    RequireObject(value, at);
    OnlyKeys(value, at, {"target"});
    if (const auto it = value.find("target"); it != value.end()) out.targets.push_back(ReadTarget(*it, Child(at, "target")));
}

// The JSON kind decides the form. A bare pair is pixels and keeps the type a new ScenarioTarget
// starts with; fractions of the screen need the object form.
ScenarioTarget ScenarioLoader::ReadTarget(const Json& value, const std::string& at) const {
    if (value.is_string()) return NamedTarget(value.get<std::string>(), at);
    if (value.is_array()) {
        ScenarioTarget t;
        t.point = Pair(value, at);
        return t;
    }
    if (value.is_object()) return ReadTargetObject(value, at);
    Fail(at, "expected a target: [x, y] pixels, a name, or an object; got " + JsonFieldReader::KindOf(value));
}

// Short forms for common targets. "other enemy main zone" gives the same as {"enemy": "main zone",
// "other": true}, but "bullet", "coin" and "enemy beyond held" have no object form and so cannot
// take an offset. "beyond edge" keeps the default distance.
ScenarioTarget ScenarioLoader::NamedTarget(const std::string& name, const std::string& at) const {
    ScenarioTarget t;
    if (name == "enemy head") {
        t.type = TypeTarget::EnemyHead;
    } else if (name == "enemy main zone") {
        t.type = TypeTarget::EnemyMainZone;
    } else if (name == "other enemy main zone") {
        t.type = TypeTarget::EnemyMainZone;
        t.isOtherEnemy = true;
    } else if (name == "enemy beyond held") {
        t.type = TypeTarget::EnemyMainZone;
        t.isBeyondHeld = true;
    } else if (name == "bullet") {
        t.type = TypeTarget::Bullet;
    } else if (name == "coin") {
        t.type = TypeTarget::Coin;
    } else if (name == "beyond edge") {
        t.type = TypeTarget::BeyondEdge;
    } else if (name == "screen centre" || name == "screen center") {
        t.type = TypeTarget::ScreenFraction;
        t.point = Vec2(0.5f, 0.5f);
    } else {
        Fail(at, "unknown target '" + name +
                     "'; expected 'enemy head', 'enemy main zone', 'other enemy main zone', 'enemy beyond held', 'bullet', "
                     "'coin', 'beyond edge', 'screen centre', [x, y] or an object");
    }
    return t;
}

ScenarioTarget ScenarioLoader::ReadTargetObject(const Json& value, const std::string& at) const {
    OnlyKeys(value, at, {"screen", "ui", "enemy", "other", "beyondEdge", "offset"});
    // Counts the keys that each choose a kind of target. Later ones overwrite the type set by
    // earlier ones, which does no harm because any count but one is refused below, including an
    // object with only an "offset".
    int kinds = 0;
    ScenarioTarget t;
    if (const auto it = value.find("screen"); it != value.end()) {
        ++kinds;
        t.type = TypeTarget::ScreenFraction;
        t.point = Pair(*it, Child(at, "screen"));
        if (t.point.x < 0 || t.point.x > 1 || t.point.y < 0 || t.point.y > 1) {
            Fail(Child(at, "screen"), "expected fractions of the screen from 0 to 1");
        }
    }
    if (const auto it = value.find("ui"); it != value.end()) {
        ++kinds;
        t.type = TypeTarget::Ui;
        t.uiPaths = ReadUiPaths(*it, Child(at, "ui"));
        // There is a first path to take because ReadUiPaths refuses an empty list.
        t.uiPath = t.uiPaths.front();
    }
    if (const auto it = value.find("enemy"); it != value.end()) {
        ++kinds;
        const std::string part = it->is_string() ? it->get<std::string>() : "";
        if (part == "head") {
            t.type = TypeTarget::EnemyHead;
        } else if (part == "main zone") {
            t.type = TypeTarget::EnemyMainZone;
        } else {
            Fail(Child(at, "enemy"), "expected \"head\" or \"main zone\"");
        }
    }
    if (const auto it = value.find("beyondEdge"); it != value.end()) {
        ++kinds;
        t.type = TypeTarget::BeyondEdge;
        // The kind is tested first because get<double>() on a string would throw the library's own
        // error. A distance of 0 is refused and 100 is still allowed.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0 ||
            it->get<double>() > kMaxEdgeDistance) {
            Fail(Child(at, "beyondEdge"), "expected world units from 0 to 100");
        }
        t.distance = static_cast<float>(it->get<double>());
    }
    if (kinds != 1) Fail(at, "expected exactly one of 'screen', 'ui', 'enemy', 'beyondEdge'");
    // "other" only refines "enemy", so it is refused beside any other kind, even when false.
    // "offset" below goes with every kind.
    if (const auto it = value.find("other"); it != value.end()) {
        if (!it->is_boolean()) Fail(Child(at, "other"), "expected true or false");
        if (!value.contains("enemy")) Fail(Child(at, "other"), "goes with 'enemy'");
        t.isOtherEnemy = it->get<bool>();
    }
    if (const auto it = value.find("offset"); it != value.end()) t.offset = Pair(*it, Child(at, "offset"));
    return t;
}

// One path becomes a list of one, so callers handle a single form. The result has at least one
// path, and none of them is empty.
std::vector<std::string> ScenarioLoader::ReadUiPaths(const Json& value, const std::string& at) const {
    const auto isPath = [](const Json& v) { return v.is_string() && !v.get<std::string>().empty(); };
    if (isPath(value)) return {value.get<std::string>()};
    if (!value.is_array() || value.empty()) Fail(at, "expected a scene path such as \"/Hud/StartArea\", or a list of them");
    std::vector<std::string> paths;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!isPath(value[i])) Fail(Child(at, i), "expected a scene path such as \"/Hud/StartArea\"");
        paths.push_back(value[i].get<std::string>());
    }
    return paths;
}

ScenarioCondition ScenarioLoader::ReadCondition(const Json& value, const std::string& at) const {
    ScenarioCondition c;
    if (!value.is_array()) {
        c.clauses.push_back(ReadClause(value, at));
        return c;
    }
    // An empty list would look the same as a condition not given, and "until" and "unless" are
    // later tested with empty(). Refusing it keeps that test meaningful.
    if (value.empty()) Fail(at, "expected at least one condition");
    for (size_t i = 0; i < value.size(); ++i) c.clauses.push_back(ReadClause(value[i], Child(at, i)));
    return c;
}

ScenarioCondition::Clause ScenarioLoader::ReadClause(const Json& value, const std::string& at) const {
    // Has to come before the "ui" branch, whose OnlyKeys would refuse "any" as unknown.
    if (value.is_object() && value.contains("any")) return ReadAnyClause(value, at);
    if (value.is_object()) {
        OnlyKeys(value, at, {"ui"});
        const auto it = value.find("ui");
        if (it == value.end()) Fail(Child(at, "ui"), "expected a scene path such as \"/Hud/EndScreens/Completed/Next\"");
        std::vector<std::string> paths = ReadUiPaths(*it, Child(at, "ui"));
        // Copied out before the list is moved into the clause. The clause's name is the first path
        // and names holds them all, the first included.
        std::string first = paths.front();
        return {TypeClause::UiShown, std::move(first), std::move(paths)};
    }
    if (!value.is_string()) Fail(at, "expected a condition name, {\"ui\": path} or {\"any\": [...]}, got " + JsonFieldReader::KindOf(value));
    const std::string name = value.get<std::string>();
    for (const auto& c : kClauses) {
        if (name == c.name) return {c.type, name};
    }
    Fail(at, "unknown condition '" + name + "'; expected one of " + ClauseList() + " or {\"ui\": path}");
}

// {"any": [c, ...]}: one of the conditions is enough.
ScenarioCondition::Clause ScenarioLoader::ReadAnyClause(const Json& value, const std::string& at) const {
    OnlyKeys(value, at, {"any"});
    const Json& list = value.at("any");
    const std::string listAt = Child(at, "any");
    if (!list.is_array() || list.empty()) Fail(listAt, "expected a non-empty list of conditions");
    // The name is only a label here; the conditions are in clause.any. They go through ReadClause,
    // so an "any" may stand inside another, but an array meaning "all of these" may not.
    ScenarioCondition::Clause clause{TypeClause::Any, "any"};
    for (size_t i = 0; i < list.size(); ++i) clause.any.push_back(ReadClause(list[i], Child(listAt, i)));
    return clause;
}

ScenarioExpectation ScenarioLoader::ReadExpectation(const Json& value, const std::string& at) const {
    RequireObject(value, at);
    OnlyKeys(value, at, {"report", "equals", "notEquals", "min", "max", "equalsReport", "contains"});
    ScenarioExpectation e;
    const auto report = value.find("report");
    if (report == value.end() || !report->is_string()) Fail(Child(at, "report"), "expected a JSON pointer into the report, e.g. \"/levels/0/result\"");
    e.pointer = report->get<std::string>();
    // The pointer is parsed only to test its form, so "levels/0" without the leading slash is
    // refused before a run is spent on it. Whether it leads anywhere depends on the finished
    // report.
    try {
        (void)Json::json_pointer(e.pointer);
    } catch (const Json::exception&) {
        Fail(Child(at, "report"), "not a JSON pointer: '" + e.pointer + "'");
    }
    using TypeCheck = ScenarioExpectation::TypeCheck;
    static constexpr std::pair<const char*, TypeCheck> kChecks[] = {{"equals", TypeCheck::Equals},
                                                                    {"notEquals", TypeCheck::NotEquals},
                                                                    {"min", TypeCheck::Min},
                                                                    {"max", TypeCheck::Max},
                                                                    {"equalsReport", TypeCheck::EqualsReport},
                                                                    {"contains", TypeCheck::Contains}};
    // Works like the kinds of a target: the last check found would win, but more than one is
    // refused. A range such as 1 to 5 therefore takes two expectations on the same pointer, one
    // with "min" and one with "max".
    int checks = 0;
    for (const auto& [key, check] : kChecks) {
        const auto it = value.find(key);
        if (it == value.end()) continue;
        ++checks;
        e.check = check;
        e.value = *it;
        const bool isNumeric = check == TypeCheck::Min || check == TypeCheck::Max;
        if (isNumeric && !it->is_number()) Fail(Child(at, key), "expected a number");
        if (check == TypeCheck::EqualsReport && !it->is_string()) Fail(Child(at, key), "expected a JSON pointer");
        if (check == TypeCheck::Contains && !it->is_object()) Fail(Child(at, key), "expected an object of the values an element holds");
    }
    if (checks != 1) Fail(at, "expected exactly one of 'equals', 'notEquals', 'min', 'max', 'equalsReport', 'contains'");
    return e;
}

// Steps run one after another, so whether the finger is down at each step
// is known before the run: a step that cannot be done is refused here.
void ScenarioLoader::CheckPointerFlow(const Scenario& scenario) const {
    // A plain index with a "none" value: GCC's optimiser takes an optional's
    // value here for possibly unset and refuses the release build.
    constexpr size_t kNotHeld = static_cast<size_t>(-1);
    // The index of the hold that put the finger down, both as the state and for the message. With
    // hold, drag, tap, the drag is accepted and the tap, step 3, is refused because the finger is
    // still down from step 1.
    size_t heldSince = kNotHeld;
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        const TypeAction action = scenario.steps[i].action;
        const std::string at = Child(Child("/steps", i), ActionKey(action));
        // Wait and app are in neither group and may come with the finger up or down.
        const bool needsDown = action == TypeAction::Drag || action == TypeAction::Release;
        const bool needsUp = action == TypeAction::Tap || action == TypeAction::Hold || action == TypeAction::Restart ||
                             action == TypeAction::Fight;
        if (needsDown && heldSince == kNotHeld) Fail(at, "the finger is not down here; a 'hold' comes first");
        if (needsUp && heldSince != kNotHeld) {
            Fail(at, "the finger is still down from step " + std::to_string(heldSince + 1) + "; a 'release' comes first");
        }
        // A step passed over must leave the finger as it found it.
        const bool isPassable = !scenario.steps[i].unless.empty();
        // A hold or release that might be skipped would leave the finger's state unknown for the
        // steps after it, and this check could no longer follow it.
        if (isPassable && action != TypeAction::Tap && action != TypeAction::Wait) {
            Fail(Child(Child("/steps", i), "unless"), "only a 'tap' or a 'wait' can be passed over");
        }
        const bool isRepeated = !scenario.steps[i].until.empty();
        // These leave the finger up or do not touch it, so each round starts as the one before
        // did. For a fight "until" is not a choice: ReadAction demands it.
        const bool canRepeat = action == TypeAction::Tap || action == TypeAction::Wait || action == TypeAction::Fight;
        if (isRepeated && !canRepeat) {
            Fail(Child(Child("/steps", i), "until"), "only a 'tap' or a 'wait' repeats; a held finger cannot go down again");
        }
        // Changed only after the tests above, which are about the finger as this step finds it. A
        // tap goes down and up within its own step and so changes nothing here.
        if (action == TypeAction::Hold) heldSince = i;
        if (action == TypeAction::Release) heldSince = kNotHeld;
    }
}

}  // namespace lf
