/*
 * Turns content JSON into objects of a scene. BuildRoots runs the whole job between BeginBuild and
 * EndBuild: CreateNode walks the nodes, makes the objects and queues their components in pending_,
 * then LoadFields works through that queue. A template node continues into the template's own
 * JSON, with file and pointer switched so that errors name the right place. created_ remembers
 * what was made, for DestroyCreated to undo a failed build. The queue points into the JSON, which
 * must therefore outlive LoadFields.
 */
#include "engine/core/TreeBuilder.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace lf {

namespace {
// A key outside this set is an error, so a misspelt one is reported instead of ignored.
const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",    "active",  "position",
                                           "rotation", "scale", "components", "children", "template"};

// Plain copies of an object's values for the field reader to fill. The layer is left out because
// it may be a name or a number, which ReadPose sorts out itself.
struct PoseRecord final : RecordAccess {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::string name;
    std::string tag;
    bool active = true;
    bool hasName = false;
    void VisitFields(FieldVisitor& v) override {
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("name", name);
        v("tag", tag);
        v("active", active);
    }
};

// Presents "enabled" and the component's own fields to the reader as one record.
struct ComponentRecord final : RecordAccess {
    explicit ComponentRecord(Component& c) : component(c) {}
    void VisitFields(FieldVisitor& v) override {
        bool enabled = component.enabled();
        v("enabled", enabled);
        component.SetEnabled(enabled);
        component.VisitFields(v);
    }
    Component& component;
};
}  // namespace

TreeBuilder::TreeBuilder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

// Starts from the object's present values, so a node changes only what it names: a template
// instance that gives just "position" keeps the template's rotation, scale and name.
void TreeBuilder::ReadPose(const Json& node, GameObject& g, const std::string& pointer, const std::string& file) {
    PoseRecord pose;
    pose.position = g.transform().localPosition();
    pose.rotation = g.transform().localRotation();
    pose.scale = g.transform().localScale();
    pose.name = g.name;
    pose.tag = g.tag;
    pose.active = g.activeSelf();
    // The reader gets only the keys PoseRecord declares; the node's other keys are handled
    // elsewhere.
    Json poseOnly = Json::object();
    for (const char* k : {"position", "rotation", "scale", "name", "tag", "active"}) {
        if (auto it = node.find(k); it != node.end()) poseOnly[k] = *it;
    }
    JsonFieldReader reader(file, {});
    reader.ReadRecord(poseOnly, pointer, pose);
    g.name = pose.name;
    g.tag = pose.tag;
    g.transform().SetLocalPosition(pose.position);
    g.transform().SetLocalRotation(pose.rotation);
    g.transform().SetLocalScale(pose.scale);
    if (auto it = node.find("layer"); it != node.end()) {
        // A value such as true or 1.5 passes neither test, stays at -1 and is refused below.
        int layer = -1;
        if (it->is_string()) layer = Layers::NameToLayer(it->get<std::string>());
        if (it->is_number_integer()) layer = it->get<int>();
        if (layer < 0 || layer >= Layers::kCount) {
            throw ContentError(file, pointer + "/layer", "unknown layer " + it->dump());
        }
        g.SetLayer(layer);
    }
    g.SetActive(pose.active);
}

