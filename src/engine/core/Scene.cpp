/*
 * Drives objects and components through their life: creation, waking, start, per-frame hooks and
 * destruction. Waking happens on adding, on activation or through WakeTree after a build, and
 * queues the component for RunStarts; the update passes skip it until it has started. Destroy only
 * marks and queues, and FlushDestroyed later runs the hooks and frees the memory. The flags
 * awake_, enabledCalled_, started_ and destroying_ on each component keep hooks paired and stop
 * them from running twice, so they are set before the hook they guard is called.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lf {

// Scenes nest: the new one becomes current and remembers the one before it, which the destructor
// puts back.
Scene::Scene() : previous_(current_) { current_ = this; }

Scene::~Scene() {
    tearingDown_ = true;
    // Objects go before the subsystems their components may still call on destroy.
    while (!roots_.empty()) DestroyImmediate(*roots_.back());
    subsystems_.clear();
    if (current_ == this) current_ = previous_;
}

Scene& Scene::Current() {
    assert(current_ && "no scene is current");
    return *current_;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& g = *obj;
    // The object's slot in objects_, which DestroyNow uses to remove it without a search.
    g.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    // Listed as a root first, even with a parent to come, so that OnRootChanged has an entry to
    // erase.
    roots_.push_back(&g);
    if (parent) g.transform().SetParent(parent, false);
    return g;
}

void Scene::OnRootChanged(GameObject& g, bool isRoot) {
    if (isRoot) {
        roots_.push_back(&g);
    } else {
        std::erase(roots_, &g);
    }
}

int Scene::RootIndex(const GameObject& g) const {
    auto it = std::find(roots_.begin(), roots_.end(), &g);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// "/A/B/C" splits into the root name "A" and the rest "B/C", which the root's transform resolves.
// If several roots share the name, the next is tried when the rest is not found below the first.
// Inactive objects are found too.
GameObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots_) {
        if (r->isDestroying() || r->name != first) continue;
        if (rest.empty()) return r;
        if (Transform* t = r->transform().Find(rest); t && !t->gameObject().isDestroying()) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    // Removal moves the last object into the freed slot, so with several matches the first found
    // need not be the oldest.
    for (auto& o : objects_) {
        if (!o->isDestroying() && o->activeInHierarchy() && o->tag == tag) return o.get();
    }
    return nullptr;
}

// ---- lifecycle -------------------------------------------------------------

void Scene::OnComponentAdded(Component& c) {
    ++liveComponents_;
    if (c.isFrameHooked_) updatable_.push_back(&c);
    // During a build or under an inactive object the component stays asleep; WakeTree or
    // RefreshActive wakes it later.
    if (buildDepth_ == 0 && c.gameObject().activeInHierarchy()) Wake(c);
}

void Scene::Wake(Component& c) {
    c.awake_ = true;
    c.Awake();
    // Everything is checked again because Awake may have disabled, deactivated or destroyed the
    // component, or already caused OnEnable by switching it.
    if (!c.destroying_ && c.enabled_ && c.gameObject().activeInHierarchy() && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
    // Disabled components are queued as well; RunStarts keeps them until they can start.
    pendingStart_.push_back(&c);
}

void Scene::WakeTree(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    auto& comps = root.components_;
    // Walked by index, since Awake may add components and reallocate the list.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.awake_ && !c.destroying_) Wake(c);
    }
    auto& kids = root.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) WakeTree(kids[i]->gameObject());
}

void Scene::OnActiveChanged(GameObject& g) { RefreshActive(g); }

void Scene::RefreshActive(GameObject& g) {
    GameObject* parent = g.ParentObject();
    // The parent's cached flag is enough because parents are refreshed before their children. With
    // activeSelf_ true under an inactive parent the result is false, and it turns true when the
    // parent is activated.
    bool now = g.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now != g.activeInHierarchy_) {
        g.activeInHierarchy_ = now;
        auto& comps = g.components_;
        for (size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            if (c.destroying_) continue;
            if (now) {
                if (!c.awake_) {
                    if (buildDepth_ == 0) Wake(c);
                } else if (c.enabled_ && !c.enabledCalled_) {
                    c.enabledCalled_ = true;
                    c.OnEnable();
                }
            } else {
                if (c.enabledCalled_) {
                    c.enabledCalled_ = false;
                    c.OnDisable();
                }
                // Deactivation ends the object's routines; disabling a component does not.
                routines_.StopAll(c);
            }
        }
    }
    auto& kids = g.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) RefreshActive(kids[i]->gameObject());
}

void Scene::OnEnabledChanged(Component& c) {
    // A sleeping component only keeps its enabled_ value, and Wake acts on it later. An inactive
    // object's component gets its OnEnable from RefreshActive.
    if (!c.awake_ || c.destroying_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

// ---- phases ----------------------------------------------------------------

void Scene::RunStarts() {
    // Starts may create components that also start this frame.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->destroying_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Inactive or disabled components stay queued and are tried again on the next call.
    std::erase_if(pendingStart_, [](const Ref<Component>& r) {
        Component* c = r.get();
        return !c || c->started_ || c->destroying_;
    });
}

template <auto Hook>
void Scene::RunHook() {
    // Components added during the pass wait for the next one.
    const size_t n = updatable_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatable_[i];
        // Null entries are holes left by DestroyNow. The started_ test keeps a component's first
        // update behind its Start.
        if (!c || !c->started_ || c->destroying_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        (c->*Hook)();
    }
}

void Scene::RunFixedUpdates() { RunHook<&Component::FixedUpdate>(); }
void Scene::RunUpdates() { RunHook<&Component::Update>(); }
void Scene::RunLateUpdates() { RunHook<&Component::LateUpdate>(); }

// ---- destruction -----------------------------------------------------------

void Scene::MarkDestroying(GameObject& g) {
    // The whole tree is marked at once, so lookups and update passes skip it although it is freed
    // only later.
    g.destroying_ = true;
    for (auto& c : g.components_) c->destroying_ = true;
    for (Transform* t : g.transform().children()) MarkDestroying(t->gameObject());
}

void Scene::Destroy(GameObject& g, float delay) {
    if (g.destroying_) return;
    // A delayed target is not marked and keeps running until then: at time 10 with a delay of 2.5
    // it is due at 12.5. A negative delay counts as none.
    if (delay > 0) {
        timedDestroys_.push_back({Ref<Object>(&g), true, Time::time() + delay});
        return;
    }
    MarkDestroying(g);
    destroyObjects_.push_back(&g);
}

void Scene::Destroy(Component& c, float delay) {
    if (c.destroying_) return;
    if (&c == &c.gameObject().transform()) {
        Destroy(c.gameObject(), delay);  // a transform goes with its object
        return;
    }
    if (delay > 0) {
        timedDestroys_.push_back({Ref<Object>(&c), false, Time::time() + delay});
        return;
    }
    c.destroying_ = true;
    destroyComponents_.push_back(&c);
}

void Scene::QueueDueTimedDestroys() {
    if (timedDestroys_.empty()) return;
    const float now = Time::time();
    std::vector<TimedDestroy> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
        // Entries whose target is already gone leave the list here too and are skipped below.
        if (!t.target || t.dueTime <= now) {
            due.push_back(t);
            return true;
        }
        return false;
    });
    for (auto& t : due) {
        Object* o = t.target.get();
        if (!o) continue;
        // The Ref is to the common base, so the stored flag picks the right cast.
        if (t.isObject) {
            Destroy(*static_cast<GameObject*>(o));
        } else {
            Destroy(*static_cast<Component*>(o));
        }
    }
}

void Scene::FlushDestroyed() {
    QueueDueTimedDestroys();
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out first, so that hooks which destroy more add to a fresh list and
        // not to the one being walked.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            // The Ref resolves to null if an earlier destruction in this flush took the component
            // along.
            if (Component* c = r.get()) DestroyNow(*c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs) {
            if (GameObject* g = r.get()) DestroyNow(*g);
        }
    }
    if (updatableHasHoles_) {
        std::erase(updatable_, nullptr);
        updatableHasHoles_ = false;
    }
}

void Scene::DestroyImmediate(GameObject& g) {
    MarkDestroying(g);
    // The holes left in the update list are closed at the end of the frame,
    // never during a pass that may be walking it.
    DestroyNow(g);
}

void Scene::DestroyNow(Component& c) {
    GameObject& g = c.gameObject();
    // OnDisable runs only to balance an earlier OnEnable, and OnDestroy only if Awake ran.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awake_) c.OnDestroy();
    // Must come before ReleaseId: Finish lowers the owner's routine count only while its Ref
    // resolves.
    routines_.StopAll(c);
    delayedCalls_.Cancel(c, nullptr, {});
    c.ReleaseId();
    auto it = std::find(updatable_.begin(), updatable_.end(), &c);
    if (it != updatable_.end()) {
        *it = nullptr;
        updatableHasHoles_ = true;
    }
    --liveComponents_;
    // Frees the component, so c must not be used after this.
    std::erase_if(g.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Scene::DestroyNow(GameObject& root) {
    // Hooks first for the whole tree (while every Ref still resolves), then free it.
    std::vector<GameObject*> tree;
    root.ForEachInTree(true, [&](const GameObject& g) {
        tree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    // OnDisable runs through the whole tree before the first OnDestroy, so no component is
    // destroyed while another in the tree is still enabled.
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.awake_ && &c != g->transform_) c.OnDestroy();
        }
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            routines_.StopAll(*c);
            delayedCalls_.Cancel(*c, nullptr, {});
            c->ReleaseId();
        }
        g->ReleaseId();
    }
    // Unlink the root from a parent that stays.
    if (root.transform().parent()) {
        root.transform().Detach();
    } else {
        std::erase(roots_, &root);
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            if (c.get() == g->transform_) continue;
            auto it = std::find(updatable_.begin(), updatable_.end(), c.get());
            if (it != updatable_.end()) {
                *it = nullptr;
                updatableHasHoles_ = true;
            }
            --liveComponents_;
        }
    }
    // Ownership is flat, so the tree's objects go in any order.
    for (GameObject* g : tree) {
        // Swap and pop: removing slot 1 of 5 moves the object from slot 4 into slot 1 and updates
        // its index. That keeps the index right for tree members still to be removed, even if they
        // were the ones moved.
        size_t idx = g->sceneIndex_;
        std::swap(objects_[idx], objects_.back());
        objects_[idx]->sceneIndex_ = idx;
        objects_.pop_back();
    }
}

}  // namespace lf

