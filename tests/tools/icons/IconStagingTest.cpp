/*
 * Checks how a weapon's JSON is turned into a staged copy for its icon, using a small whip as the
 * model. The default pose coils the lash by splitting its bones into short links, while the
 * "still" pose leaves the bones as they are. Resolve follows the reference strings in the staged
 * tree, so the tests also show that the renderer's bone paths still lead to real nodes after the
 * split.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "tools/icons/IconStaging.h"

namespace lf::test {
namespace {

using tools::IconPose;
using tools::IconStaging;
using Json = IconStaging::Json;

// A whip in small: logic and sound on the root, a tube over three bones and a tip, an effect on the middle bone.
Json SmallWhip() {
    // The bone references spell out the nesting of the names below, so a renamed or moved node
    // needs its paths changed too.
    return Json::parse(R"({"name": "W", "components": [
        {"type": "Whip", "whipAnim": "#root/Root:Animator"}, {"type": "AudioSource"}],
      "children": [{"name": "Root", "components": [
          {"type": "Animator"}, {"type": "AnimEvent"},
          {"type": "SkinnedMeshRenderer", "tubeRadius": 0.01, "bones": ["#root/Root/B0", "#root/Root/B0/B1", "#root/Root/B0/B1/B2", "#root/Root/B0/B1/B2/End"]}],
        "children": [
          {"name": "Handle", "components": [{"type": "MeshRenderer"}]},
          {"name": "B0", "position": [0, 0, 0.03], "children": [
            {"name": "B1", "position": [0, 0, 0.25], "children": [
              {"name": "Fx", "components": [{"type": "ParticleSystem"}, {"type": "ParticleSystemRenderer"}]},
              {"name": "B2", "position": [0, 0, 0.25], "children": [{"name": "End", "position": [0, 0, 0.25]}]}]}]}]}]})");
}

// The node at a reference path "#root/A/B", or null.
const Json* Resolve(const Json& root, const std::string& ref) {
    // The reference must start with "#root/", which is cut off unchecked. The result points into
    // the given tree, which has to outlive it.
    const Json* node = &root;
    std::string rest = ref.substr(std::string("#root/").size());
    while (node && !rest.empty()) {
        // For "Root/B0" the first round takes "Root" and leaves "B0"; the second finds no slash,
        // takes "B0" and leaves nothing, which ends the loop.
        const size_t cut = rest.find('/');
        const std::string name = rest.substr(0, cut);
        rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
        const Json* found = nullptr;
        if (auto it = node->find("children"); it != node->end()) {
            for (const Json& c : *it) {
                if (c.value("name", "") == name) found = &c;
            }
        }
        // A name without a match makes this null and stops the walk, so a broken path gives null
        // and not the last node that was found.
        node = found;
    }
    return node;
}

std::vector<std::string> Types(const Json& node) {
    std::vector<std::string> out;
    for (const Json& c : node.value("components", Json::array())) out.push_back(c["type"]);
    return out;
}

// The three bones, 0.25 long in the model, are shortened to 0.1 and cut into four links each, so
// one link is 0.025 long. Doubling the thickness turns the tube radius of 0.01 into 0.02.
TEST(IconStagingTest, ACoilKeepsWhatDrawsAndSpreadsEveryBendOverShortLinks) {
    IconPose pose;
    pose.thickness = 2;
    pose.boneLength = 0.1f;
    const Json staged = IconStaging::Stage(SmallWhip(), pose, "w.json");
    EXPECT_TRUE(Types(staged).empty()) << "the logic and the sound are left out";
    const Json& root = staged["children"][0];
    ASSERT_EQ(Types(root), std::vector<std::string>{"SkinnedMeshRenderer"});
    EXPECT_FLOAT_EQ(root["components"][0]["tubeRadius"].get<float>(), 0.02f);

    const Json& bones = root["components"][0]["bones"];
    ASSERT_EQ(bones.size(), 3u * 4 + 1) << "three bones of four links each, then the tip";
    float length = 0;
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json* bone = Resolve(staged, bones[i]);
        ASSERT_NE(bone, nullptr) << bones[i];
        // The first bone is left out because its position is its offset from Root, not a length of
        // lash. The other twelve add up to 12 * 0.025 = 0.3, all along z.
        if (i > 0) length += (*bone)["position"][2].get<float>();
    }
    EXPECT_NEAR(length, 3 * 0.1f, 1e-4f) << "the lash is as long as its bones, shortened";
    EXPECT_EQ(bones.back().get<std::string>().substr(bones.back().get<std::string>().size() - 4), "/End");
    // The added links take the bone's name with a number, and the next bone hangs from the last of
    // them under its old name.
    const Json* b1 = Resolve(staged, "#root/Root/B0/B0_1/B0_2/B0_3/B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_NE(Resolve(staged, "#root/Root/B0/B0_1/B0_2/B0_3/B1/Fx"), nullptr) << "an effect stays on its bone";
    // The second bone turns by one step more than the first, and that bend is shared equally by
    // its four links.
    EXPECT_FLOAT_EQ((*b1)["rotation"][0].get<float>(), (pose.turn + pose.turnStep) / 4);
    EXPECT_NE(Resolve(staged, "#root/Root/Handle"), nullptr);
}

// Here the Animator survives, unlike in a coil, while AnimEvent and the root's logic and sound are
// not needed for drawing. The bone path has no added links.
TEST(IconStagingTest, AStillPoseKeepsTheAnimatorAndTheBones) {
    IconPose pose;
    pose.kind = "still";
    const Json staged = IconStaging::Stage(SmallWhip(), pose, "w.json");
    EXPECT_EQ(Types(staged["children"][0]), (std::vector<std::string>{"Animator", "SkinnedMeshRenderer"}));
    EXPECT_NE(Resolve(staged, "#root/Root/B0/B1/B2/End"), nullptr);
}

TEST(IconStagingTest, ACoilWithoutItsChainNamesTheFile) {
    IconPose pose;
    // The small whip has no such node, so staging must fail, and the message must name both the
    // file and the chain for the author of the list to find the entry.
    pose.chain = "Root/Lash0";
    try {
        IconStaging::Stage(SmallWhip(), pose, "weapons/w.json");
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("weapons/w.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Root/Lash0"), std::string::npos);
    }
}

}  // namespace
}  // namespace lf::test
