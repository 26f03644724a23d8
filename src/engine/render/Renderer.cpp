/*
 * Manages material slots in two parallel lists: materials_ holds what each slot draws with, owned_
 * remembers which of those belong to this renderer alone. The getters that promise an own material
 * go through OwnSlot, which copies a shared one on first request; the shared getters only read.
 * Enabling and disabling enter and remove the renderer in its scene's RenderWorld.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace lf {

void Renderer::VisitFields(FieldVisitor& v) {
    v("materials", materials_);
    v("isCastShadows", isCastShadows);
    v("isReceiveShadows", isReceiveShadows);
}

void Renderer::OnEnable() { RenderWorld::For(gameObject().scene()).Add(*this); }

// Looks the world up instead of calling For, which would make a new one just to remove from it.
void Renderer::OnDisable() {
    if (auto* w = gameObject().scene().GetSubsystem<RenderWorld>()) w->Remove(*this);
}

// owned_ may be shorter than materials_, since VisitFields touches only the latter; slots past its
// end count as shared. A mark holds only while the slot still has the marked material, so a
// replaced one is no longer owned.
bool Renderer::IsOwned(size_t slot) const {
    if (slot >= owned_.size() || !materials_[slot]) return false;
    return owned_[slot].lock().get() == materials_[slot].get();
}

void Renderer::MarkOwned(size_t slot) {
    if (owned_.size() < materials_.size()) owned_.resize(materials_.size());
    owned_[slot] = materials_[slot].shared();
}

// The first call copies, later calls return that same copy. An empty slot gives null.
std::shared_ptr<Material> Renderer::OwnSlot(size_t slot) {
    if (!materials_[slot]) return nullptr;
    if (IsOwned(slot)) return materials_[slot].shared();
    // The copy keeps the source's path, so a copy of this object starts
    // again from the shared material rather than from nothing.
    materials_[slot] = Asset<Material>(materials_[slot]->MakeInstance(), materials_[slot].path());
    // Must follow the assignment: it records whatever the slot holds now.
    MarkOwned(slot);
    return materials_[slot].shared();
}

std::shared_ptr<Material> Renderer::material() { return materials_.empty() ? nullptr : OwnSlot(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < materials_.size(); ++i) out.push_back(OwnSlot(i));
    return out;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().shared();
}

// Empty slots stay in the result as null, so an index here is the slot's index.
std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    for (auto& m : materials_) out.push_back(m.shared());
    return out;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = Asset<Material>(std::move(m), "");
    MarkOwned(0);
}

void Renderer::SetMaterials(const std::vector<std::shared_ptr<Material>>& ms) {
    materials_.clear();
    // MarkOwned only grows this list; going from three slots to one would otherwise leave two
    // stale marks.
    owned_.clear();
    for (auto& m : ms) materials_.emplace_back(m, "");
    for (size_t i = 0; i < materials_.size(); ++i) MarkOwned(i);
}

void Renderer::SetSharedMaterial(Asset<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    // Without its mark the slot counts as shared, so the next material() copies it.
    if (!owned_.empty()) owned_[0].reset();
}

}  // namespace lf
