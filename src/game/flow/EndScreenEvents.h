#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// Sits beside the end screens' animator: its clips call CompletedShown and
// FailedShown when a screen has come in, and the scene hangs the buttons'
// set-up on the two hooks.
class EndScreenEvents : public Component {
public:
    LF_COMPONENT(EndScreenEvents)

    EventHook<> onCompletedShown;
    EventHook<> onFailedShown;

    void CompletedShown() { onCompletedShown.Invoke(); }
    void FailedShown() { onFailedShown.Invoke(); }

    void VisitFields(FieldVisitor& v) override {
        v("onCompletedShown", onCompletedShown);
        v("onFailedShown", onFailedShown);
    }
    void VisitOperations(OperationVisitor& v) override {
        v("CompletedShown", this, &EndScreenEvents::CompletedShown);
        v("FailedShown", this, &EndScreenEvents::FailedShown);
    }
};

}  // namespace lf
