/*
 * Supplies the components that tests build from JSON content: one that logs its life-cycle hooks
 * and has fields of many kinds, and one that holds a list of nested records. The field visitors
 * tie each member to its key in the content, and the operation visitor does the same for methods
 * that event hooks call by name. The journal is shared by all probes.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf::test {

// Writes every hook it receives into a shared journal, as "name:Hook".
class Probe : public Component {
public:
    LF_COMPONENT(Probe)
    static inline std::vector<std::string> journal;

    std::string label = "probe";
    int count = 0;
    float speed = 0;
    Ref<GameObject> otherGo;
    Ref<Probe> otherProbe;
    std::vector<Ref<Transform>> pointsT;
    EventHook<int> onCount;

    void VisitFields(FieldVisitor& v) override {
        v("label", label);
        v("count", count);
        v("speed", speed);
        v("otherGo", otherGo);
        v("otherProbe", otherProbe);
        v("pointsT", pointsT);
        v("onCount", onCount);
    }
    void VisitOperations(OperationVisitor& v) override {
        v("Bump", this, &Probe::Bump);
        v("Add", this, &Probe::Add);
    }
    void Bump() { ++count; }
    void Add(int n) { count += n; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The journal is static and outlives every scene, so a test that reads it must clear it first.
    // The label is read at the moment of the call, so an entry "root:Awake" proves that the field
    // was loaded before Awake ran.
    void Note(const char* hook) { journal.push_back(label + ":" + hook); }
};

// A plain record nested in a component, as game data records are.
struct Waypoint {
    std::string name;
    Vec3 position{0, 0, 0};
    void VisitFields(FieldVisitor& v) {
        v("name", name);
        v("position", position);
    }
};

class Route : public Component {
public:
    LF_COMPONENT(Route)
    std::vector<Waypoint> points;
    int typeIndex = 0;
    void VisitFields(FieldVisitor& v) override {
        v("points", points);
        v("typeIndex", typeIndex);
    }
};

void RegisterTestTypes();

}  // namespace lf::test
