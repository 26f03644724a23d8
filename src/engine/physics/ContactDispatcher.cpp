/*
 * Delivers queued contact events to the components on both sides, side a first and then side b.
 * Callbacks may destroy objects, so receivers are collected as Refs before the first call and
 * looked up again before each one. Events go out in list order.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

namespace {

// Takes the points by value, so the event keeps its own normals; a normal of (0, 1, 0) reads (0,
// -1, 0) from the other side.
std::vector<ContactPoint> Mirrored(std::vector<ContactPoint> points) {
    for (ContactPoint& p : points) p.normal = -p.normal;
    return points;
}

void AddReceivers(const GameObject& g, std::vector<Ref<Component>>& out) {
    for (const auto& c : g.components()) {
        if (c.get() == &g.transform() || c->isDestroying()) continue;
        out.emplace_back(c.get());
    }
}

}  // namespace

void ContactDispatcher::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Deliver(e, false);
        Deliver(e, true);
    }
}

// The collider's own object comes first, then its body's if that is a different object. Without
// that test, a body beside its collider would have its components called twice.
std::vector<Ref<Component>> ContactDispatcher::ReceiversOf(const Collider& collider) {
    std::vector<Ref<Component>> out;
    const GameObject& own = collider.gameObject();
    AddReceivers(own, out);
    const Rigidbody* body = collider.attachedRigidbody();
    if (body && &body->gameObject() != &own) AddReceivers(body->gameObject(), out);
    return out;
}

void ContactDispatcher::Deliver(const ContactEvent& e, bool isMirrored) {
    const Ref<Collider>& selfRef = isMirrored ? e.b : e.a;
    const Ref<Collider>& otherRef = isMirrored ? e.a : e.b;
    Collider* self = selfRef.get();
    Collider* other = otherRef.get();
    // With either collider gone neither side hears of the event, exits included.
    if (!self || !other) return;
    const std::vector<Ref<Component>> receivers = ReceiversOf(*self);
    if (e.isTrigger) {
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            // The previous callback may have destroyed the other collider, so the pointer is
            // fetched afresh.
            other = otherRef.get();
            if (!other) return;
            if (!c || c->isDestroying()) continue;
            if (e.isEnter) {
                c->OnTriggerEnter(*other);
            } else {
                c->OnTriggerExit(*other);
            }
        }
        return;
    }
    // Relative velocity is this side's minus the other's, so swapping sides flips its sign. One
    // Collision serves all receivers of this side.
    const Collision collision(*self, *other, isMirrored ? -e.relativeVelocity : e.relativeVelocity,
                              isMirrored ? Mirrored(e.points) : e.points);
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!otherRef.get()) return;  // a collision always names its other side
        if (!c || c->isDestroying()) continue;
        if (e.isEnter) {
            c->OnCollisionEnter(collision);
        } else {
            c->OnCollisionExit(collision);
        }
    }
}

}  // namespace lf
