#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class AimMarker;

// The player's aim zone: the enemy hit zones it currently holds. Filling it
// from trigger contacts arrives with target selection; the game flow
// empties it whenever the player moves on.
class Aim : public Component {
public:
    LF_COMPONENT(Aim)

    std::vector<Ref<AimMarker>> enemys;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
