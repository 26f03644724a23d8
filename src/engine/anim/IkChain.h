#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace lf {

class Transform;

// The three joints of a limb that a hand (or foot) goal moves: the upper
// bone turns, the lower bone bends, the end bone takes the goal's rotation.
struct IkChain {
    Ref<Transform> upperT;
    Ref<Transform> lowerT;
    Ref<Transform> endT;

    bool isComplete() const { return upperT && lowerT && endT; }
    void VisitFields(FieldVisitor& v) {
        v("upperT", upperT);
        v("lowerT", lowerT);
        v("endT", endT);
    }
};

}  // namespace lf
