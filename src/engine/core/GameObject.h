/*
 * Defines the scene node and the searches for components on it, below it and above it. The object
 * owns its components, and the tree shape lives in the transforms, so walks up or down ask the
 * transform for parent and children. Searches below share one recursive walk, while the others
 * loop directly. The templates are defined after Component.h is included, because they need the
 * complete type.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace lf {

class Component;
class Transform;
class Scene;

// A node of the scene: a name, a tag, a layer, an active flag, a transform
// and the components hung on it. Owned by its Scene; create it there.
class GameObject final : public Object {
public:
    // Names need not be unique, and Path() joins them as they are, so two siblings of the same
    // name share one path.
    std::string name;
    std::string tag = "Untagged";

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Counts layer changes of every object, so that physics looks for moved
    // layers only after one.
    static uint64_t layerChanges();
    // The object's own flag, as set by SetActive. It can be true while activeInHierarchy() is
    // false, for instance under an inactive parent.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isDestroying() const { return destroying_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        // The cast back is valid because the overload returns the very component it was given.
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    // Takes ownership and returns a reference to the same component. The pointer must not be null,
    // as it is dereferenced at once.
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Returns the first match in the order the components were added, or null. T may be a base
    // class, since the match is by dynamic_cast.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts at this object and climbs to the root, so the nearest match wins. Unlike the searches
    // below, it does not look at active flags.
    template <class T>
    T* GetComponentInParent() const;

    // Null for a root object, which is what ends the upward loops.
    GameObject* ParentObject() const;
    // Path from the scene root, "/A/B/C".
    std::string Path() const;

    // Internal: called by Transform when the parent changes.
    void OnParentChanged(bool wasRoot);
    int RootIndex() const;

private:
    friend class Scene;
    // Visits this object and then its descendants. f returns false to end the whole walk, and that
    // false is passed up through every level.
    template <class F>
    bool ForEachInTree(bool includeInactive, F&& f) const;
    size_t ChildCount() const;
    GameObject& ChildObject(size_t i) const;

    Scene* scene_;
    // Not owning: the transform is held by components_ like the others.
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Only read by this class's own methods; SetActive changes activeSelf_ and leaves this one to
    // the Scene, which is a friend.
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    size_t sceneIndex_ = 0;
};

}  // namespace lf

#include "engine/core/Component.h"

namespace lf {

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        // Components marked for destruction may still be in the list, but they no longer count as
        // present.
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree(includeInactive, [&](const GameObject& g) {
        if (!found) found = g.GetComponent<T>();
        // True means keep looking, so the walk stops at the first object with a match.
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInTree(includeInactive, [&](const GameObject& g) {
        for (T* t : g.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject()) {
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class F>
bool GameObject::ForEachInTree(bool includeInactive, F&& f) const {
    // Returns true, not false: an inactive object hides its own subtree, but its siblings must
    // still be visited. The rule also covers the starting object, so a search from an inactive one
    // finds nothing unless inactive objects are included.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    // The count is taken once, so f must not add or remove children during the walk.
    const size_t n = ChildCount();
    for (size_t i = 0; i < n; ++i) {
        if (!ChildObject(i).ForEachInTree(includeInactive, f)) return false;
    }
    return true;
}

}  // namespace lf
