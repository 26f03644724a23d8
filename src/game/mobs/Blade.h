#pragma once
#include "engine/core/Component.h"

namespace lf {

// Marks a piece that a cut leaves loose; it carries nothing.
class Blade : public Component {
public:
    LF_COMPONENT(Blade)
};

}  // namespace lf
