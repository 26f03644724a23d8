#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Animator;
class Image;
class RectTransform;

// The gem of the completed screen, driven by its own animation: the scene
// shows and hides it, and the clips' events call on to the collect button
// and to whoever listens when it has gone.
class LevelGem : public Component {
public:
    LF_COMPONENT(LevelGem)

    Ref<RectTransform> gemRt;
    Ref<Animator> gemAnim;  // bool "isActive"
    Ref<Image> iconIm;
    EventHook<> onDeactive;

    LevelGem() { SkipFrameHooks(); }

    void Active();
    void Deactive();
    void ActiveSell();
    void DeactiveAction();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
