#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class Image;
class MobParameter;

// The boss life bar shown during play: follows one mob until its life runs out.
class ProgressLive : public Component {
public:
    LF_COMPONENT(ProgressLive)

    Ref<GameObject> progressGo;
    Ref<Image> progressIm;  // filled by the share of life left
    Ref<MobParameter> mobParameter;
    bool isActive = false;
    int maxParameter = 0;  // the mob's life when the bar opened

    // Ignored while already open.
    void Active(MobParameter& mob);
    void Deactive();
    // The share of life left, 0..1; 0 while closed.
    float Fill() const;

    void Update() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
