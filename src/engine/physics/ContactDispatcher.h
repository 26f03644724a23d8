#pragma once
#include <vector>

#include "engine/physics/ContactEvent.h"

namespace lf {

class Collider;
class Component;

// Hands the contact events of one physics step to the components of both
// sides: those on the collider's object and, when the collider belongs to a
// body on another object, those on the body's object too. Every receiver and
// the other side are looked up afresh before each call, so a callback may
// destroy objects, switch bodies or disable colliders.
class ContactDispatcher {
public:
    static void Dispatch(const std::vector<ContactEvent>& events);

private:
    static void Deliver(const ContactEvent& event, bool isMirrored);
    static std::vector<Ref<Component>> ReceiversOf(const Collider& collider);
};

}  // namespace lf
