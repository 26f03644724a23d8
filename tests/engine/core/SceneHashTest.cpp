/*
 * Checks that a scene's hash depends on its state and not on the ids its objects happened to get.
 * The same JSON tree is built in two scenes, the second with shifted ids, and the hashes must
 * agree. Single changes to a field, a position and a reference must then each give a different
 * hash.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHash.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

const char* kTree = R"({
  "name": "Enemy", "position": [1, 0, 2],
  "components": [{"type": "Probe", "label": "root", "count": 3, "otherProbe": "#root/Head:Probe"}],
  "children": [{"name": "Head", "components": [{"type": "Probe", "label": "head"}]}]
})";

class SceneHashTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    static GameObject& Build(Scene& scene) {
        TreeBuilder b(scene, "tree.json");
        return b.Build(Json::parse(kTree), nullptr);
    }
};

// Two scenes built alike hash alike although every object got another id;
// any change of state, down to one field, shows.
TEST_F(SceneHashTest, SameStateSameHashWhateverTheIds) {
    uint64_t first = 0;
    {
        Scene a;
        Build(a);
        // Only the number is kept; the first scene is gone before the second is made.
        first = SceneHash::Of(a);
    }
    Scene b;
    b.CreateObject("Spacer");  // shifts every id that follows
    b.DestroyImmediate(*b.Find("Spacer"));
    GameObject& root = Build(b);
    EXPECT_EQ(SceneHash::Of(b), first);
    // A 64-bit hash written with leading zeros is 16 hex digits long.
    EXPECT_EQ(SceneHash::Hex(first).size(), 16u);

    root.GetComponent<Probe>()->count = 4;
    const uint64_t changedField = SceneHash::Of(b);
    EXPECT_NE(changedField, first);
    // Each change is undone or replaced before the next one, so a differing hash can be put down
    // to a single cause.
    root.GetComponent<Probe>()->count = 3;
    root.transform().SetLocalPosition({1, 0, 2.001f});
    EXPECT_NE(SceneHash::Of(b), first);
    root.transform().SetLocalPosition({1, 0, 2});
    root.GetComponent<Probe>()->otherProbe = nullptr;
    EXPECT_NE(SceneHash::Of(b), first) << "a reference let go";
    root.GetComponent<Probe>()->otherProbe = root.GetComponent<Probe>();
    EXPECT_NE(SceneHash::Of(b), first) << "a reference to another object";
}

}  // namespace
}  // namespace lf::test
