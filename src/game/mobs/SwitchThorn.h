#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Animator;
class AudioSource;

// A thorn trap: a strike at its button (or a lethal hazard touching it)
// drives the thorns up for timeActive seconds. The switch itself deals no
// damage: the thorns are tagged "EnemyDead", and a mob that touches one dies.
class SwitchThorn : public Component {
public:
    LF_COMPONENT(SwitchThorn)

    Ref<GameObject> switchThornGo;  // kept for content; nothing reads it
    float timeActive = 0;           // seconds the thorns stay out
    Ref<Animator> buttonAnim;       // triggers "On" and "Off"
    std::vector<Ref<Animator>> thornAnim;
    Ref<AudioSource> effectAs;
    Asset<AudioClip> effectAc;
    bool isActive = false;

    void Active();
    void Deactive();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine DeactiveTimer(float time);
    void SetTriggers(const char* name);
};

}  // namespace lf