// Makes one object and, by recursion, those below it. `root` is the top object handed on with each
// component for resolving its references; null makes this node the top. `pointer` is the node's
// JSON path within `file`.
GameObject& TreeBuilder::CreateNode(const Json& node, Transform* parent, const std::string& pointer,
                                    const std::string& file, GameObject* root, int depth) {
    if (!node.is_object()) throw ContentError(file, pointer, "expected an object, got " + JsonFieldReader::KindOf(node));
    if (depth > kMaxDepth) {
        // Every pass over a tree (waking, activation, destruction) walks it
        // depth first; a bound here keeps all of them off the stack's end.
        throw ContentError(file, pointer, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!kObjectKeys.count(it.key())) {
            throw ContentError(file, pointer + "/" + it.key(), "unknown object key '" + it.key() + "'");
        }
    }
    if (auto t = node.find("template"); t != node.end()) {
        if (!t->is_string()) throw ContentError(file, pointer + "/template", "expected a template path");
        const std::string path = t->get<std::string>();
        // Holds only the templates now being expanded, so A inside B inside A is caught, while the
        // same template used twice side by side is allowed.
        if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end()) {
            throw ContentError(file, pointer + "/template", "'" + path + "' contains itself");
        }
        Asset<Template> tpl;
        try {
            tpl = Assets::Load<Template>(path);
        } catch (const ContentError& e) {
            // Reports the failure at the node that asked for the template and keeps the original
            // message as the detail.
            throw ContentError(file, pointer + "/template", e.what());
        }
        for (const char* k : {"components", "children"}) {
            if (node.contains(k)) throw ContentError(file, pointer + "/" + k, "a template instance takes no " + std::string(k));
        }
        expanding_.push_back(path);
        // The null root gives each instance its own top object for references. Depth is passed on
        // without adding one, because the template's top object takes this node's place.
        GameObject& g = CreateNode(tpl->root(), parent, "", tpl->path(), nullptr, depth);
        expanding_.pop_back();
        // Must follow the template's own build, so that the instance's values win.
        ReadPose(node, g, pointer, file);
        return g;
    }
    // This name stays if the node gives none.
    GameObject& g = scene_.CreateObject("GameObject", parent);
    created_.push_back(&g);
    if (!root) root = &g;
    ReadPose(node, g, pointer, file);
    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) throw ContentError(file, pointer + "/components", "expected an array");
        for (size_t i = 0; i < comps->size(); ++i) {
            const Json& cj = (*comps)[i];
            // The second component of the first child gets "/children/0/components/1".
            std::string cp = pointer + "/components/" + std::to_string(i);
            if (!cj.is_object()) throw ContentError(file, cp, "expected an object");
            auto type = cj.find("type");
            if (type == cj.end() || !type->is_string()) throw ContentError(file, cp + "/type", "expected a type name");
            const auto* entry = TypeRegistry::Find(type->get<std::string>());
            if (!entry) throw ContentError(file, cp + "/type", "unknown component '" + type->get<std::string>() + "'");
            Component& c = g.AddComponent(entry->create());
            pending_.push_back({&c, &cj, cp, file, root});
        }
    }
    if (auto kids = node.find("children"); kids != node.end()) {
        if (!kids->is_array()) throw ContentError(file, pointer + "/children", "expected an array");
        for (size_t i = 0; i < kids->size(); ++i) {
            CreateNode((*kids)[i], &g.transform(), pointer + "/children/" + std::to_string(i), file, root, depth + 1);
        }
    }
    return g;
}

void TreeBuilder::LoadFields() {
    for (const Pending& p : pending_) {
        RefPath::Context ctx{p.root, &p.component->gameObject(), &scene_, checkOnly_};
        JsonFieldReader reader(p.file, ctx);
        ComponentRecord record(*p.component);
        // "type" was already used by CreateNode and is no field of the component.
        reader.ReadRecord(*p.json, p.pointer, record, {"type"});
    }
    pending_.clear();
}

void TreeBuilder::DestroyCreated() {
    // The queue points at components that are about to be destroyed, so it goes first.
    pending_.clear();
    scene_.EndBuild();
    // Tops of what was made go; their children go with them.
    std::unordered_set<const GameObject*> made;
    for (auto& r : created_) made.insert(r.get());
    for (auto& r : created_) {
        GameObject* g = r.get();
        // Destroying a top takes its children along, and their entries then read as none.
        if (!g) continue;
        GameObject* p = g->ParentObject();
        // If A and its child B were made, only A is destroyed here. A parent supplied by the
        // caller is not in `made`, so A still counts as a top.
        if (!p || !made.count(p)) scene_.DestroyImmediate(*g);
    }
    created_.clear();
}

std::vector<GameObject*> TreeBuilder::BuildRoots(const std::vector<Root>& nodes, Transform* parent) {
    std::vector<GameObject*> roots;
    // Needs exactly one EndBuild: DestroyCreated calls it on failure, the line after the catch
    // block's cleanup on success.
    scene_.BeginBuild();
    created_.clear();
    // A throw skips the pop_back in CreateNode, so paths left by a failed build are dropped here.
    expanding_.clear();
    try {
        for (const Root& r : nodes) roots.push_back(&CreateNode(*r.node, parent, r.pointer, file_, nullptr, 1));
        LoadFields();
    } catch (...) {
        DestroyCreated();
        throw;
    }
    created_.clear();
    scene_.EndBuild();
    if (!checkOnly_) {
        // Comes after EndBuild and outside the try block: an exception thrown while waking does
        // not undo the build.
        for (GameObject* r : roots) scene_.WakeTree(*r);
    }
    return roots;
}

// One node in means one root out, so front() is valid. The empty pointer makes error paths start
// at the node itself.
GameObject& TreeBuilder::Build(const Json& node, Transform* parent) { return *BuildRoots({{&node, ""}}, parent).front(); }

std::vector<GameObject*> TreeBuilder::BuildScene(const Json& file) {
    // The order matters: indexing a const JSON object by a key it lacks is undefined, so
    // contains() is asked first.
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        throw ContentError(file_, "", "a scene file is {\"objects\": [...]}");
    }
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (it.key() != "objects") throw ContentError(file_, "/" + it.key(), "unknown key '" + it.key() + "'");
    }
    const Json& objects = file["objects"];
    std::vector<Root> nodes;
    // Points into the caller's JSON without copying; the third object gets the path "/objects/2".
    // An empty array gives no roots.
    for (size_t i = 0; i < objects.size(); ++i) nodes.push_back({&objects[i], "/objects/" + std::to_string(i)});
    return BuildRoots(nodes, nullptr);
}

}  // namespace lf
