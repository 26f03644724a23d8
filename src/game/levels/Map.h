#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// The world map. Its panel arrives with the map screen; what the rest of
// the game reads already lives here: the bonus-level flag.
class Map : public Component {
public:
    LF_COMPONENT(Map)

    bool isExclusiveLevel = false;  // the level being built or played is a bonus level

    void VisitFields(FieldVisitor& v) override { v("isExclusiveLevel", isExclusiveLevel); }
};

}  // namespace lf
