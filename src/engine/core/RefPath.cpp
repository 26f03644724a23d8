/*
 * Turns reference strings into live objects and live objects back into strings. Resolve answers
 * exact ids directly; for other forms it splits off the component, finds a start object, walks
 * down by child names and then picks the component. Describe goes the other way, climbing from the
 * target and putting steps in front. Child and Step count same-named siblings in the same child
 * order, so a change to one needs the same change in the other.
 */
#include "engine/core/RefPath.h"

#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace lf {

namespace {

// "Name[3]" -> ("Name", 3); "Name" -> ("Name", 0). False when malformed.
bool SplitIndex(std::string_view seg, std::string_view& name, int& index) {
    index = 0;
    name = seg;
    if (seg.empty() || seg.back() != ']') return true;
    size_t open = seg.rfind('[');
    if (open == std::string_view::npos) return false;
    auto digits = seg.substr(open + 1, seg.size() - open - 2);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The digits must be used up to the last one, so "A[]", "A[2x]" and "A[-1]" are all malformed.
    if (ec != std::errc() || p != digits.data() + digits.size() || index < 0) return false;
    name = seg.substr(0, open);
    return true;
}

GameObject* Child(GameObject& g, std::string_view seg, std::string& error) {
    std::string_view name;
    int index;
    if (!SplitIndex(seg, name, index)) {
        error = "bad path step '" + std::string(seg) + "'";
        return nullptr;
    }
    int seen = 0;
    for (Transform* t : g.transform().children()) {
        // seen grows only on a name match. For children A, B, A the step "A[1]" passes the first A
        // with seen at 0, skips B and takes the last with seen at 1.
        if (t->gameObject().name == name && seen++ == index) return &t->gameObject();
    }
    error = "'" + g.name + "' has no child '" + std::string(seg) + "'";
    return nullptr;
}

// An empty path answers start itself. A failed step makes cur null, which ends the loop with the
// error Child has set.
GameObject* Walk(GameObject* start, std::string_view path, std::string& error) {
    GameObject* cur = start;
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        cur = Child(*cur, path.substr(0, slash), error);
        // Without a further slash the rest becomes empty and the loop ends; a trailing slash has
        // the same effect.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur;
}

Object* PickComponent(GameObject& g, std::string_view selector, std::string& error) {
    std::string_view type;
    int index;
    if (!SplitIndex(selector, type, index)) {
        error = "bad component '" + std::string(selector) + "'";
        return nullptr;
    }
    if (type == "Transform") return &g.transform();
    // Checked before the search so that an unknown type name gets a different error from a
    // component the object merely lacks.
    if (!TypeRegistry::Find(type)) {
        error = "unknown component type '" + std::string(type) + "'";
        return nullptr;
    }
    int seen = 0;
    for (auto& c : g.components()) {
        if (TypeRegistry::IsA(*c, type) && seen++ == index) return c.get();
    }
    error = "'" + g.name + "' has no " + std::string(selector);
    return nullptr;
}

// Counts the siblings of the same name that come before g: the first is written "A", the third
// "A[2]". An object without a parent gets no index here; Describe adds the one for scene roots.
std::string Step(const GameObject& g) {
    const Transform* p = g.transform().parent();
    int index = 0;
    if (p) {
        for (const Transform* t : p->children()) {
            if (t == &g.transform()) break;
            if (t->gameObject().name == g.name) ++index;
        }
    }
    return index == 0 ? g.name : g.name + "[" + std::to_string(index) + "]";
}

}  // namespace

