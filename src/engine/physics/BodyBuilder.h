#pragma once

namespace lf {

class Collider;
class Rigidbody;

// Makes a Rigidbody's Bullet body from the colliders attached to it. One
// collider: the Bullet body sits at the collider's centre (its mass centre).
// Several: a compound shape around their volume-weighted centre. None: an
// empty shape that falls but touches nothing.
class BodyBuilder {
public:
    static void Build(Rigidbody& body);

private:
    static void BuildSingle(Rigidbody& body, Collider& collider);
    static void BuildCompound(Rigidbody& body);
    static void BuildEmpty(Rigidbody& body);
    static void Place(Rigidbody& body);
    static void SetOwner(Rigidbody& body);
};

}  // namespace lf
