/*
 * Holds the parts of an object that have to keep its Scene informed. Changes to the active flag,
 * the parent and the component list are stored first and reported to the scene afterwards, so the
 * scene sees the new state. Layer changes are not reported; they only advance a counter shared by
 * all objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace lf {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
    // The transform is wired by hand rather than through AddComponent: transform_ must exist
    // before other components can copy it, and the scene gets no OnComponentAdded for it. It
    // starts out marked awake and started.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->awake_ = true;
    t->started_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

namespace {
uint64_t layerChangeCount = 0;
}

void GameObject::SetLayer(int layer) {
    // An out-of-range or unchanged layer is ignored without advancing the counter.
    if (layer < 0 || layer >= Layers::kCount || layer == layer_) return;
    layer_ = layer;
    ++layerChangeCount;
}

uint64_t GameObject::layerChanges() { return layerChangeCount; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->OnActiveChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = transform_;
    components_.push_back(std::move(component));
    // Comes last, since the scene may use the component's object and transform at once.
    scene_->OnComponentAdded(c);
    return c;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

std::string GameObject::Path() const {
    std::string path;
    // Walks upward and prepends, so C under B under A grows as "/C", "/B/C", "/A/B/C".
    for (const GameObject* g = this; g; g = g->ParentObject()) path = "/" + g->name + path;
    return path;
}

void GameObject::OnParentChanged(bool wasRoot) {
    bool isRoot = transform_->parent() == nullptr;
    if (wasRoot != isRoot) scene_->OnRootChanged(*this, isRoot);
    scene_->OnActiveChanged(*this);
}

int GameObject::RootIndex() const { return scene_->RootIndex(*this); }

size_t GameObject::ChildCount() const { return transform_->children().size(); }

GameObject& GameObject::ChildObject(size_t i) const { return transform_->children()[i]->gameObject(); }

}  // namespace lf
