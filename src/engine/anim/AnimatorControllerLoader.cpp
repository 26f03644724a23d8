/*
 * Turns a controller's JSON into an AnimatorController, checking it on the way and replacing names
 * with indices. Parameters are read first, then each layer's states, then that layer's
 * transitions, because each step looks up names that an earlier one stored. A JSON path such as
 * /layers travels down with the values, so that checks_.Fail can say where a problem lies. The
 * code after a Fail counts on it not returning and uses the value as if the check had held. Clips
 * are loaded while the state or blend child that names them is read.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include "engine/anim/JsonChecks.h"
#include "engine/core/ContentError.h"
#include "engine/core/Template.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// Holds what one read needs: the checks for one file and the controller being filled. The reading
// methods either write into controller_ or return the part they parsed, and name lookups run
// against what has been stored so far.
class ControllerReader {
public:
    explicit ControllerReader(const std::string& file) : checks_(file) {}

    std::shared_ptr<AnimatorController> Read(const Json& root) {
        checks_.RequireObject(root, "");
        checks_.OnlyKeys(root, "", {"name", "parameters", "layers"});
        controller_ = std::make_shared<AnimatorController>();
        controller_->name = checks_.String(root, "", "name", checks_.file());
        // Parameters must come before layers: blend trees, speed parameters and conditions resolve
        // their names against controller_->parameters, which would still be empty the other way
        // round.
        ReadParameters(root);
        ReadLayers(root);
        return controller_;
    }

private:
    void ReadParameters(const Json& root) {
        const Json* params = checks_.Find(root, "parameters");
        // Parameters are optional, unlike layers: a controller may simply play its default states.
        if (!params) return;
        checks_.RequireArray(*params, "/parameters");
        for (size_t i = 0; i < params->size(); ++i) {
            const std::string p = JsonChecks::Child("/parameters", i);
            AnimatorParameter parameter = ReadParameter((*params)[i], p);
            // Names must be unique because FindParameter stops at the first match, so a second
            // parameter of that name could not be reached. The test runs before the push, or each
            // parameter would find itself.
            if (controller_->FindParameter(parameter.name) >= 0) {
                checks_.Fail(p + "/name", "a second parameter named '" + parameter.name + "'");
            }
            controller_->parameters.push_back(std::move(parameter));
        }
    }

    // The type decides which default field is filled and how the JSON value is checked; the fields
    // of the other types keep their initial values.
    AnimatorParameter ReadParameter(const Json& j, const std::string& p) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = checks_.String(j, p, "name");
        if (parameter.name.empty()) checks_.Fail(p + "/name", "expected a parameter name");
        const std::string type = checks_.String(j, p, "type");
        if (type == "float") {
            parameter.type = TypeParameter::Float;
            parameter.defaultFloat = checks_.Number(j, p, "default", 0);
        } else if (type == "int") {
            parameter.type = TypeParameter::Int;
            parameter.defaultInt = checks_.Integer(j, p, "default", 0);
        } else if (type == "bool") {
            parameter.type = TypeParameter::Bool;
            parameter.defaultBool = checks_.Bool(j, p, "default", false);
        } else if (type == "trigger") {
            parameter.type = TypeParameter::Trigger;
            if (checks_.Find(j, "default")) checks_.Fail(p + "/default", "a trigger starts unset");
        } else {
            checks_.Fail(p + "/type", "expected \"float\", \"int\", \"bool\" or \"trigger\"");
        }
        return parameter;
    }

    void ReadLayers(const Json& root) {
        const Json* layers = checks_.Find(root, "layers");
        if (!layers) checks_.Fail("/layers", "missing; a controller has at least one layer");
        checks_.RequireArray(*layers, "/layers");
        if (layers->empty()) checks_.Fail("/layers", "a controller has at least one layer");
        // The index goes along because the first layer has other defaults than the rest.
        for (size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], JsonChecks::Child("/layers", i), i);
    }

    void ReadLayer(const Json& j, const std::string& p, size_t index) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"name", "weight", "blending", "ikPass", "defaultState", "states", "anyState"});
        // The layer is added first and then filled in place. The reference stays valid because no
        // other layer is added before this call returns; adding one in between could move the
        // vector's contents.
        AnimatorLayer& layer = controller_->layers.emplace_back();
        layer.name = checks_.String(j, p, "name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index));
        // Without a weight in the file, the first layer plays in full and later ones start at 0,
        // with no influence until their weight is raised. The second layer, for example, becomes
        // "Layer 1" with weight 0.
        layer.defaultWeight = checks_.Number(j, p, "weight", index == 0 ? 1.0f : 0.0f);
        if (layer.defaultWeight < 0 || layer.defaultWeight > 1) checks_.Fail(p + "/weight", "a layer weight lies in 0..1");
        // Override is the one blending mode there is, so the value is only checked and the field
        // keeps its initial value.
        if (checks_.String(j, p, "blending", "override") != "override") {
            checks_.Fail(p + "/blending", "expected \"override\"");
        }
        layer.isIkPass = checks_.Bool(j, p, "ikPass", false);
        // States are read in full before anything refers to them, since defaultState and
        // transitions may name any state of the layer, including one listed later.
        ReadStates(j, p, layer);
        layer.defaultState = 0;
        if (checks_.Find(j, "defaultState")) {
            layer.defaultState = StateIndex(layer, checks_.String(j, p, "defaultState"), p + "/defaultState");
        }
        ReadTransitionsOfStates(j, p, layer);
        if (const Json* any = checks_.Find(j, "anyState")) {
            layer.anyStateTransitions = ReadTransitions(*any, p + "/anyState", layer);
        }
    }

    // Stores the states in file order, one for each JSON element. ReadTransitionsOfStates relies
    // on that to match them up by index.
    void ReadStates(const Json& j, const std::string& p, AnimatorLayer& layer) {
        const Json* states = checks_.Find(j, "states");
        if (!states) checks_.Fail(p + "/states", "missing; a layer has at least one state");
        checks_.RequireArray(*states, p + "/states");
        if (states->empty()) checks_.Fail(p + "/states", "a layer has at least one state");
        for (size_t i = 0; i < states->size(); ++i) {
            const std::string sp = JsonChecks::Child(p + "/states", i);
            AnimatorState state = ReadState((*states)[i], sp);
            // Only this layer's states are compared: two layers may each have a state of the same
            // name, as lookups are made within one layer.
            for (const AnimatorState& other : layer.states) {
                if (other.name == state.name) checks_.Fail(sp + "/name", "a second state named '" + state.name + "'");
            }
            layer.states.push_back(std::move(state));
        }
    }

    // Reads everything about a state but its transitions. That key is accepted here and read
    // later, once all the layer's states are known. A state with neither a clip nor a blend tree
    // is allowed and stays empty.
    AnimatorState ReadState(const Json& j, const std::string& p) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"name", "clip", "blendTree", "speed", "speedParameter", "transitions"});
        AnimatorState state;
        state.name = checks_.String(j, p, "name");
        if (state.name.empty()) checks_.Fail(p + "/name", "expected a state name");
        if (checks_.Find(j, "clip") && checks_.Find(j, "blendTree")) {
            checks_.Fail(p, "a state plays either a clip or a blend tree");
        }
        if (checks_.Find(j, "clip")) state.clip = LoadClip(checks_.String(j, p, "clip"), p + "/clip");
        // The state's own tree counts as depth 1.
        if (const Json* tree = checks_.Find(j, "blendTree")) state.blendTree = ReadBlendTree(*tree, p + "/blendTree", 1);
        state.speed = checks_.Number(j, p, "speed", 1);
        if (checks_.Find(j, "speedParameter")) {
            state.speedParameter = Parameter(checks_.String(j, p, "speedParameter"), p + "/speedParameter",
                                             TypeParameter::Float);
        }
        return state;
    }

    // Trees nest (a child may be a tree of its own); this deep is already
    // far past what any pose needs and keeps a runaway file from recursing on.
    static constexpr int kMaxTreeDepth = 8;

    // Calls itself through ReadBlendChild, one level deeper for each nested tree. The depth is
    // tested before the children are read, so a tree at depth 9 fails without going further down.
    BlendTree ReadBlendTree(const Json& j, const std::string& p, int depth) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"parameter", "parameterY", "children"});
        if (depth > kMaxTreeDepth) checks_.Fail(p, "blend trees nest at most 8 deep");
        BlendTree tree;
        tree.parameter = Parameter(checks_.String(j, p, "parameter"), p + "/parameter", TypeParameter::Float);
        if (checks_.Find(j, "parameterY")) {
            tree.parameterY = Parameter(checks_.String(j, p, "parameterY"), p + "/parameterY", TypeParameter::Float);
        }
        const Json* children = checks_.Find(j, "children");
        if (!children) checks_.Fail(p + "/children", "missing; a blend tree has at least one child");
        checks_.RequireArray(*children, p + "/children");
        if (children->empty()) checks_.Fail(p + "/children", "a blend tree has at least one child");
        for (size_t i = 0; i < children->size(); ++i) {
            tree.children.push_back(
                ReadBlendChild((*children)[i], JsonChecks::Child(p + "/children", i), tree.is2d(), depth));
        }
        // Thresholds must rise strictly in file order: 0, 0.5, 1 passes, while 0, 0.5, 0.5 fails
        // at the third child. Equal neighbours would leave a gap of zero width to blend across.
        // Two-parameter trees place children by position, so the loop ends at once for them.
        for (size_t i = 1; i < tree.children.size() && !tree.is2d(); ++i) {
            if (tree.children[i].threshold <= tree.children[i - 1].threshold) {
                checks_.Fail(JsonChecks::Child(p + "/children", i) + "/threshold", "thresholds must increase");
            }
        }
        return tree;
    }

    // is2d describes the tree this child sits in, and decides whether the child is placed by
    // threshold or by position. A nested tree makes that choice afresh for its own children.
    BlendChild ReadBlendChild(const Json& j, const std::string& p, bool is2d, int depth) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"clip", "blendTree", "threshold", "position", "timeScale"});
        BlendChild child;
        const Json* nested = checks_.Find(j, "blendTree");
        if (nested && checks_.Find(j, "clip")) checks_.Fail(p, "a child plays either a clip or a blend tree");
        if (nested) {
            // The nested tree is complete before it is stored, as it is const from here on.
            child.tree = std::make_shared<const BlendTree>(ReadBlendTree(*nested, p + "/blendTree", depth + 1));
        } else {
            child.clip = LoadClip(checks_.String(j, p, "clip"), p + "/clip");
        }
        child.timeScale = checks_.Number(j, p, "timeScale", 1);
        if (child.timeScale <= 0) checks_.Fail(p + "/timeScale", "a child's time scale is above 0");
        if (!is2d) {
            // The placement key of the other kind of tree is an error, not ignored, so that a
            // position left behind after parameterY is removed gets noticed.
            if (checks_.Find(j, "position")) checks_.Fail(p + "/position", "a one-parameter tree places children by threshold");
            child.threshold = checks_.Number(j, p, "threshold");
            return child;
        }
        if (checks_.Find(j, "threshold")) checks_.Fail(p + "/threshold", "a two-parameter tree places children by position");
        const Json* pos = checks_.Find(j, "position");
        // The order of these tests matters: the elements are looked at only once the value is
        // known to be an array of two.
        if (!pos || !pos->is_array() || pos->size() != 2 || !(*pos)[0].is_number() || !(*pos)[1].is_number()) {
            checks_.Fail(p + "/position", "expected [x, y]");
        }
        child.position = Vec2((*pos)[0].get<float>(), (*pos)[1].get<float>());
        return child;
    }

    // Reports a clip that fails to load at the place in the controller that names it, keeping the
    // loader's own message as the reason. Only ContentError is turned into such a report; other
    // exceptions pass through as they are. There is no return after the catch because Fail does
    // not come back.
    Asset<AnimationClip> LoadClip(const std::string& path, const std::string& p) {
        try {
            return Assets::Load<AnimationClip>(path);
        } catch (const ContentError& e) {
            checks_.Fail(p, std::string("cannot load clip: ") + e.what());
        }
    }

    // Resolves a parameter name to its index and insists on its type. The callers all ask for
    // Float, which is what the error message says; a caller wanting another type needs a different
    // message.
    int Parameter(const std::string& name, const std::string& p, TypeParameter wanted) {
        const int index = controller_->FindParameter(name);
        if (index < 0) checks_.Fail(p, "no parameter named '" + name + "'");
        if (controller_->parameters[static_cast<size_t>(index)].type != wanted) {
            checks_.Fail(p, "the parameter '" + name + "' is not a float");
        }
        return index;
    }

    // Searches the layer passed in, so a transition cannot lead to a state of another layer.
    int StateIndex(const AnimatorLayer& layer, const std::string& name, const std::string& p) {
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int>(i);
        }
        checks_.Fail(p, "no state named '" + name + "' in this layer");
    }

    void ReadTransitionsOfStates(const Json& j, const std::string& p, AnimatorLayer& layer) {
        // ReadStates has already made sure that this key exists and is an array. That matters
        // because operator[] on a const object must not be given a missing key.
        const Json& states = j["states"];
        for (size_t i = 0; i < states.size(); ++i) {
            const std::string sp = JsonChecks::Child(p + "/states", i);
            if (const Json* list = checks_.Find(states[i], "transitions")) {
                // Element i of the JSON and layer.states[i] are the same state, since ReadStates
                // pushed one for each element in order.
                layer.states[i].transitions = ReadTransitions(*list, sp + "/transitions", layer);
            }
        }
    }

    // Keeps the file's order, which is also the priority: the player starts the first transition
    // that holds.
    std::vector<AnimatorTransition> ReadTransitions(const Json& list, const std::string& p, const AnimatorLayer& layer) {
        checks_.RequireArray(list, p);
        std::vector<AnimatorTransition> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(ReadTransition(list[i], JsonChecks::Child(p, i), layer));
        return out;
    }

    AnimatorTransition ReadTransition(const Json& j, const std::string& p, const AnimatorLayer& layer) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration", "offset",
                                "canTransitionToSelf"});
        AnimatorTransition t;
        t.destination = StateIndex(layer, checks_.String(j, p, "to"), p + "/to");
        // Giving an exitTime is enough to turn it on: {"to": "Shown", "exitTime": 0.9} waits for
        // 0.9. An explicit hasExitTime of false still wins, and the exit time is then stored but
        // not waited for.
        t.hasExitTime = checks_.Bool(j, p, "hasExitTime", checks_.Find(j, "exitTime") != nullptr);
        t.exitTime = checks_.Number(j, p, "exitTime", 1);
        if (t.exitTime < 0) checks_.Fail(p + "/exitTime", "an exit time is 0 or more");
        // Seconds by default. With fixedDuration false it is a share of the source state's length,
        // which the player turns into seconds when the transition starts.
        t.duration = checks_.Number(j, p, "duration", 0);
        if (t.duration < 0) checks_.Fail(p + "/duration", "a duration is 0 or more");
        t.isFixedDuration = checks_.Bool(j, p, "fixedDuration", true);
        t.offset = checks_.Number(j, p, "offset", 0);
        if (t.offset < 0 || t.offset > 1) checks_.Fail(p + "/offset", "an offset is normalised time, 0..1");
        // The player consults this for any-state transitions only; a state's own transition may
        // lead back to itself either way.
        t.canTransitionToSelf = checks_.Bool(j, p, "canTransitionToSelf", false);
        if (const Json* conditions = checks_.Find(j, "conditions")) {
            checks_.RequireArray(*conditions, p + "/conditions");
            for (size_t i = 0; i < conditions->size(); ++i) {
                t.conditions.push_back(ReadCondition((*conditions)[i], JsonChecks::Child(p + "/conditions", i)));
            }
        }
        // The player takes an empty condition list as met, so without an exit time to wait for,
        // such a transition would hold at every check.
        if (t.conditions.empty() && !t.hasExitTime) {
            checks_.Fail(p, "a transition without conditions needs an exit time, or it would fire every frame");
        }
        return t;
    }

    AnimatorCondition ReadCondition(const Json& j, const std::string& p) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"parameter", "mode", "threshold"});
        AnimatorCondition c;
        const std::string name = checks_.String(j, p, "parameter");
        c.parameter = controller_->FindParameter(name);
        if (c.parameter < 0) checks_.Fail(p + "/parameter", "no parameter named '" + name + "'");
        // The parameter's type decides the rest: which modes fit, whether the mode may be left
        // out, and whether a threshold belongs there.
        const TypeParameter type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
        const bool isNumeric = type == TypeParameter::Float || type == TypeParameter::Int;
        // For a bool or trigger, a condition that names just the parameter means "if".
        const std::string mode = checks_.String(j, p, "mode", isNumeric ? "" : "if");
        c.mode = ReadMode(mode, type, p + "/mode");
        if (isNumeric) c.threshold = checks_.Number(j, p, "threshold");
        if (!isNumeric && checks_.Find(j, "threshold")) checks_.Fail(p + "/threshold", "a bool or trigger takes no threshold");
        return c;
    }

    // Finds the mode by its text, then checks that it fits the parameter's type. An unknown mode
    // and a known one that does not fit give different errors.
    TypeCondition ReadMode(const std::string& mode, TypeParameter type, const std::string& p) {
        struct Name {
            const char* text;
            TypeCondition mode;
            bool forBool, forTrigger, forFloat, forInt;
        };
        // The flags say which types may use each mode. A trigger can only be tested for being set,
        // and equality is kept to ints, since a float rarely lands exactly on a threshold.
        static constexpr Name kModes[] = {
            {"if", TypeCondition::If, true, true, false, false},
            {"ifNot", TypeCondition::IfNot, true, false, false, false},
            {"greater", TypeCondition::Greater, false, false, true, true},
            {"less", TypeCondition::Less, false, false, true, true},
            {"equals", TypeCondition::Equals, false, false, false, true},
            {"notEqual", TypeCondition::NotEqual, false, false, false, true},
        };
        for (const Name& n : kModes) {
            if (mode != n.text) continue;
            const bool fits = (type == TypeParameter::Bool && n.forBool) || (type == TypeParameter::Trigger && n.forTrigger) ||
                              (type == TypeParameter::Float && n.forFloat) || (type == TypeParameter::Int && n.forInt);
            if (!fits) checks_.Fail(p, "the mode '" + mode + "' does not apply to this parameter's type");
            return n.mode;
        }
        checks_.Fail(p, "expected \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
    }

    JsonChecks checks_;
    std::shared_ptr<AnimatorController> controller_;
};

}  // namespace

// The reader lives for this call only; the controller outlives it through the returned pointer.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::FromJson(const Json& root, const std::string& file) {
    return ControllerReader(file).Read(root);
}

std::shared_ptr<AnimatorController> AnimatorControllerLoader::Load(const std::filesystem::path& file,
                                                                   const std::string& path) {
    // The JSON is read from file, but path is what the checks get, and it becomes the controller's
    // name when the JSON gives none.
    return FromJson(Template::ReadJsonFile(file.string(), path), path);
}

}  // namespace lf
