#pragma once
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace lf {

// What every drawn thing shares: its material slots and shadow flags.
// A slot holds a shared material (an asset many renderers use) until code
// asks for `material()`: then the slot gets this renderer's own copy, named
// "<name> (Instance)", made once and kept, so changing it changes this
// renderer alone. `sharedMaterial()` never copies.
class Renderer : public Component {
public:
    bool isCastShadows = true;
    bool isReceiveShadows = true;

    // Slot 0 as this renderer's own material; none without slots.
    std::shared_ptr<Material> material();
    // Every slot as this renderer's own material.
    std::vector<std::shared_ptr<Material>> materials();
    std::shared_ptr<Material> sharedMaterial() const;
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    size_t materialCount() const { return materials_.size(); }

    // Slot 0 becomes `m` itself and counts as this renderer's own: it is not copied again.
    void SetMaterial(std::shared_ptr<Material> m);
    void SetMaterials(const std::vector<std::shared_ptr<Material>>& ms);
    void SetSharedMaterial(Asset<Material> m);
    void SetSharedMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(Asset<Material>(std::move(m), "")); }

    // The world-space box around what this renderer draws.
    virtual Bounds bounds() const { return {transform().position(), Vec3(0)}; }

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    bool IsOwned(size_t slot) const;
    std::shared_ptr<Material> OwnSlot(size_t slot);
    void MarkOwned(size_t slot);

    std::vector<Asset<Material>> materials_;
    // The slot's material when this renderer made or was given it as its own;
    // weak, so a freed material's address reused by another never passes for it.
    std::vector<std::weak_ptr<const Material>> owned_;
};

}  // namespace lf
