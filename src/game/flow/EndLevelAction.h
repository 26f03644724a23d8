#pragma once
#include "engine/core/Component.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// A relay for animations and controls: raises the end-of-level event of the
// level being played.
class EndLevelAction : public Component {
public:
    LF_COMPONENT(EndLevelAction)

    void EndLevel();

    void VisitOperations(OperationVisitor& v) override { v("EndLevel", this, &EndLevelAction::EndLevel); }
};

}  // namespace lf
