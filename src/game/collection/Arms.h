#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class CharacterIkAnim;
class Parameter;

// A hand skin: the forearm and hand the player sees, whose right hand
// follows the weapon's grip through its IK component.
class Arms : public Component {
public:
    LF_COMPONENT(Arms)

    Ref<Parameter> parameter;  // the skin's record in the collection
    Ref<GameObject> armsGo;    // the object SetArms of Player copies
    Ref<Transform> armsT;
    Ref<CharacterIkAnim> ikAnim;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