Object* RefPath::Resolve(std::string_view text, const Context& ctx, std::string& error) {
    std::string_view objectPart = text;
    std::string_view componentPart;
    // Tested before the component split because an exact id holds colons itself: "#id:7:3" is
    // index 7, generation 3.
    if (text.rfind("#id:", 0) == 0) {
        unsigned index = 0, gen = 0;
        auto rest = text.substr(4);
        auto colon = rest.find(':');
        if (colon == std::string_view::npos) {
            error = "bad exact reference '" + std::string(text) + "'";
            return nullptr;
        }
        std::from_chars(rest.data(), rest.data() + colon, index);
        std::from_chars(rest.data() + colon + 1, rest.data() + rest.size(), gen);
        Object* o = ObjectRegistry::Resolve({index, gen});
        return o;  // a target destroyed meanwhile reads as none, like any Ref
    }
    if (size_t colon = text.find(':'); colon != std::string_view::npos) {
        objectPart = text.substr(0, colon);
        componentPart = text.substr(colon + 1);
    }
    GameObject* g = nullptr;
    if (objectPart.rfind("#root", 0) == 0 || objectPart.rfind("#self", 0) == 0) {
        // The prefix has matched already, so the second character is enough to tell #root from
        // #self.
        GameObject* start = objectPart[1] == 'r' ? ctx.root : ctx.self;
        std::string_view rest = objectPart.substr(5);
        // Only nothing or a slash may follow the prefix, so "#rootA" is rejected rather than read
        // as a step.
        if (!rest.empty() && rest.front() != '/') {
            error = "bad reference '" + std::string(text) + "'";
            return nullptr;
        }
        if (!rest.empty()) rest.remove_prefix(1);
        if (!start) {
            error = "no template root here";
            return nullptr;
        }
        g = Walk(start, rest, error);
    } else if (!objectPart.empty() && objectPart.front() == '/') {
        std::string_view rest = objectPart.substr(1);
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        std::string_view name;
        int index;
        // Scene roots have no parent to search under, so the first step is matched against the
        // scene's root list and only the rest goes through Walk.
        if (!SplitIndex(first, name, index)) {
            error = "bad path step '" + std::string(first) + "'";
            return nullptr;
        }
        int seen = 0;
        if (ctx.scene) {
            for (GameObject* r : ctx.scene->roots()) {
                if (r->name == name && !r->isDestroying() && seen++ == index) {
                    g = r;
                    break;
                }
            }
        }
        if (!g) {
            if (ctx.allowMissingScene) return nullptr;
            error = "no scene object '" + std::string(objectPart) + "'";
            return nullptr;
        }
        if (slash != std::string_view::npos) g = Walk(g, rest.substr(slash + 1), error);
        // A gap further down the path counts as a missing scene object too, so the error Walk has
        // set is taken back.
        if (!g && ctx.allowMissingScene) {
            error.clear();
            return nullptr;
        }
    } else {
        error = "a reference starts with #root, #self or / (got '" + std::string(text) + "')";
        return nullptr;
    }
    // Walk has already set the error on the paths that get here with null.
    if (!g) return nullptr;
    if (componentPart.empty()) return g;
    return PickComponent(*g, componentPart, error);
}

std::string RefPath::Describe(const Object& target, const GameObject* root, bool exactOutside) {
    const GameObject* g = dynamic_cast<const GameObject*>(&target);
    const Component* c = dynamic_cast<const Component*>(&target);
    // A component is described through the object that holds it, with its type added as a suffix.
    if (c) g = &c->gameObject();
    if (!g) return {};
    std::string suffix;
    if (c) {
        int index = 0;
        for (auto& other : g->components()) {
            if (other.get() == c) break;
            // Only earlier components of the same type name count, so the first gets no index and
            // the second gets "[1]".
            if (other->TypeName() == c->TypeName()) ++index;
        }
        suffix = ":" + std::string(c->TypeName()) + (index ? "[" + std::to_string(index) + "]" : "");
    }
    bool inside = root && g->transform().IsChildOf(root->transform());
    // The id is the target's own, so a component needs no type suffix in this form.
    if (!inside && exactOutside) {
        auto id = target.id();
        return "#id:" + std::to_string(id.index) + ":" + std::to_string(id.generation);
    }
    std::string path;
    // Climbs from g and puts each step in front, so the path reads from the top down. Inside the
    // template it stops before root, which "#root" stands for.
    for (const GameObject* cur = g; cur && (!inside || cur != root); cur = cur->ParentObject()) {
        path = "/" + Step(*cur) + path;
    }
    if (inside) return "#root" + path + suffix;
    if (const GameObject* top = &g->transform().root()->gameObject(); top) {
        // Step left the top object without an index. If it is the second root named A, "/A/B" is
        // rewritten to "/A[1]/B".
        int index = 0;
        for (GameObject* r : g->scene().roots()) {
            if (r == top) break;
            if (r->name == top->name) ++index;
        }
        if (index) {
            // The first step of a scene path counts roots of the same name.
            auto firstEnd = path.find('/', 1);
            path = "/" + top->name + "[" + std::to_string(index) + "]" +
                   (firstEnd == std::string::npos ? "" : path.substr(firstEnd));
        }
    }
    return path + suffix;
}

}  // namespace lf
