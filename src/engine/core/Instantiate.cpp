/*
 * Creates object trees from JSON nodes, and turns live trees into such nodes. Copying a live
 * object joins the two: DumpTree writes it out and TreeBuilder builds the result, so copies and
 * templates take the same path. Whatever the dump leaves out is therefore missing from a copy too.
 * Where a pose is requested, it is put into the node before building.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Layers.h"
#include "engine/core/RefPath.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"

namespace lf {

namespace {
using Json = nlohmann::ordered_json;

// Lets a whole component be written like a nested record, because the writer takes a RecordAccess.
struct ComponentFields final : RecordAccess {
    explicit ComponentFields(Component& c) : component(c) {}
    void VisitFields(FieldVisitor& v) override { component.VisitFields(v); }
    Component& component;
};

// Writes one object and, recursively, its children. The same root is handed down to every level,
// so references are described relative to the top of the dumped tree and not to the node at hand.
// Tag, layer and flags are written only when they differ from a new object's defaults.
Json DumpNode(GameObject& g, GameObject& root, bool exactOutside) {
    Json j = Json::object();
    j["name"] = g.name;
    if (g.tag != "Untagged") j["tag"] = g.tag;
    if (g.layer() != 0) {
        const std::string& ln = Layers::LayerToName(g.layer());
        // A layer without a name is written as its number, so it is not lost.
        j["layer"] = ln.empty() ? Json(g.layer()) : Json(ln);
    }
    if (!g.activeSelf()) j["active"] = false;
    Transform& t = g.transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    Quat r = t.localRotation();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = {r.x, r.y, r.z, r.w};
    j["scale"] = {s.x, s.y, s.z};
    Json comps = Json::array();
    JsonFieldWriter writer([&](const Object& o) { return RefPath::Describe(o, &root, exactOutside); });
    for (auto& c : g.components()) {
        // The transform is already written as position, rotation and scale above. Components being
        // destroyed are left out, as are such children below.
        if (c.get() == &t || c->isDestroying()) continue;
        Json cj = Json::object();
        cj["type"] = std::string(c->TypeName());
        if (!c->enabled()) cj["enabled"] = false;
        ComponentFields fields(*c);
        Json values = writer.WriteRecord(fields);
        for (auto& [k, v] : values.items()) cj[k] = v;
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* c : t.children()) {
        if (!c->gameObject().isDestroying()) kids.push_back(DumpNode(c->gameObject(), root, exactOutside));
    }
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}
}  // namespace

Json DumpTree(GameObject& root, bool exactOutside) { return DumpNode(root, root, exactOutside); }

GameObject& Instantiate(const Template& tpl, Transform* parent) {
    TreeBuilder builder(Scene::Current(), tpl.path());
    return builder.Build(tpl.root(), parent);
}

GameObject& Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    // The pose is set before the tree wakes, as its components expect to
    // find themselves in place when Awake runs.
    Json node = tpl.root();
    // Without a parent, local and world pose are the same, so the requested one goes in unchanged.
    if (!parent) {
        node["position"] = {position.x, position.y, position.z};
        node["rotation"] = {rotation.x, rotation.y, rotation.z, rotation.w};
        TreeBuilder builder(Scene::Current(), tpl.path());
        return builder.Build(node, nullptr);
    }
    // The node stores a local pose, so the requested world pose is converted into the parent's
    // space. With the parent turned 90 degrees about Y and the same rotation requested, the local
    // rotation comes out as identity. The template's scale is kept and still multiplies with the
    // parent's.
    Vec3 lp = parent->InverseTransformPoint(position);
    Quat lr = glm::inverse(parent->rotation()) * rotation;
    node["position"] = {lp.x, lp.y, lp.z};
    node["rotation"] = {lr.x, lr.y, lr.z, lr.w};
    TreeBuilder builder(Scene::Current(), tpl.path());
    return builder.Build(node, parent);
}

GameObject& Instantiate(GameObject& original, Transform* parent) {
    Json node = DumpTree(original, true);
    // The dump holds the local pose, which would lose the old parent's share once the copy is a
    // root. An original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0)
    // therefore gets (11, 0, 0). Scale stays local. With a parent given, the local pose is kept
    // and applies relative to that parent.
    if (!parent) {
        Vec3 p = original.transform().position();
        Quat r = original.transform().rotation();
        node["position"] = {p.x, p.y, p.z};
        node["rotation"] = {r.x, r.y, r.z, r.w};
    }
    // The copy is built in the original's own scene, whereas templates go to the current one. The
    // text in angle brackets stands in for a content path.
    TreeBuilder builder(original.scene(), "<copy of " + original.Path() + ">");
    return builder.Build(node, parent);
}

}  // namespace lf
