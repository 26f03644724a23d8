#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Animator;
class AudioSource;
class MeshRenderer;

// A treasure chest driven by its animation: opening shows a gem of a colour
// drawn from `colors`; the clip's events call Haptic, OpenSound and, at its
// end, EndAnimAction, which brings up the completed screen.
class Treasure : public Component {
public:
    LF_COMPONENT(Treasure)

    Ref<Animator> anim;  // bool "isOpen"
    Ref<MeshRenderer> gemMr;
    std::vector<Vec4> colors;
    int idColor = 0;  // the colour of the last opening
    Ref<AudioSource> treasureAs;
    Asset<AudioClip> openAc;

    void Open(bool isOpen);
    void EndAnimAction();
    void Haptic();
    void OpenSound();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void PaintGem();
};

}  // namespace lf
