#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class Section;

// Tells a section's content when the player takes his stand in it and when
// he leaves: `onEnter` is raised once play runs with the player standing in
// `section` (the level's current one, not walking), `onLeave` when he walks
// off, the level ends or it is lost. The levels bind the section's guns to it:
// armed while he fights there, silent behind him.
class SectionEntry : public Component {
public:
    LF_COMPONENT(SectionEntry)

    Ref<Section> section;
    EventHook<> onEnter;
    EventHook<> onLeave;
    bool isInside = false;

    void Update() override;
    void VisitFields(FieldVisitor& v) override;

private:
    bool isPlayerInside() const;
};

}  // namespace lf
