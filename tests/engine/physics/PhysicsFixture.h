/*
 * Gives physics tests a live scene and a component that logs the contact and trigger hooks it
 * receives. A test places objects through the helpers, adds a ContactRecorder where it wants a
 * log, and advances time with Steps; the recorder's lists can then be compared with what was
 * expected. Physics settings go back to their defaults as a fixture is built, so a test starts
 * from known values.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lf::test {

// Writes the contact and trigger hooks it receives, as "Enter other tag".
class ContactRecorder final : public Component {
public:
    LF_COMPONENT(ContactRecorder)
    std::vector<std::string> journal;
    // Filled together with normals, one entry per collision enter, so equal indexes mean the same
    // contact. The journal also takes exits and triggers, so its indexes do not line up with
    // these.
    std::vector<Vec3> relativeVelocities;
    std::vector<Vec3> normals;
    // Optional; runs for collision and trigger enters alike, after the entry has been logged.
    std::function<void(GameObject& other)> onEnter;

    void OnCollisionEnter(const Collision& c) override {
        journal.push_back("Enter " + c.gameObject()->name + " " + c.gameObject()->tag);
        relativeVelocities.push_back(c.relativeVelocity());
        normals.push_back(c.GetContact(0).normal);
        if (onEnter) onEnter(*c.gameObject());
    }
    void OnCollisionExit(const Collision& c) override { journal.push_back("Exit " + c.gameObject()->name); }
    void OnTriggerEnter(Collider& other) override {
        journal.push_back("TriggerEnter " + other.gameObject().name);
        if (onEnter) onEnter(other.gameObject());
    }
    void OnTriggerExit(Collider& other) override { journal.push_back("TriggerExit " + other.gameObject().name); }
};

// A scene with a physics world, stepped one fixed step of 0.02 s per frame.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        // The scene, world and loop are already built here, since members are initialised before
        // the constructor body.
        RegisterPhysicsTypes();
        PhysicsSettings::ResetToDefaults();
    }

    GameObject& Ground(float top = 0, int layer = 0) {
        GameObject& g = scene.CreateObject("Ground");
        g.tag = "Terrain";
        g.SetLayer(layer);
        // The box is 1 thick, so its centre lies half a unit below the wanted surface: top 0 puts
        // it at y -0.5.
        g.transform().SetPosition({0, top - 0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        return g;
    }

    GameObject& Ball(const std::string& name, const Vec3& position, float radius = 0.5f, float mass = 1) {
        GameObject& g = scene.CreateObject(name);
        g.transform().SetPosition(position);
        g.AddComponent<SphereCollider>().SetRadius(radius);
        g.AddComponent<Rigidbody>().SetMass(mass);
        return g;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) loop.Frame(0.02f);
    }

    // The order of these three matters: world refers to a subsystem held by scene, and loop is
    // built on scene and destroyed before it.
    Scene scene;
    PhysicsWorld& world = scene.AddSubsystem<PhysicsWorld>();
    MainLoop loop{scene};
};

}  // namespace lf::test
