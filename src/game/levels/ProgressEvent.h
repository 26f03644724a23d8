#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"
#include "game/flow/EnumField.h"
#include "game/levels/TypeProgressEvent.h"

namespace lf {

// A reward or boss announced for some level numbers. `name` is also the
// name of the reward unit it grants; "Whip", "Boss" and "Money" carry fixed
// meanings for the progression.
class ProgressEvent {
public:
    std::vector<int> levels;
    Asset<Sprite> iconTop;
    Asset<Sprite> iconDown;
    Asset<Sprite> iconBig;
    std::string name;
    TypeProgressEvent typeEvent = TypeProgressEvent::Info;
    EventHook<> onEvent;

    void VisitFields(FieldVisitor& v) {
        v("levels", levels);
        v("iconTop", iconTop);
        v("iconDown", iconDown);
        v("iconBig", iconBig);
        v("name", name);
        VisitEnum(v, "typeEvent", typeEvent, TypeProgressEvent::Action);
        v("onEvent", onEvent);
    }
};

}  // namespace lf
