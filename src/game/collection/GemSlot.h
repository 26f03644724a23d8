#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"

namespace lf {

class Image;

// One slot of the gem panel: empty, or showing a gem's picture.
class GemSlot : public Component {
public:
    LF_COMPONENT(GemSlot)

    Ref<GameObject> gemGo;
    Ref<Image> iconIm;

    void Start() override { Deactive(); }
    void Active(const Asset<Sprite>& icon);
    void Deactive();
    bool isShown() const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
