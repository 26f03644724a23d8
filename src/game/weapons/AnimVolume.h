#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// A relay from a whip's clips to the whip: a clip's event "Volume" with a
// number raises onVolume with it, whose listeners content sets (an
// elemental whip's lash effect grows and shrinks with the strike).
class AnimVolume : public Component {
public:
    LF_COMPONENT(AnimVolume)

    EventHook<float> onVolume;

    void Volume(float value) { onVolume.Invoke(value); }

    void VisitFields(FieldVisitor& v) override { v("onVolume", onVolume); }
    void VisitOperations(OperationVisitor& v) override { v("Volume", this, &AnimVolume::Volume); }
};

}  // namespace lf
