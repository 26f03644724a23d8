/*
 * Checks that an event hook written in JSON content hands the object it carries to the operations
 * listed under it. The tests build a small tree in which R holds the Giver, W the Wearer and B the
 * Badge, then call Invoke on a hook and read back what the Wearer recorded. A listener that cannot
 * fit its hook is refused at build time with a ContentError, while one that only fails to fit the
 * object at hand is skipped at Invoke.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

class Badge : public Component {
public:
    LF_COMPONENT(Badge)
    int number = 0;
    void VisitFields(FieldVisitor& v) override { v("number", number); }
};

// Wears the badge it is handed, by reference or by pointer.
class Wearer : public Component {
public:
    LF_COMPONENT(Wearer)
    Badge* worn = nullptr;
    Badge* pinned = nullptr;
    int calls = 0;
    void Wear(Badge& badge) {
        worn = &badge;
        ++calls;
    }
    void Pin(Badge* badge) { pinned = badge; }
    void VisitFields(FieldVisitor& v) override { (void)v; }
    void VisitOperations(OperationVisitor& v) override {
        v("Wear", this, &Wearer::Wear);
        v("Pin", this, &Wearer::Pin);
        v("Bump", this, &Wearer::Bump);
    }

private:
    // Private, yet content can call it, because the class itself hands out the member pointer in
    // VisitOperations.
    void Bump() { ++calls; }
};

class Giver : public Component {
public:
    LF_COMPONENT(Giver)
    EventHook<Badge*> onGive;
    EventHook<Component*> onAny;
    EventHook<> onNothing;
    void VisitFields(FieldVisitor& v) override {
        v("onGive", onGive);
        v("onAny", onAny);
        v("onNothing", onNothing);
    }
};

class ObjectHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Add<Badge>();
        TypeRegistry::Add<Wearer>();
        TypeRegistry::Add<Giver>();
    }
    // The hooks text is pasted in right behind the Giver's type, so it must be one or more
    // complete JSON members. The child name W is what targets such as #root/W:Wearer rely on.
    GameObject& Build(const std::string& hooks) {
        TreeBuilder b(scene, "hooks.json");
        return b.Build(Json::parse(R"({"name": "R", "components": [{"type": "Giver", )" + hooks +
                                   R"(}], "children": [{"name": "W", "components": [{"type": "Wearer"}]},
                                   {"name": "B", "components": [{"type": "Badge", "number": 7}]}]})"),
                       nullptr);
    }
    // Gives back "no error" when the build succeeds, so comparing with that text tells whether it
    // was refused.
    std::string BuildError(const std::string& hooks) {
        try {
            Build(hooks);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
    Scene scene;
};

TEST_F(ObjectHookTest, ContentPassesTheCarriedObjectToTheOperationThatTakesIt) {
    GameObject& root = Build(R"("onGive": [{"target": "#root/W:Wearer", "op": "Wear"},
                                           {"target": "#root/W:Wearer", "op": "Pin"},
                                           {"target": "#root/W:Wearer", "op": "Bump"}])");
    auto* giver = root.GetComponent<Giver>();
    auto* wearer = root.GetComponentInChildren<Wearer>();
    Badge* badge = root.GetComponentInChildren<Badge>();
    giver->onGive.Invoke(badge);
    EXPECT_EQ(wearer->worn, badge);
    EXPECT_EQ(wearer->pinned, badge);
    EXPECT_EQ(wearer->calls, 2);  // Wear, and Bump that ignores the object
    giver->onGive.Invoke(nullptr);  // no object: an operation taking one is not called
    EXPECT_EQ(wearer->worn, badge);
    // The null call reached Bump alone, taking the count from 2 to 3.
    EXPECT_EQ(wearer->calls, 3);
}

TEST_F(ObjectHookTest, AnObjectOfAnotherTypeIsNotPassed) {
    GameObject& root = Build(R"("onAny": [{"target": "#root/W:Wearer", "op": "Wear"}])");
    auto* giver = root.GetComponent<Giver>();
    auto* wearer = root.GetComponentInChildren<Wearer>();
    // The hook is declared for any Component, so the content builds and the match is decided by
    // the object passed. A Wearer is no Badge, so Wear is skipped.
    giver->onAny.Invoke(wearer);
    EXPECT_EQ(wearer->calls, 0);
    giver->onAny.Invoke(root.GetComponentInChildren<Badge>());
    EXPECT_EQ(wearer->calls, 1);
}

TEST_F(ObjectHookTest, AnOperationTakingAnObjectNeedsAHookThatCarriesOne) {
    EXPECT_NE(BuildError(R"("onNothing": [{"target": "#root/W:Wearer", "op": "Wear"}])").find("hooks.json"),
              std::string::npos);
    // Wear gets its Badge from the hook, so a fixed arg is refused.
    EXPECT_NE(BuildError(R"("onGive": [{"target": "#root/W:Wearer", "op": "Wear", "arg": 3}])"), "no error");
}

}  // namespace
}  // namespace lf::test
