#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// A relay from an animation to the game: a clip's events "Event1".."Event5"
// raise the hooks of the same number, whose listeners content sets (the
// whip's strike marks the strike aimed, makes contact, holds and returns
// through it).
class AnimEvent : public Component {
public:
    LF_COMPONENT(AnimEvent)

    EventHook<> event1;
    EventHook<> event2;
    EventHook<> event3;
    EventHook<> event4;
    EventHook<> event5;

    void Event1() { event1.Invoke(); }
    void Event2() { event2.Invoke(); }
    void Event3() { event3.Invoke(); }
    void Event4() { event4.Invoke(); }
    void Event5() { event5.Invoke(); }

    void VisitFields(FieldVisitor& v) override {
        v("event1", event1);
        v("event2", event2);
        v("event3", event3);
        v("event4", event4);
        v("event5", event5);
    }
    void VisitOperations(OperationVisitor& v) override {
        v("Event1", this, &AnimEvent::Event1);
        v("Event2", this, &AnimEvent::Event2);
        v("Event3", this, &AnimEvent::Event3);
        v("Event4", this, &AnimEvent::Event4);
        v("Event5", this, &AnimEvent::Event5);
    }
};

}  // namespace lf
